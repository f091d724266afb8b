/*
 * Tests the RTI image loader. Opening a recording through the fixture's open() fills the shared
 * state and view with frame 1, mapped over the recording's stored range. LoadAPDFrame then steps
 * to other frames, read from APD files named after the recording. A failed step must leave the
 * current frame, its temperatures and its counter as they were. Pixel values are tenths of a
 * kelvin less 273.2, so 2982 is 25 °C and 3332 is 60 °C.
 */
#include "imaging/imagefiles/RtiImageLoader.h"

#include "OpenKindFixture.h"

#include "imaging/display/DisplayMapping.h"
#include "tools/imagewriters/RtiWriter.h"

#include <tuple>
#include <vector>

namespace {

class RtiImageLoaderTest : public OpenKindFixture
{
protected:
    // Every call to writeRecording writes this one file, so a later call overwrites the earlier
    // recording.
    QString path = dir.filePath(QStringLiteral("REC1.RTI"));

    // Three 4 × 3 frames of 25, 30 and 35 °C, a hot corner in frame 1; stored range 15 … 40.
    QString writeRecording(float version = 2.1f)
    {
        RtiTrailerRecordingSpec layout;
        layout.version = version;
        layout.commentArea = "  Pump house";
        for (int i = 0; i < 3; ++i) {
            // Each step of 50 tenths of a kelvin adds 5 °C from one frame to the next.
            FrameValues frame = FrameValues::filled(4, 3, quint16(2982 + 50 * i));
            layout.frames.push_back(frame);
            // The stamps differ only in the last digit of the seconds, so the date and time
            // asserted later show which frame's stamp was taken.
            layout.stamps.push_back(QByteArray("03/06/2007  9:00:0") + char('0' + i) + " AM");
        }
        // frames[0] is the recording's frame 1, so this corner raises only that frame's data
        // maximum, while the stored range stays 15 … 40.
        layout.frames[0]->at(3, 2) = 3332; // 60 °C
        EXPECT_TRUE(RtiWriter::writeFile(path, RtiWriter::buildTrailerKind(layout)));
        return path;
    }
};

TEST_F(RtiImageLoaderTest, RecordingOpensOnFrameOneOverTheStoredRange)
{
    const OpenOutcome outcome = open(writeRecording());
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    const CurrentImage &image = state.image;
    EXPECT_EQ(image.gImageType, CurrentImage::Rti);
    EXPECT_TRUE(image.gRadiometric);
    EXPECT_EQ(image.gFrameCount, 3);
    EXPECT_EQ(image.gFrameIndex, 1);
    EXPECT_EQ(image.gImageWidth, 4);
    EXPECT_EQ(view.comment, QStringLiteral("Pump house"));
    EXPECT_EQ(view.memo, QStringLiteral("3"));
    EXPECT_EQ(image.gImageDate, QStringLiteral("03/06/2007")); // frame 1's stamp
    EXPECT_EQ(image.gImageTime, QStringLiteral(" 9:00:00 AM"));
    // The data extremes come from frame 1 alone, 25 °C and the 60 °C corner; frames 2 and 3, at 30
    // and 35 °C, do not widen them.
    EXPECT_EQ(state.ranges.gDataMin, 25.0f);
    EXPECT_EQ(state.ranges.gDataMax, 60.0f);
    EXPECT_EQ(state.ranges.gViewLow, 15.0f);
    EXPECT_EQ(state.ranges.gViewHigh, 40.0f);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("40.0  "));
    EXPECT_EQ(image.gRows[0][0], 102); // 25 over 15 … 40
    // The 60 °C corner lies above the stored top of 40: (60 − 15) / 25 × 255 is 459, and the index
    // stops at 255.
    EXPECT_EQ(image.gRows[2][3], 255);
    // The picture buffer's pixel equals the row's palette index.
    EXPECT_EQ(view.picbuf1.Pixel(0, 0), 102u);
    EXPECT_FALSE(mappedThroughToggle()); // shown as rendered
    EXPECT_EQ(view.statusPanelText(5), QStringLiteral("Range: -20.0 to 120.0"));
    // Data 25 … 60 and stored 15 … 40: 15 … 60, margin 11.
    ASSERT_TRUE(view.slider);
    // lo is 15 − 11 and hi is 60 + 11.
    EXPECT_EQ(view.slider->lo, 4);
    EXPECT_EQ(view.slider->hi, 71);
}

