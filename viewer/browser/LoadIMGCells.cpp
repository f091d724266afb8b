// Building a page: each cell cleared, then filled from its file's thumbnail.
#include "viewer/browser/LoadIMG.h"

#include "viewer/browser/FileNameList.h"
#include "common/LangStrings.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"
#include "imaging/display/Palettes.h"
#include "viewer/thumbnails/CaptionFit.h"
#include "viewer/thumbnails/ThumbnailFit.h"
#include "viewer/thumbnails/ThumbnailReader.h"
#include "imaging/state/ViewerState.h"
#include "viewer/view/Twips.h"

#include <QLabel>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr quint32 blue = 0xFF0000; // red in the lowest byte

} // namespace

// Reading a page's thumbnails from a slow card takes a while: once it has gone on for a screen
// frame the status panel shows the file being read and the share done, and the window paints
// what changed as each cell is read. A quicker page shows only its cells, painted once.
void LoadIMG::BuildImage(int page)
{
    // When quickWork is zero or negative this is true at once, so every step shows. Otherwise it
    // turns true only once quickWork has passed since the page began. With 16 ms and 5 ms per
    // cell, the check before the fifth cell (20 ms) is the first to pass.
    const auto started = std::chrono::steady_clock::now();
    const auto longerThanQuick = [this, started] {
        return quickWork <= quickWork.zero() || std::chrono::steady_clock::now() - started >= quickWork;
    };
    // All ten cells are cleared, not only those on this page, so a short last page leaves nothing
    // of the earlier page visible.
    for (int i = 0; i < CellCount; ++i)
        resetCellForPage(i);
    SSPanel5->setCaption(GetLangString(183, QStringLiteral("Loading Thumbnails")));
    // This is fewer than CellCount on a last page that is not full.
    const int cells = BrowserPages::cellsOnPage(page, m_counts);
    const QString folder = sourceFolder();
    for (int i = 0; i < cells; ++i) {
        const QString name = fileEntry(BrowserPages::fileIndex(page, i));
        // The caption is shortened to CaptionLimit, measured in twips by textWidthTwips, while the
        // full name stays on the picture's accessible name.
        SSPanel3[i]->setCaption(
            CaptionFit::fit(name, CaptionLimit, [this](const QString &text) { return textWidthTwips(text); }));
        const QString path = folder + name;
        // The tool-tip holds the full path, and cell() reads the path back from it.
        SSPanel3[i]->setToolTip(path);
        Picbuf3[i]->setToolTip(path);
        Picbuf3[i]->setAccessibleName(name);
        SSPanel5->setCaption(GetLangString(182, QStringLiteral("Loading Thumbnail")) + QLatin1Char(' ') + name);
        // The panel is shown once, the first time the work has outlasted quickWork. From then on
        // the repaint below runs after each cell.
        if (SSPanel5->isHidden() && longerThanQuick()) {
            SSPanel5->show();
            SSPanel5->repaint();
        }
        PlaceThumbnail(i, ThumbnailReader::read(path));
        // The share is of the cells on this page: with 4 cells, after the second it is 50%.
        SSPanel6->setFloodPercent(double(i + 1) / cells * 100.0);
        if (!SSPanel5->isHidden())
            SSPanel5->repaint();
    }
    SSPanel5->hide();
    SSPanel6->setFloodPercent(0);
    // Cells become visible only after all are built, each with its selection mark restored by
    // UpdateSelection.
    for (int i = 0; i < cells; ++i) {
        UpdateSelection(i);
        SSPanel3[i]->show();
    }
}

// Every field of the cell starts the page empty: nothing of an earlier file stays.
void LoadIMG::resetCellForPage(int i)
{
    SSPanel3[i]->hide();
    SSPanel3[i]->setForeColor(0);
    txtSound[i]->clear();
    CellSoundKinds[i] = CellSoundKind::None;
    // Clearing this means cell() on an empty slot reports a default opened file, not the earlier
    // one's.
    m_cellFiles[i] = {};
    Image1[i]->hide();
    SSPanel3[i]->setAlignment(ThreeDPanel::Alignment::CenterBottom);
    txtEmiss[i]->clear();
    txtDate[i]->clear();
    txtTime[i]->clear();
    txtVisOffset[i]->clear();
    SSPanel3[i]->setTag(QString());
    Picbuf3[i]->SetTag(QString());
    Picbuf3[i]->Picture().ClearImage();
}

void LoadIMG::PlaceThumbnail(int index, const Thumbnail &thumbnail)
{
    // The record comes first, the picture only when there is one, and the tags last.
    fillCellRecord(index, thumbnail);
    if (thumbnail.hasPicture())
        setCellPicture(index, thumbnail);
    setCellTags(index, thumbnail);
}

void LoadIMG::fillCellRecord(int index, const Thumbnail &thumbnail)
{
    txtDate[index]->setText(thumbnail.date);
    txtTime[index]->setText(thumbnail.time);
    txtEmiss[index]->setText(thumbnail.emissivity);
    txtVisOffset[index]->setText(thumbnail.visibleOffset);
    txtSound[index]->setText(thumbnail.soundText);
    CellSoundKinds[index] = thumbnail.soundKind;
    m_cellFiles[index] = thumbnail.opened;
    SSPanel3[index]->setForeColor(thumbnail.blueCaption ? blue : 0);
    // With the sound icon shown, the caption moves to the left, clear of it.
    Image1[index]->setVisible(thumbnail.showsSoundIcon());
    SSPanel3[index]->setAlignment(thumbnail.showsSoundIcon() ? ThreeDPanel::Alignment::LeftBottom
                                                             : ThreeDPanel::Alignment::CenterBottom);
}

