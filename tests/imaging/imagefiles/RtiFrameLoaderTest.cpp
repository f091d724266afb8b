#include "imaging/imagefiles/RtiFileReader.h"
#include "imaging/imagefiles/RtiFrameLoader.h"

#include "tools/imagewriters/RtiWriter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RtiFrameLoaderTest : public ::testing::Test
{
protected:
    RtiRecording write(const QByteArray &bytes)
    {
        EXPECT_TRUE(RtiWriter::writeFile(path, bytes));
        RtiReadResult read = RtiFileReader::readFile(path);
        EXPECT_TRUE(read.ok) << read.error.toStdString();
        return read.recording;
    }

    static RtiTrailerRecordingSpec trailerKind(float version)
    {
        RtiTrailerRecordingSpec layout;
        layout.version = version;
        layout.frames = {FrameValues::filled(4, 3, 2982), std::nullopt, FrameValues::filled(4, 3, 3032)};
        layout.stamps = {"03/05/2007  1:30:00 PM", "03/05/2007  1:30:01 PM", "03/05/2007  1:30:02 PM"};
        return layout;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("REC1.RTI"));
};

TEST_F(RtiFrameLoaderTest, StoredFrameOfTheTrailerKind)
{
    const RtiRecording recording = write(RtiWriter::buildTrailerKind(trailerKind(2.1f)));
    const RtiFrameLoad load = RtiFrameLoader::loadStoredFrame(path, recording, 1);
    ASSERT_TRUE(load.ok) << load.error.toStdString();
    EXPECT_FLOAT_EQ(load.dataMin, 25.0f); // equal extremes widened by 5
    EXPECT_FLOAT_EQ(load.dataMax, 30.0f);
    EXPECT_FLOAT_EQ(load.viewLow, 15.0f); // the trailer's stored range
    EXPECT_FLOAT_EQ(load.viewHigh, 40.0f);
    EXPECT_EQ(load.date, QStringLiteral("03/05/2007"));
    EXPECT_EQ(load.time, QStringLiteral(" 1:30:00 PM"));
    EXPECT_FALSE(load.camRangeLow);
    ASSERT_EQ(load.rendered.rows.size(), 3u);
    EXPECT_EQ(load.rendered.rows[0][0], 102); // 25 °C over 15 … 40: 102.0
    EXPECT_FLOAT_EQ(load.rendered.temps[11], 25.0f);

    // The slot of an empty record holds no frame: refused, nothing to show.
    EXPECT_FALSE(RtiFrameLoader::loadStoredFrame(path, recording, 2).ok);
    EXPECT_TRUE(RtiFrameLoader::loadStoredFrame(path, recording, 3).ok);
}

TEST_F(RtiFrameLoaderTest, OtherTrailerVersionsLeaveTheDate)
{
    const RtiRecording recording = write(RtiWriter::buildTrailerKind(trailerKind(2.2f)));
    const RtiFrameLoad load = RtiFrameLoader::loadStoredFrame(path, recording, 1);
    ASSERT_TRUE(load.ok);
    EXPECT_FALSE(load.date);
    EXPECT_FALSE(load.time);
}

TEST_F(RtiFrameLoaderTest, Version3FramePassesTheLookupTable)
{
    RtiVersion3RecordingSpec layout;
    for (int i = 0; i < 2; ++i) {
        RtiVersion3Frame frame; // Klo 250 K, Khi 505 K; camera range 253.2 … 393.2 K
        frame.values = FrameValues::filled(layout.width, layout.height, 0, true);
        frame.values.at(3, 2) = 255;
        frame.stamp = QByteArray("03/05/2007  1:30:0") + char('0' + i) + " PM";
        layout.frames.push_back(frame);
    }
    layout.frames[1].storedLowK = 300.0f; // later frames keep frame 1's shown range
    const RtiRecording recording = write(RtiWriter::buildVersion3(layout));
    const RtiFrameLoad load = RtiFrameLoader::loadStoredFrame(path, recording, 2);
    ASSERT_TRUE(load.ok) << load.error.toStdString();
    EXPECT_FLOAT_EQ(load.rendered.temps[0], 26.8f); // this frame's own table: 300 K
    EXPECT_FLOAT_EQ(load.rendered.temps[11], 231.8f);
    EXPECT_FLOAT_EQ(load.dataMin, 26.8f);
    EXPECT_FLOAT_EQ(load.dataMax, 231.8f);
    EXPECT_FLOAT_EQ(load.viewLow, -23.2f);
    EXPECT_FLOAT_EQ(load.viewHigh, 231.8f);
    EXPECT_FLOAT_EQ(*load.camRangeLow, -20.0f);
    EXPECT_FLOAT_EQ(*load.camRangeHigh, 120.0f);
    EXPECT_EQ(load.time, QStringLiteral(" 1:30:01 PM"));
    EXPECT_FALSE(RtiFrameLoader::loadStoredFrame(path, recording, 3).ok);
}

TEST_F(RtiFrameLoaderTest, ApdFrameIsReadWithItsOwnExtremes)
{
    const RtiRecording recording = write(RtiWriter::buildTrailerKind(trailerKind(2.2f)));
    FrameValues values = FrameValues::filled(4, 3, 2982); // 25 °C
    values.at(0, 0) = 2932; // 20 °C
    ASSERT_TRUE(FrameRecordWriter::writeApdFile(dir.filePath(QStringLiteral("REC1-002.APD")), values));

    const RtiFrameLoader::ApdFrameRead read = RtiFrameLoader::readApdFrame(path, recording, 3);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.frame.value(0, 0), 2932);
    EXPECT_EQ(read.frame.value(3, 2), 2982);
    EXPECT_FLOAT_EQ(read.extremes.min, 20.0f);
    EXPECT_FLOAT_EQ(read.extremes.max, 25.0f);
}

// Both refusals name the frame file with its folder, so the user can look for it.
TEST_F(RtiFrameLoaderTest, MissingOrWrongSizedApdFrameIsRefused)
{
    const RtiRecording recording = write(RtiWriter::buildTrailerKind(trailerKind(2.2f)));
    const QString frameFile = QFileInfo(dir.filePath(QStringLiteral("REC1-000.APD"))).absoluteFilePath();
    const RtiFrameLoader::ApdFrameRead missing = RtiFrameLoader::readApdFrame(path, recording, 1);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, QStringLiteral("The frame file %1 is missing.").arg(frameFile));

    ASSERT_TRUE(FrameRecordWriter::writeApdFile(frameFile, FrameValues::filled(320, 240, 2982)));
    const RtiFrameLoader::ApdFrameRead otherSize = RtiFrameLoader::readApdFrame(path, recording, 1);
    EXPECT_FALSE(otherSize.ok);
    EXPECT_TRUE(otherSize.error.contains(frameFile)) << otherSize.error.toStdString();
}

} // namespace