TEST_F(RtiImageLoaderTest, RecordingWithoutShownFramesIsRefused)
{
    // With version 5.0 in the trailer the loader finds no frames to show, so opening fails and no
    // image path is recorded.
    const OpenOutcome outcome = open(writeRecording(5.0f));
    EXPECT_FALSE(outcome.opened);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("no frames")));
    EXPECT_TRUE(state.image.gImagePath.isEmpty());
}

TEST_F(RtiImageLoaderTest, ApdFramesStepThroughTheRecording)
{
    ASSERT_TRUE(open(writeRecording()).opened);
    FrameValues frame3 = FrameValues::filled(4, 3, 2982); // 25 °C
    frame3.at(0, 0) = 2932; // 20 °C
    // Frame n is read from the file whose suffix is n − 1 in three digits, here -002 for frame 3.
    // The lower-case name is still found, while the later error names the upper-case form.
    ASSERT_TRUE(FrameRecordWriter::writeApdFile(dir.filePath(QStringLiteral("rec1-002.apd")), frame3));

    // With the unit set to F the box texts are read as Fahrenheit: 68.0 and 86.0 °F are 20 and 30
    // °C.
    state.gTempUnit = QStringLiteral("F");
    QString error;
    ASSERT_TRUE(LoadAPDFrame(state, view, 3, RangeBoxTexts{QStringLiteral("68.0"), QStringLiteral("86.0")}, &error))
        << error.toStdString();
    EXPECT_EQ(state.image.gFrameIndex, 3);
    EXPECT_EQ(view.frameCounter, QStringLiteral("3 of 3"));
    EXPECT_EQ(state.image.gRows[0][1], 128); // 25 °C over 20 … 30 °C
    // The 20 °C corner sits on the box low, giving index 0.
    EXPECT_EQ(state.image.gRows[0][0], 0);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("86.0  "));
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("68.0  "));
    // The view range takes the frame's own extremes, 20 … 25 °C, although the rows were mapped
    // over the boxes' 20 … 30 °C.
    EXPECT_EQ(state.ranges.gViewLow, 20.0f);
    EXPECT_EQ(state.ranges.gViewHigh, 25.0f);
    EXPECT_EQ(state.ranges.gDataMax, 60.0f); // still frame 1's
    EXPECT_TRUE(view.loadingCaption.endsWith(QStringLiteral(" - Frame 3")));

    // Frame 2 has no file: frame 3, its temperatures and its counter stay, and the reason is given.
    error.clear();
    // Frame 2's file would be REC1-001.APD, which was never written, so the step fails and the
    // error names it.
    EXPECT_FALSE(LoadAPDFrame(state, view, 2, std::nullopt, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("REC1-001.APD")));
    EXPECT_EQ(state.image.gFrameIndex, 3);
    EXPECT_EQ(view.frameCounter, QStringLiteral("3 of 3"));
    EXPECT_EQ(state.image.gRows[0][1], 128);
    // gTemps still holds frame 3's 4 × 3 values, with the 20 °C corner first.
    ASSERT_EQ(state.image.gTemps.size(), 12u);
    EXPECT_FLOAT_EQ(state.image.gTemps[0], 20.0f);
    EXPECT_FLOAT_EQ(state.image.gTemps[1], 25.0f);

    // Without the boxes the frame is shown over its own extremes.
    ASSERT_TRUE(LoadAPDFrame(state, view, 3, std::nullopt, &error)) << error.toStdString();
    // Over the frame's own 20 … 25 °C, the corner maps to 0 and every other pixel to 255, and the
    // scale texts show those extremes in °F.
    EXPECT_EQ(state.image.gRows[0][0], 0);
    EXPECT_EQ(state.image.gRows[0][1], 255);
    EXPECT_EQ(state.gScaleTopText, QStringLiteral("77.0  ")); // 25 °C
    EXPECT_EQ(state.gScaleBottomText, QStringLiteral("68.0  "));

    // Beyond the recording: nothing happens.
    EXPECT_FALSE(LoadAPDFrame(state, view, 4, std::nullopt, &error));
}

