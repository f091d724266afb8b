/*
 * Checks how the range panel's scale is widened around the data and shown ranges, and how
 * OpenCurrentImage fills the ViewerState and drives a recording FakeImageView when an image is
 * opened. OpenFixture writes SIT images with SitWriter, sets the path and busy flags the way a
 * caller does, then opens them; the tests read back the state and what the view recorded. Each
 * failed open comes after a good one and must leave no image, lower the work flags and say why.
 * Attachments are checked through a SitAttachmentLoader that records instead of loading.
 */
#include "imaging/imagefiles/OpenImage.h"
#include "imaging/imagefiles/RangePanel.h"
#include "imaging/imagefiles/SitAttachmentLoader.h"
#include "imaging/state/ViewerState.h"

#include "FakeImageView.h"

#include "tools/palettes/PaletteRamps.h"
#include "tools/sitwriter/SitWriter.h"
#include "tests/main/CaseName.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One width shared by the data and shown ranges, with the margin expected on each side of the
// scale.
struct MarginCase
{
    float width;
    double margin;
};

class RangePanelMargins : public testing::TestWithParam<MarginCase>
{
};

TEST_P(RangePanelMargins, QuarterOfTheWidthHalvesToEvenThenTruncated)
{
    const MarginCase c = GetParam();
    // The data and shown ranges are both 20 … 20 + width, so the scale is that span widened by the
    // margin at each end.
    const RangePanelScale scale = RangePanelScaleFor(20, 20 + c.width, 20, 20 + c.width);
    EXPECT_EQ(scale.lo, 20 - c.margin) << c.width;
    EXPECT_EQ(scale.hi, 20 + c.width + c.margin) << c.width;
}

INSTANTIATE_TEST_SUITE_P(Widths, RangePanelMargins,
                         testing::Values(MarginCase{10, 2}, MarginCase{3, 1}, MarginCase{5, 1}, MarginCase{1, 0},
                                         MarginCase{0, 0}, MarginCase{7, 2}, MarginCase{100, 25}),
                         [](const testing::TestParamInfo<MarginCase> &info) {
                             return CaseName::join("width", info.param.width);
                         });

TEST(RangePanel, TakesTheWiderOfDataAndShownRange)
{
    // Data 25 … 35 lies inside the shown 20 … 40, so the wider shown range of width 20 sets the
    // scale; its margin of 5 gives 15 … 45.
    RangePanelScale scale = RangePanelScaleFor(25, 35, 20, 40);
    EXPECT_EQ(scale.lo, 15);
    EXPECT_EQ(scale.hi, 45);
    // With the data minimum above its maximum, only the shown 20 … 30 counts: width 10 gives 2.5,
    // taken to even as 2, so 18 … 32.
    scale = RangePanelScaleFor(999, -999, 20, 30); // no pixel inside the limits
    EXPECT_EQ(scale.lo, 18);
    EXPECT_EQ(scale.hi, 32);
}

// Stands in for the attachment loader so a test can see which sound source and which visible-light
// position OpenCurrentImage passes on, without loading either.
class RecordingAttachments : public SitAttachmentLoader
{
public:
    std::vector<SitSoundSource> sounds;
    std::vector<qint64> visiblePositions;
    void loadImageSound(ViewerState &, ImageView &, const SitImageData &image) override
    {
        sounds.push_back(image.soundSource);
    }
    void loadEmbeddedVisual(ViewerState &, ImageView &, const SitImageData &, qint64 position) override
    {
        visiblePositions.push_back(position);
    }
};

struct OpenFixture : testing::Test
{
    QTemporaryDir dir;
    ViewerState state;
    FakeImageView view;

    OpenFixture()
    {
        // Fills the first 18 palettes and 19 names; list selection 10 is the palette a successful
        // open must apply.
        const PaletteRamps::PaletteSet palettes = PaletteRamps::buildPalettes();
        for (int p = 0; p < 18; ++p)
            state.gPalettes[p] = palettes[p];
        state.gPaletteNames = QStringList(19, QStringLiteral("P"));
        view.list.current = 10;
    }

    // A SIT image with every pixel at 25 and one hot pixel of 35 at 100,100, limits of -20 … 250,
    // emissivity stored as 95, and a comment and memo to find in the view.
    static SitFileContents wall()
    {
        SitFileContents sit;
        sit.level = 0;
        sit.sens = 1.0 / 64;
        sit.lowerLimit = -20;
        sit.upperLimit = 250;
        sit.dispLevel = 30;
        sit.dispSpan = 2.5; // shown 20 … 40
        sit.emis100 = 95;
        sit.comment = QStringLiteral("Feed pipe");
        sit.memo = QStringLiteral("M1");
        sit.fill(25);
        sit.setTemperature(100, 100, 35);
        return sit;
    }

