/*
 * Builds and runs the window showing the photograph carried with a camera image, in a box of 1X or
 * 2X its normal size. The constructor creates the picture view, a hidden language check box and
 * the menus. Form_Load then sets the texts, marks the window shown in ViewerState, sizes it and
 * centres it. Closing clears that mark, and WA_DeleteOnClose deletes the window. Each activation
 * reapplies the checked zoom. Saves go through chooseTarget and writePicture, either for the
 * photograph alone or for the composite that ViewPict::BuildComposite leaves in the view's
 * Picbuf3. Copies put either picture on the clipboard.
 */
#include "viewer/mainwindow/frmVisible.h"

#include "common/LangStrings.h"
#include "common/Rounding.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/PictureBuffer.h"
#include "platform/widgets/NamedControl.h"
#include "platform/widgets/PictureView.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/mainwindow/SaveFailureText.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewPict.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>

#include <filesystem>

namespace {

// The action starts with empty text; SetWindowLanguage fills in every text, and the object name
// carries the control's name.
QAction *addItem(QMenu *menu, const char *name)
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

// Adds to the menu bar when one is given, otherwise as a submenu of menu; parent is unused. Both
// the menu and its menu action get the name.
QMenu *addMenu(QWidget *parent, QMenuBar *bar, QMenu *menu, const char *name)
{
    QMenu *added = bar ? bar->addMenu(QString()) : menu->addMenu(QString());
    Q_UNUSED(parent);
    added->setObjectName(QLatin1String(name));
    added->menuAction()->setObjectName(QLatin1String(name));
    return added;
}

bool sameFile(const QString &a, const QString &b)
{
    std::error_code error;
    // True only when both paths exist and name the same file. The error_code overload keeps a
    // missing path from throwing, and any error counts as different files.
    return std::filesystem::equivalent(a.toStdString(), b.toStdString(), error) && !error;
}

} // namespace

frmVisible::frmVisible(ViewerState &state, MainMDI &frame) : QMainWindow(nullptr), m_state(state), m_frame(frame)
{
    setObjectName(QStringLiteral("frmVisible"));
    // The window deletes itself once closed, so each showing needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window is not resizable by the user; mnuZoom_Click fixes its size.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    auto *client = new QWidget(this);
    setCentralWidget(client);
    Picbuf1 = namedControl<PictureView>(client, "Picbuf1");
    Picbuf1->SetZoomMode(false);
    chkLang = namedControl<QCheckBox>(client, "chkLang");
    // It stays hidden. Checking it in code runs chkLang_Click, which unchecks it and reapplies the
    // texts.
    chkLang->hide();
    buildMenus();
    connect(chkLang, &QCheckBox::toggled, this, &frmVisible::chkLang_Click);
    // Form_Load comes last because it needs the menus for its texts and its zoom.
    Form_Load();
}

void frmVisible::buildMenus()
{
    QMenuBar *bar = menuBar();
    mnuFile = addMenu(this, bar, nullptr, "mnuFile");
    mnuSaveBMP = addItem(mnuFile, "mnuSaveBMP");
    mnuSaveJPG = addItem(mnuFile, "mnuSaveJPG");
    mnuSaveComp = addMenu(this, nullptr, mnuFile, "mnuSaveComp");
    mnuSaveCompBMP = addItem(mnuSaveComp, "mnuSaveCompBMP");
    mnuSaveCompJPG = addItem(mnuSaveComp, "mnuSaveCompJPG");
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnusep1"));
    mnuClose = addItem(mnuFile, "mnuClose");
    mnuedit = addMenu(this, bar, nullptr, "mnuedit");
    mnucopy = addItem(mnuedit, "mnucopy");
    mnucopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuMerge = addItem(mnuedit, "mnuMerge");
    mnuMerge->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    mnuView = addMenu(this, bar, nullptr, "mnuView");
    auto *zoomGroup = new QActionGroup(this);
    for (int index = 0; index < 2; ++index) {
        // Both zoom items share one object name; the index captured by the lambda tells them
        // apart, and the action group keeps only one checked.
        mnuzoom[std::size_t(index)] = addItem(mnuView, "mnuzoom");
        mnuzoom[std::size_t(index)]->setCheckable(true);
        zoomGroup->addAction(mnuzoom[std::size_t(index)]);
        connect(mnuzoom[std::size_t(index)], &QAction::triggered, this, [this, index] { mnuzoom_Click(index); });
    }
    mnuzoom[1]->setChecked(true);

    connect(mnuSaveBMP, &QAction::triggered, this, &frmVisible::mnuSaveBMP_Click);
    connect(mnuSaveJPG, &QAction::triggered, this, &frmVisible::mnuSaveJPG_Click);
    connect(mnuSaveCompBMP, &QAction::triggered, this, &frmVisible::mnuSaveCompBMP_Click);
    connect(mnuSaveCompJPG, &QAction::triggered, this, &frmVisible::mnuSaveCompJPG_Click);
    connect(mnuClose, &QAction::triggered, this, &frmVisible::mnuClose_Click);
    connect(mnucopy, &QAction::triggered, this, &frmVisible::mnucopy_Click);
    connect(mnuMerge, &QAction::triggered, this, &frmVisible::mnuMerge_Click);
}