TEST_F(RtiImageLoaderTest, RangeBoxesAreReadAsSinglePrecisionBeforeConversion)
{
    ASSERT_TRUE(open(writeRecording()).opened);
    state.gTempUnit = QStringLiteral("F");
    // (low box, high box in °F, pixel in tenths of a kelvin, palette index): pixels whose
    // index lies so near a half that the box values' own rounding decides it.
    const std::vector<std::tuple<QString, QString, quint16, int>> cases = {
        {QStringLiteral("30.0"), QStringLiteral("36.8"), 2726, 35},
        {QStringLiteral("30.0"), QStringLiteral("37.4"), 2725, 25},
        {QStringLiteral("30.0"), QStringLiteral("39.2"), 2726, 25},
    };
    // Each case overwrites the file for frame 2 and reloads it, so all cases share one opened
    // recording.
    for (const auto &[low, high, pixel, index] : cases) {
        ASSERT_TRUE(FrameRecordWriter::writeApdFile(dir.filePath(QStringLiteral("REC1-001.APD")),
                                                    FrameValues::filled(4, 3, pixel)));
        QString error;
        // In the first case 30.0 and 36.8 °F are −10/9 and 8/3 °C, and 2726 is −0.6 °C. Exact
        // arithmetic puts the index at 34.5, and the test expects 35 from the boxes read as floats
        // before conversion.
        ASSERT_TRUE(LoadAPDFrame(state, view, 2, RangeBoxTexts{low, high}, &error)) << error.toStdString();
        EXPECT_EQ(state.image.gRows[0][0], index) << high.toStdString() << " " << pixel;
    }
}

// A step writes the frame's rows into the picture in groups as it renders them: every row
// of the picture holds the frame's indices, whatever number of rows the groups leave over.
TEST_F(RtiImageLoaderTest, EveryRowOfASteppedFrameIsInThePicture)
{
    for (const auto &[width, height] : {std::pair{4, 3}, std::pair{7, 23}, std::pair{5, 101}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        RtiTrailerRecordingSpec layout;
        layout.width = width;
        layout.height = height;
        layout.viewLow = 15;
        layout.viewHigh = 40;
        layout.frames = {FrameValues::filled(width, height, 2982), FrameValues::filled(width, height, 2982)};
        // Each size gets its own recording name, and the APD name for frame 2 is built from it
        // with -001.
        const QString recording = dir.filePath(QStringLiteral("STEP%1.RTI").arg(height));
        ASSERT_TRUE(RtiWriter::writeFile(recording, RtiWriter::buildTrailerKind(layout)));
        ASSERT_TRUE(open(recording).opened);
        FrameValues frame = FrameValues::filled(width, height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame.at(x, y) = quint16(2932 + 3 * x + 2 * y); // 20 °C on, a slope both ways
        ASSERT_TRUE(FrameRecordWriter::writeApdFile(dir.filePath(QStringLiteral("STEP%1-001.APD").arg(height)), frame));

        QString error;
        // Each row index must equal DisplayMapping's own index for that pixel's temperature over
        // the boxes' 20 … 40.
        ASSERT_TRUE(LoadAPDFrame(state, view, 2, RangeBoxTexts{QStringLiteral("20.0"), QStringLiteral("40.0")}, &error))
            << error.toStdString();
        ASSERT_EQ(int(state.image.gRows.size()), height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int index = state.image.gRows[std::size_t(y)][std::size_t(x)];
                ASSERT_EQ(index, DisplayMapping::PaletteIndex(DisplayMapping::ScaleFor(20.0f, 40.0f), temp(x, y)))
                    << x << ", " << y;
                ASSERT_EQ(view.picbuf1.Pixel(x, y), quint32(index)) << x << ", " << y;
            }
        }
        EXPECT_EQ(view.loadingProgress, 0.0); // the bar is left empty
    }
}

TEST_F(RtiImageLoaderTest, Version3RecordingShowsNoEarlierComment)
{
    // Opening the trailer recording first leaves a comment in the view, so the empty comment after
    // opening the version 3 file shows that the earlier one is cleared.
    ASSERT_TRUE(open(writeRecording()).opened);
    RtiVersion3RecordingSpec layout;
    RtiVersion3Frame frame;
    frame.values = FrameValues::filled(layout.width, layout.height, 100, true);
    layout.frames = {frame, frame};
    const QString v3 = dir.filePath(QStringLiteral("v3.rti"));
    ASSERT_TRUE(RtiWriter::writeFile(v3, RtiWriter::buildVersion3(layout)));
    const OpenOutcome outcome = open(v3);
    ASSERT_TRUE(outcome.opened) << outcome.message.toStdString();
    EXPECT_TRUE(view.comment.isEmpty());
    EXPECT_EQ(state.image.gFrameCount, 2);
    EXPECT_FLOAT_EQ(state.image.gCamRangeLow, -20.0f); // from frame 1's entry
    EXPECT_FLOAT_EQ(temp(0, 0), 350.0f - 273.2f); // 250 + 255 × 100 / 255 K
}

} // namespace