    QString write(const QString &name, const SitFileContents &sit)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(SitWriter::writeFile(path, sit));
        return path;
    }

    // Sets the path and the name after its last slash, and raises the three busy flags as the
    // caller does before opening; OpenCurrentImage is expected to lower gLoading and gBusy.
    OpenOutcome open(const QString &path, SitAttachmentLoader *attachments = nullptr)
    {
        state.image.gImagePath = path;
        state.image.gImageName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        state.gOpenBusy = state.gLoading = state.gBusy = true;
        return OpenCurrentImage(state, view, attachments);
    }

    // The viewer with no image: start-up title, no picture, busy panel shown, legend and user
    // range hidden, no path in status panel 6, and both work flags down.
    void expectNoImage()
    {
        EXPECT_TRUE(state.image.gImagePath.isEmpty());
        EXPECT_EQ(view.title, QStringLiteral("Pyrelle Viewer"));
        EXPECT_FALSE(view.pictureShown);
        EXPECT_TRUE(view.panelShown[ImageView::Panel::Busy]);
        EXPECT_FALSE(view.panelShown[ImageView::Panel::Legend]); // as at start-up and after Close
        EXPECT_FALSE(view.panelShown[ImageView::Panel::UserRange]);
        EXPECT_TRUE(view.statusPanelText(6).isEmpty());
        EXPECT_FALSE(state.gLoading);
        EXPECT_FALSE(state.gBusy);
    }
};

TEST_F(OpenFixture, SitImageOpensMappedOverItsStoredRange)
{
    const QString path = write(QStringLiteral("Wall.sit"), wall());
    const OpenOutcome outcome = open(path);
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();

    const CurrentImage &image = state.image;
    EXPECT_EQ(image.gImagePath, path); // kept as given
    EXPECT_EQ(image.gImageType, CurrentImage::Sit);
    EXPECT_TRUE(image.gRadiometric);
    EXPECT_EQ(image.gImageWidth, 320);
    EXPECT_EQ(image.gImageHeight, 240);
    EXPECT_EQ(image.gRows.size(), 240u);
    // The source folder is the image's folder with a trailing slash.
    EXPECT_EQ(state.gSourcePath, dir.path() + QLatin1Char('/'));
    EXPECT_EQ(state.gImageTypeFilter, 4);
    EXPECT_EQ(image.gImageDate, QStringLiteral("3/05/2007"));
    EXPECT_EQ(image.gImageTime, QStringLiteral("1:45:09 PM"));

    // Stored shown range 20 … 40: wall 25 → 63.75 → 64, hot spot 35 → 191.25 → 191.
    EXPECT_EQ(state.ranges.gSitViewLow, 20.0f);
    EXPECT_EQ(state.ranges.gSitViewHigh, 40.0f);
    EXPECT_EQ(state.ranges.gSitDataMin, 25.0f);
    EXPECT_EQ(state.ranges.gSitDataMax, 35.0f);
    EXPECT_EQ(image.gRows[0][0], 64);
    EXPECT_EQ(image.gRows[100][100], 191);
    EXPECT_EQ(view.picbuf1.Pixel(100, 100), 191u);
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("20.0  "));
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("40.0  "));

    // The range mode went green and the toggle brought it back to red.
    ASSERT_GE(view.colourHistory.size(), 2u);
    EXPECT_EQ(view.colourHistory[view.colourHistory.size() - 2], DisplayView::RangeModeGreen);
    EXPECT_EQ(view.colour, DisplayView::RangeModeRed);
    EXPECT_EQ(view.againImageItem, 0);
    EXPECT_EQ(view.rangeModeButton, true);

    EXPECT_EQ(view.title, QStringLiteral("Pyrelle Viewer - ") + path);
    EXPECT_EQ(view.statusPanelText(6), path);
    // Emissivity 95 shows as 0.95, and the range panel shows the stored limits rather than the
    // shown range.
    EXPECT_EQ(view.statusPanelText(4), QStringLiteral("Emissivity: 0.95"));
    EXPECT_EQ(view.statusPanelText(5), QStringLiteral("Range: -20.0 to 250.0"));
    EXPECT_EQ(view.comment, QStringLiteral("Feed pipe"));
    EXPECT_EQ(view.memo, QStringLiteral("M1"));
    EXPECT_EQ(view.loadingCaption, QStringLiteral("Loading ") + path);
    EXPECT_FALSE(view.loadingCaptionShown);

    // Range panel: 20 … 40 widened by 5.
    ASSERT_TRUE(view.slider);
    EXPECT_EQ(view.slider->lo, 15);
    EXPECT_EQ(view.slider->hi, 45);
    EXPECT_EQ(view.slider->dataMin, 25);
    EXPECT_EQ(view.slider->viewHigh, 40);
    EXPECT_EQ(view.rangeMax, QStringLiteral("45.0"));
    EXPECT_EQ(view.rangeMin, QStringLiteral("15.0"));
    EXPECT_EQ(view.rangePanel, true);
    EXPECT_EQ(view.userRangeEntry, true);

    // Version 3.5: no visible-light commands; palette of the list's selection applied.
    EXPECT_EQ(view.visibleLightCommands, false);
    EXPECT_EQ(view.saveComposite, false);
    // The list's selection of 10, set in the fixture, becomes the state's palette and the palette
    // of both picture buffers.
    EXPECT_EQ(state.gPalette, state.gPalettes[10]);
    EXPECT_EQ(view.picbuf1.GetPaletteEntry(255), state.gPalettes[10][255]);
    EXPECT_EQ(view.picbuf7.GetPaletteEntry(128), state.gPalettes[10][128]);

    // 320 wide: twice the size.
    EXPECT_EQ(view.magnify, 2);
    EXPECT_EQ(view.reduce, 1);
    EXPECT_EQ(state.gZoom, 2);
    EXPECT_EQ(view.zoomValue, 2);

    EXPECT_TRUE(view.pictureShown);
    EXPECT_TRUE(view.panelShown[ImageView::Panel::Legend]);
    EXPECT_FALSE(view.panelShown[ImageView::Panel::Busy]);
    EXPECT_FALSE(state.gLoading);
    EXPECT_FALSE(state.gBusy);
    EXPECT_EQ(view.openButtonTipType, CurrentImage::Sit);
    EXPECT_EQ(view.kindText, QStringLiteral(" 1"));
    EXPECT_EQ(view.tempText, QStringLiteral("0.0"));
    ASSERT_TRUE(view.legend);
    EXPECT_EQ(view.legend->lowBox, QStringLiteral("20.0"));
}