void frmVisible::Form_Load()
{
    SetWindowLanguage();
    // The flag stays true until Form_QueryUnload clears it on close.
    m_state.gVisibleShown = true;
    // The window is sized for 2X before centring, because centring uses width() and height().
    mnuzoom_Click(1);
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred in the primary screen's available area, which leaves out space taken by task
        // bars.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void frmVisible::SetWindowLanguage()
{
    setWindowTitle(GetLangString(276, QStringLiteral("Visible Image")));
    mnuFile->setTitle(GetLangString(173, QStringLiteral("Image")));
    mnuSaveBMP->setText(GetLangString(224, QStringLiteral("Save BMP")));
    mnuSaveJPG->setText(GetLangString(228, QStringLiteral("Save JPEG")));
    mnuSaveComp->setTitle(GetLangString(226, QStringLiteral("Save Composite")));
    mnuSaveCompBMP->setText(QStringLiteral("BMP"));
    mnuSaveCompJPG->setText(QStringLiteral("JPEG"));
    mnuClose->setText(GetLangString(114, QStringLiteral("Close")));
    mnuedit->setTitle(GetLangString(156, QStringLiteral("Edit")));
    mnucopy->setText(GetLangString(130, QStringLiteral("Copy Visual Image")));
    // The doubled ampersand shows one ampersand instead of marking a shortcut letter.
    mnuMerge->setText(GetLangString(127, QStringLiteral("Copy IR && Visual Image")));
    mnuView->setTitle(GetLangString(285, QStringLiteral("View")));
    const QString zoom = GetLangString(284, QStringLiteral("Zoom"));
    mnuzoom[0]->setText(zoom + QStringLiteral(" 1X"));
    mnuzoom[1]->setText(zoom + QStringLiteral(" 2X"));
    // The picture's accessible name follows the localized title.
    Picbuf1->setAccessibleName(windowTitle());
}

void frmVisible::chkLang_Click()
{
    // Only a change to checked acts. Unchecking it again emits toggled once more, which returns
    // here, so the next check acts again.
    if (!chkLang->isChecked())
        return;
    chkLang->setChecked(false);
    SetWindowLanguage();
}

void frmVisible::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Runs Form_Activate when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmVisible::Form_Activate()
{
    // Reapplies the checked zoom, so a photograph whose width changed since is refitted to the
    // box.
    mnuzoom_Click(mnuzoom[0]->isChecked() ? 0 : 1);
}

void frmVisible::mnuzoom_Click(int index)
{
    const int factor = index == 0 ? 1 : 2;
    mnuzoom[0]->setChecked(index == 0);
    mnuzoom[1]->setChecked(index != 0);
    // The box is 4800 by 3600 twips at 1X and 9600 by 7200 at 2X.
    const QSize box(Twips::toPixels(normalWidthTwips * factor), Twips::toPixels(normalHeightTwips * factor));
    // The factors are those of a 320-pixel photograph; a wider one is reduced to fit the box.
    const int pictureWidth = Picbuf1->Picture().ImageWidth();
    // Zoom-out is the photograph's width over 320 and zoom-in is the factor: a 640-pixel
    // photograph at 2X gets 2.0 and 2. An empty picture gets 1.0.
    Picbuf1->SetZoomOut(pictureWidth > 0 ? pictureWidth / 320.0 : 1.0);
    Picbuf1->SetZoomIn(factor);
    // The view sits one pixel inside a client two pixels larger than the box, which leaves a
    // one-pixel border all round.
    Picbuf1->setGeometry(QRect(QPoint(1, 1), box));
    centralWidget()->setFixedSize(box + QSize(2, 2));
    // The fixed height adds the menu bar's height to the client's.
    setFixedSize(centralWidget()->width(), centralWidget()->height() + menuBar()->sizeHint().height());
    centreWhenOffScreen();
    update();
}

void frmVisible::centreWhenOffScreen()
{
    const QScreen *screen = QApplication::primaryScreen();
    if (!screen)
        return;
    // Uses the screen's whole geometry, not the available area Form_Load centres in. The frame
    // geometry includes the window frame.
    const QRect area = screen->geometry();
    const QRect window = frameGeometry();
    // A window that lies wholly inside the screen, short of its right and bottom edges, is left
    // where it is.
    if (window.right() + 1 < area.right() + 1 && window.bottom() + 1 < area.bottom() + 1
        && window.left() >= area.left() && window.top() >= area.top())
        return;
    // For example, a 1000 by 700 window on a 1920 by 1080 screen gets left 920 / 2 = 460 and top
    // 380 / 2 = 190.
    const int left = RoundHalfEvenToInt(area.width() - window.width(), -1000000, 1000000, 0) / 2;
    const int top = RoundHalfEvenToInt(area.height() - window.height(), -1000000, 1000000, 0) / 2;
    move(area.x() + left, area.y() + top);
}

void frmVisible::mnuClose_Click()
{
    close();
}

void frmVisible::closeEvent(QCloseEvent *event)
{
    // Every close, from the menu or from the system, clears the shown flag before the base
    // handling.
    Form_QueryUnload();
    QMainWindow::closeEvent(event);
}

void frmVisible::Form_QueryUnload()
{
    m_state.gVisibleShown = false;
}

QString frmVisible::chooseTarget(const QString &suffix, bool jpeg)
{
    const QString path = m_state.image.gImagePath;
    FileDialogRequest request;
    // The default name drops the path's last four characters, its dot and extension, and adds the
    // suffix and extension. For example, /data/IMG0001.TXI with -VIS as JPEG gives
    // /data/IMG0001-VIS.JPG. A path under four characters gives no default name.
    request.fileName = path.size() < 4 ? QString() : path.chopped(4) + suffix + (jpeg ? ".JPG" : ".BMP");
    request.defaultExtension = jpeg ? QStringLiteral("JPG") : QStringLiteral("BMP");
    const QString file = GetLangString(168, QStringLiteral("File"));
    // The filter uses the description|pattern form.
    request.filter = jpeg ? QStringLiteral("JPEG ") + file + QStringLiteral(" (*.JPG)|*.JPG")
                          : QStringLiteral("Bitmap ") + file + QStringLiteral(" (*.BMP)|*.BMP");
    request.confirmOverwrite = true;
    const FileDialogResult result = Dialogs::current().saveFile(request);
    // A cancelled dialog or an empty path gives an empty target, which callers take as nothing to
    // do.
    if (!result.accepted || result.filePath.isEmpty())
        return {};
    // The image's own file is never replaced by a picture of it.
    if (sameFile(result.filePath, path)) {
        Dialogs::current().messageBox(result.filePath + QStringLiteral("\r\n")
                                          + GetLangString(707, QStringLiteral("This is the open image's own file.")),
                                      MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
        return {};
    }
    return result.filePath;
}

void frmVisible::writePicture(PictureBuffer &picture, const QString &target, bool jpeg)
{
    // The wait cursor is restored before any message, so the message box shows the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    picture.SetFileFormat(jpeg ? PictureBuffer::JpegFormat : PictureBuffer::BmpFormat);
    // JPEG is written at quality 95; BMP gets 0.
    picture.SetJpegQuality(jpeg ? 95 : 0);
    picture.SetSaveQuality(jpeg ? 95 : 0);
    picture.SetFileName(target);
    const bool saved = picture.SaveFile();
    // The file name is cleared after the save, so the buffer keeps no target.
    picture.SetFileName(QString());
    QApplication::restoreOverrideCursor();
    // Said as the main window's exports say it.
    if (!saved)
        Dialogs::current().messageBox(
            SaveFailureText::pictureNotSaved(target, picture.ErrorText(), picture.SaveNotConfirmed()),
            MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
}

void frmVisible::savePhoto(bool jpeg)
{
    const QString target = chooseTarget(QStringLiteral("-VIS"), jpeg);
    if (!target.isEmpty())
        writePicture(Picbuf1->Picture(), target, jpeg);
}

bool frmVisible::buildComposite()
{
    ViewPict *view = m_frame.viewPict();
    // Needs an open image, the main window's view and its attachments; without any of them it
    // returns false and the callers do nothing.
    if (m_state.image.gImagePath.isEmpty() || !view || !m_frame.attachments())
        return false;
    view->BuildComposite(m_frame.attachments()->Picbuf3);
    return true;
}

void frmVisible::saveComposite(bool jpeg)
{
    // The image check comes first so that no file dialog opens without an image. The composite is
    // built only after a target is chosen, from the view as it is then.
    if (m_state.image.gImagePath.isEmpty())
        return;
    const QString target = chooseTarget(QStringLiteral("-COMP"), jpeg);
    if (target.isEmpty() || !buildComposite())
        return;
    // viewPict is not null here, because buildComposite has just checked it.
    writePicture(*m_frame.viewPict()->Picbuf3, target, jpeg);
}

void frmVisible::mnuSaveBMP_Click()
{
    savePhoto(false);
}

void frmVisible::mnuSaveJPG_Click()
{
    savePhoto(true);
}

void frmVisible::mnuSaveCompBMP_Click()
{
    saveComposite(false);
}

void frmVisible::mnuSaveCompJPG_Click()
{
    saveComposite(true);
}

void frmVisible::mnucopy_Click()
{
    PictureBuffer &picture = Picbuf1->Picture();
    // The working rectangle is set to the whole image so that the copy takes all of it.
    picture.SetRect(0, 0, picture.ImageWidth(), picture.ImageHeight());
    picture.CopyToClipboard(PictureBuffer::ClipboardWorkingRectangle);
}

void frmVisible::mnuMerge_Click()
{
    // The composite goes whole to the clipboard. Without an open image, view or attachments
    // nothing is copied.
    if (buildComposite())
        m_frame.viewPict()->Picbuf3->CopyToClipboard(PictureBuffer::ClipboardWholePicture);
}