void LoadIMG::setCellPicture(int index, const Thumbnail &thumbnail)
{
    const QImage &picture = thumbnail.picture;
    const int width = picture.width();
    // PicBuf2 is rebuilt at each thumbnail's size, so it is only work space between cells.
    PicBuf2.CreateImage(8, width, picture.height(), 0);
    // Coloured before the cell shares the picture, which would otherwise be copied to take the palette.
    ApplyPalette(PicBuf2, mPalette);
    // Each scan line is read as width bytes, one per pixel, widened to qint32 for WriteRow.
    std::vector<qint32> row(static_cast<std::size_t>(width));
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *line = picture.constScanLine(y);
        std::copy(line, line + width, row.begin());
        PicBuf2.WriteRow(y, row);
    }
    PictureView &cellPicture = *Picbuf3[index];
    ThreeDPanel &cell = *SSPanel3[index];
    // The zoom depends on the thumbnail's fit and on both sizes in twips.
    const ThumbnailFit::Zoom zoom =
        ThumbnailFit::zoomFor(thumbnail.fit, picture.width(), picture.height(), Twips::fromPixels(cell.width()),
                              Twips::fromPixels(cell.height()), Twips::perPixel);
    cellPicture.Picture().CopyFrom(false, PicBuf2, false);
    cellPicture.SetZoomOut(zoom.reduction);
    cellPicture.SetZoomIn(zoom.magnification);
    // Whatever the fit gives, the picture stays inside its cell, above the caption line.
    const int lineHeight = fontMetrics().height();
    const QSize room(cell.width(), std::max(1, cell.height() - lineHeight));
    const QSize shown = cellPicture.ShownSize();
    // With 120x90 shown in 100x80 room, overflow is max(1.2, 1.125) = 1.2, and the reduction grows
    // by that factor.
    const double overflow = std::max(double(shown.width()) / room.width(), double(shown.height()) / room.height());
    if (overflow > 1)
        cellPicture.SetZoomOut(zoom.reduction * overflow);
    // The size is clamped to the room, catching any leftover rounding.
    cellPicture.resize(cellPicture.ShownSize().boundedTo(room));
    // The picture is centred across the cell and centred vertically within the room above the
    // caption.
    cellPicture.move((cell.width() - cellPicture.width()) / 2, (room.height() - cellPicture.height()) / 2);
}

void LoadIMG::setCellTags(int index, const Thumbnail &thumbnail)
{
    const QString none = GetLangString(198, QStringLiteral("None"));
    // The lambda is called only for a present value. A present empty text shows as "None", while
    // an absent one leaves the tag empty, as reset set it.
    const auto tag = [&none](const std::optional<QString> &text) { return text->isEmpty() ? none : *text; };
    if (thumbnail.comment)
        SSPanel3[index]->setTag(tag(thumbnail.comment));
    if (thumbnail.memo)
        Picbuf3[index]->SetTag(tag(thumbnail.memo));
}

QString LoadIMG::fileEntry(int k) const
{
    return File1->name(k);
}

int LoadIMG::fileIndexOf(int cell) const
{
    // This maps a cell of the current page to its row in the file list.
    return BrowserPages::fileIndex(CurrentPage, cell);
}

ThumbnailCell LoadIMG::cell(int index) const
{
    // An index outside the page gives an empty cell rather than failing.
    if (index < 0 || index >= CellCount)
        return {};
    ThumbnailCell cell;
    // The path comes from the tool-tip BuildImage set; an empty cell has none.
    cell.path = SSPanel3[index]->toolTip();
    cell.comment = SSPanel3[index]->tag();
    cell.memo = Picbuf3[index]->Tag();
    cell.pictureWidth = Picbuf3[index]->Picture().ImageWidth();
    cell.pictureHeight = Picbuf3[index]->Picture().ImageHeight();
    cell.date = txtDate[index]->text();
    cell.time = txtTime[index]->text();
    cell.emissivity = txtEmiss[index]->text();
    cell.sound = txtSound[index]->text();
    cell.soundKind = int(CellSoundKinds[index]);
    cell.visibleOffset = txtVisOffset[index]->text();
    cell.opened = m_cellFiles[index];
    return cell;
}

void LoadIMG::setCellTexts(int index, const QString &comment, const QString &memo, const OpenedFile &opened)
{
    // An out-of-range index is ignored, as in cell().
    if (index < 0 || index >= CellCount)
        return;
    SSPanel3[index]->setTag(comment);
    Picbuf3[index]->SetTag(memo);
    m_cellFiles[index] = opened;
}

int LoadIMG::popupCell() const
{
    // The cell comes from the shared viewer state rather than from the browser itself.
    return m_state.gPopupSlot;
}

QPixmap LoadIMG::playButtonPicture() const
{
    return Command13->picture();
}

void LoadIMG::showPlayButton(bool shown, const QString &toolTip)
{
    Command13->setToolTip(toolTip);
    Command13->setVisible(shown);
}