TEST_F(OpenFixture, ExtensionLetterCaseDoesNotMatter)
{
    // Upper-case and mixed-case extensions still open as SIT.
    EXPECT_TRUE(open(write(QStringLiteral("a.SIT"), wall())).opened);
    EXPECT_TRUE(open(write(QStringLiteral("b.Sit"), wall())).opened);
}

TEST_F(OpenFixture, FahrenheitUnitOptionsShowTheUnitWithoutConverting)
{
    // With Fahrenheit chosen, the texts are given in that unit: shown top 40 → 104.0, limits -20
    // and 250 → -4.0 and 482.0, and panel top 45 → 113.0.
    state.gTempUnit = QStringLiteral("F");
    ASSERT_TRUE(open(write(QStringLiteral("a.sit"), wall())).opened);
    EXPECT_EQ(view.unit, QStringLiteral("F"));
    EXPECT_EQ(view.unitSelections, 1);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("104.0 "));
    EXPECT_EQ(view.statusPanelText(5), QStringLiteral("Range: -4.0 to 482.0"));
    EXPECT_EQ(view.rangeMax, QStringLiteral("113.0"));
}

// One file that must fail to open: its label, its name (whose extension picks the reader), its
// length, and a part of the expected message.
struct FailureCase
{
    const char *what;
    const char *name;
    qint64 length; // −1: no file at all
    const char *messagePart;
};

class OpenFailures : public OpenFixture, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(OpenFailures, LeaveNoImageAndSayWhy)
{
    // Opening a good image first lets expectNoImage prove that a failure clears what that image
    // left behind.
    const FailureCase c = GetParam();
    // A good image first: its picture must not stay under the new title.
    ASSERT_TRUE(open(write(QStringLiteral("good.sit"), wall())).opened);

    QString path = dir.filePath(QString::fromLatin1(c.name));
    // A non-negative length writes the wall image with its length set to that value; -1 leaves the
    // path with no file at all.
    if (c.length >= 0) {
        SitFileContents sit = wall();
        sit.length = c.length;
        path = write(QString::fromLatin1(c.name), sit);
    }
    const OpenOutcome outcome = open(path);
    EXPECT_FALSE(outcome.opened) << c.what;
    // The message need only contain the case's text, but the size cases pin the exact wording,
    // including 1 byte against 0 bytes.
    EXPECT_TRUE(outcome.message.contains(QString::fromLatin1(c.messagePart))) << outcome.message.toStdString();
    expectNoImage();
}

// The extension chooses the reader and so the message: SIT, TMP and BIN files are measured as
// complete or not, while JPG, BMP, RTI and unknown kinds fail in their own words.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailures,
    testing::Values(FailureCase{"short file", "short.sit", 100000, "not a complete SIT image"},
                    FailureCase{"header only", "head.sit", 1024, "not a complete SIT image: it holds 1024 bytes,"},
                    FailureCase{"empty file", "empty.sit", 0, "not a complete SIT image: it holds 0 bytes,"},
                    FailureCase{"one byte", "one.sit", 1, "not a complete SIT image: it holds 1 byte,"},
                    FailureCase{"TMP of one byte", "one.tmp", 1, "not a complete TMP image: it holds 1 byte,"},
                    FailureCase{"BIN of one byte", "one.bin", 1, "not a complete BIN file: it holds 1 byte,"},
                    FailureCase{"missing file", "absent.sit", -1, "cannot be read"},
                    FailureCase{"TMP of the large kind cut short", "scan.tmp", 100000, "not a complete TMP image"},
                    FailureCase{"picture that cannot be decoded", "photo.JPG", 156160, "cannot be shown"},
                    FailureCase{"bitmap without its signature", "photo.bmp", 156160, "not a bitmap"},
                    FailureCase{"BIN cut short", "raw.bin", 1024, "not a complete BIN file"},
                    FailureCase{"recording without a trailer", "rec.rti", 800, "cannot be opened as an RTI"},
                    FailureCase{"unknown kind", "notes.txt", 156160, "not an image kind"}),
                         [](const testing::TestParamInfo<FailureCase> &info) { return CaseName::of(info.param.what); });

TEST_F(OpenFixture, EmptyPathOnlyClearsTheFlags)
{
    // A title set beforehand shows that an empty path leaves the view untouched; it gives no
    // message and lowers only gLoading and gBusy.
    view.title = QStringLiteral("before");
    const OpenOutcome outcome = open(QString());
    EXPECT_FALSE(outcome.opened);
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_EQ(view.title, QStringLiteral("before"));
    EXPECT_FALSE(state.gLoading);
    EXPECT_FALSE(state.gBusy);
    EXPECT_TRUE(state.gOpenBusy); // the caller's to clear
}

TEST_F(OpenFixture, AttachmentsAreHandedOnThroughTheSeam)
{
    SitFileContents sit = wall();
    // Attachment code 3 with word 200000 must hand the loader an in-file sound and a visible-light
    // position of 200009, and record format 4.0.
    sit.attachmentCode = 3;
    sit.attachmentWord = 200000;
    sit.attachmentArea = QByteArray(64, 'x');
    RecordingAttachments attachments;
    ASSERT_TRUE(open(write(QStringLiteral("v4.sit"), sit), &attachments).opened);
    EXPECT_EQ(attachments.sounds, std::vector<SitSoundSource>{SitSoundSource::InFile});
    EXPECT_EQ(attachments.visiblePositions, std::vector<qint64>{200009});
    EXPECT_FLOAT_EQ(state.image.gFormatVersion, 4.0f);
    EXPECT_TRUE(state.image.gHasEmbeddedSound);
    EXPECT_FALSE(state.image.gCanEmbedSound);
    // The temporary wave takes the image's base name in upper case with a WAV extension.
    EXPECT_EQ(state.image.gSoundTempName, QStringLiteral("V4.WAV"));
}

TEST_F(OpenFixture, ASoundlessImageHidesTheSoundButtons)
{
    // With no sound, the buttons hide and no sound file is set, yet the image may still take one.
    ASSERT_TRUE(open(write(QStringLiteral("quiet.sit"), wall())).opened);
    EXPECT_EQ(view.soundButtons, false);
    EXPECT_TRUE(state.image.gSoundFile.isEmpty());
    EXPECT_TRUE(state.image.gCanEmbedSound);
}

} // namespace
