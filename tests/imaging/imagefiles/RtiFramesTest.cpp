#include "imaging/imagefiles/ApdFrameName.h"
#include "imaging/imagefiles/FrameRenderer.h"
#include "imaging/imagefiles/RtiFrameEntry.h"

#include "tools/imagewriters/FrameRecordWriter.h"

#include "common/Rounding.h"

#include "platform/ApdFrameFile.h"
#include "platform/FrameValueRecord.h"

#include "tests/platform/VectorWidths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

FrameImage uniform(int width, int height, quint16 value)
{
    FrameImage frame(width, height, FrameImage::PixelType::Unsigned16);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.setValue(x, y, value);
    return frame;
}

TEST(RtiFrames, LookupTableOfAVersion3Frame)
{
    RtiFrameEntry entry;
    entry.storedLowK = 250.0f;
    entry.storedHighK = 505.0f;
    const FrameImage::LookupTable table = entry.lookupTable();
    EXPECT_EQ(table[0], 2500.0f);
    EXPECT_EQ(table[255], 5050.0f);
    EXPECT_EQ(table[1], 2510.0f);

    FrameImage pixels(2, 1, FrameImage::PixelType::Unsigned8);
    pixels.setValue(1, 0, 255);
    const FrameImage looked = pixels.withLookupTable(table);
    EXPECT_FLOAT_EQ(FrameRenderer::temperature(looked.value(0, 0)), -23.2f);
    EXPECT_FLOAT_EQ(FrameRenderer::temperature(looked.value(1, 0)), 231.8f);
}

TEST(RtiFrames, RenderingMapsTheShownRangeToIndices)
{
    FrameImage frame = uniform(3, 2, 2982); // 25.0 °C
    frame.setValue(0, 0, 2932); // 20.0
    frame.setValue(1, 0, 3032); // 30.0
    frame.setValue(2, 0, 2000); // far below
    frame.setValue(2, 1, 5000); // far above
    const RenderedFrame rendered = FrameRenderer::render(frame, 20.0f, 30.0f);
    ASSERT_EQ(rendered.rows.size(), 2u);
    EXPECT_EQ(rendered.rows[0], (RowBuffer{0, 255, 0}));
    EXPECT_EQ(rendered.rows[1], (RowBuffer{128, 128, 255})); // 127.5 rounds to even
    EXPECT_FLOAT_EQ(rendered.temps[3], 25.0f);
    EXPECT_FLOAT_EQ(rendered.temps[2], -73.2f);
}

// Every 16-bit value, in rows wide enough for the vector forms, gets its temperature and maps
// as one pixel at a time with the range's double-precision scale and offset, halves to even,
// whichever vector forms the processor lends.
TEST(RtiFrames, WideFramesMapEveryValueAsOnePixelAtATime)
{
    FrameImage frame(256, 256, FrameImage::PixelType::Unsigned16);
    for (int v = 0; v < 65536; ++v)
        frame.setValue(v % 256, v / 256, quint16(v));
    const std::pair<float, float> ranges[] = {{20.0f, 30.0f}, {-40.0f, 1500.0f}, {35.5f, 35.6f}, {30.0f, 20.0f}};
    forEveryVectorWidth([&] {
        for (const auto &[lo, hi] : ranges) {
            const RenderedFrame rendered = FrameRenderer::render(frame, lo, hi);
            const float scale = float(255.0 / (double(hi) - double(lo)));
            const float offset = float(0.0 - double(scale) * lo);
            for (int v = 0; v < 65536; ++v) {
                const float t = FrameRenderer::temperature(quint16(v));
                ASSERT_EQ(rendered.temps[std::size_t(v)], t) << v;
                ASSERT_EQ(rendered.rows[std::size_t(v / 256)][std::size_t(v % 256)],
                          RoundHalfEvenToInt(double(scale) * t + double(offset), 0, 255, 0))
                    << v << " over " << lo << " .. " << hi;
            }
        }
    });
}

// The memory of a frame shown before, of its size or another, holds nothing of it afterwards.
TEST(RtiFrames, RenderingIntoAnEarlierFramesMemoryGivesAFreshRendering)
{
    FrameImage frame = uniform(70, 3, 2982);
    frame.setValue(69, 2, 3032);
    const FrameImage earlierFrames[] = {uniform(70, 3, 3500), uniform(100, 5, 3500), uniform(20, 2, 3500)};
    const std::pair<float, float> ranges[] = {{20.0f, 30.0f}, {25.0f, 25.0f}, {-1e38f, 1e38f}};
    for (const FrameImage &earlier : earlierFrames) {
        for (const auto &[lo, hi] : ranges) {
            RenderedFrame rendered = FrameRenderer::render(earlier, 40.0f, 50.0f);
            FrameRenderer::renderInto(frame, lo, hi, rendered);
            const RenderedFrame fresh = FrameRenderer::render(frame, lo, hi);
            EXPECT_EQ(rendered.width, 70);
            EXPECT_EQ(rendered.height, 3);
            EXPECT_EQ(rendered.temps, fresh.temps) << earlier.width() << " wide before, " << lo << " .. " << hi;
            EXPECT_EQ(rendered.rows, fresh.rows) << earlier.width() << " wide before, " << lo << " .. " << hi;
        }
    }
}

TEST(RtiFrames, EqualEndsMapEveryPixelToZero)
{
    const RenderedFrame rendered = FrameRenderer::render(uniform(2, 2, 2982), 25.0f, 25.0f);
    for (const RowBuffer &row : rendered.rows)
        EXPECT_EQ(row, (RowBuffer{0, 0}));
    EXPECT_FLOAT_EQ(rendered.temps[0], 25.0f);
}

TEST(RtiFrames, ExtremesAreTheFramesOwn)
{
    FrameImage frame = uniform(2, 2, 2982);
    frame.setValue(1, 1, 3732);
    const FrameRenderer::Extremes extremes = FrameRenderer::extremes(frame);
    EXPECT_FLOAT_EQ(extremes.min, 25.0f);
    EXPECT_FLOAT_EQ(extremes.max, 100.0f);
}

TEST(ApdFrames, FileNamesFollowTheRecording)
{
    const std::vector<std::pair<int, QString>> cases = {
        {1, QStringLiteral("REC1-000.APD")},
        {12, QStringLiteral("REC1-011.APD")},
        {1001, QStringLiteral("REC1-1000.APD")},
    };
    for (const auto &[frame, name] : cases)
        EXPECT_EQ(ApdFrameName::fileNameFor(QStringLiteral("/data/REC1.RTI"), frame), name) << frame;
}

// The path is the one the recording's folder gives the name, wherever the recording is named from.
TEST(ApdFrames, FramePathsAreInTheRecordingsFolder)
{
    const QString current = QDir::currentPath();
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("/data/REC1.RTI"), QStringLiteral("/data/REC1-002.APD")},
        {QStringLiteral("/REC1.RTI"), QStringLiteral("/REC1-002.APD")},
        {QStringLiteral("/data/sub/../REC1.RTI"), QStringLiteral("/data/REC1-002.APD")},
        {QStringLiteral("REC1.RTI"), QDir(current).filePath(QStringLiteral("REC1-002.APD"))},
        {QStringLiteral("runs/REC1.RTI"), QDir(current + QStringLiteral("/runs")).filePath(QStringLiteral("REC1-002.APD"))},
    };
    for (const auto &[recording, path] : cases) {
        EXPECT_EQ(ApdFrameName::pathFor(recording, 3), path) << recording.toStdString();
        EXPECT_EQ(ApdFrameName::pathFor(recording, 3),
                  QFileInfo(recording).absoluteDir().filePath(ApdFrameName::fileNameFor(recording, 3)))
            << recording.toStdString();
    }
}

TEST(ApdFrames, FrameFileIsFoundWhateverTheCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(FrameRecordWriter::writeApdFile(dir.filePath(QStringLiteral("rec1-002.apd")),
                                                FrameValues::filled(4, 3, 2982)));
    const QString recording = dir.filePath(QStringLiteral("rec1.rti"));
    EXPECT_EQ(ApdFrameName::findFor(recording, 3), dir.filePath(QStringLiteral("rec1-002.apd")));
    EXPECT_TRUE(ApdFrameName::findFor(recording, 4).isEmpty());
}

TEST(ApdFrames, ReadsOneFrameOfTheRecordingsSizeInEitherElementSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("REC1-000.APD"));
    for (const bool bytes : {false, true}) {
        FrameValues values = FrameValues::filled(4, 3, bytes ? 98 : 2982, bytes);
        values.at(3, 2) = bytes ? 255 : 3732;
        ASSERT_TRUE(FrameRecordWriter::writeApdFile(path, values));
        const ApdReadResult result = ApdFrameFile::readFile(path, 4, 3);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.frame.pixelType(), bytes ? FrameImage::PixelType::Unsigned8 : FrameImage::PixelType::Unsigned16);
        EXPECT_EQ(result.frame.value(3, 2), bytes ? 255 : 3732);
        EXPECT_EQ(result.frame.value(0, 0), bytes ? 98 : 2982);
        EXPECT_EQ(result.frame.extremes().maximum, bytes ? 255 : 3732);
    }
}

// A frame read into an earlier frame's memory is the frame the file holds, whatever that
// memory held and however much of it there was.
TEST(ApdFrames, AFrameReadIntoAnEarlierFramesMemoryIsTheFramesOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("REC1-000.APD"));
    FrameValues sixteen = FrameValues::filled(4, 3, 2982);
    sixteen.at(3, 2) = 3732;
    FrameValues eight = FrameValues::filled(4, 3, 98, true);
    eight.at(3, 2) = 255;
    const std::vector<std::pair<const char *, std::vector<quint16>>> memories = {
        {"none", {}},
        {"a frame of the same size", std::vector<quint16>(12, 0xFFFF)},
        {"a smaller frame", std::vector<quint16>(5, 0xFFFF)},
        {"a larger frame", std::vector<quint16>(40, 0xFFFF)},
    };
    for (const FrameValues &values : {sixteen, eight}) {
        ASSERT_TRUE(FrameRecordWriter::writeApdFile(path, values));
        const ApdReadResult fresh = ApdFrameFile::readFile(path, 4, 3);
        ASSERT_TRUE(fresh.ok) << fresh.error.toStdString();
        for (const auto &[what, memory] : memories) {
            const ApdReadResult result = ApdFrameFile::readFile(path, 4, 3, memory);
            ASSERT_TRUE(result.ok) << what;
            EXPECT_EQ(result.frame, fresh.frame) << what;
        }
    }
    // A frame handed over leaves a null frame behind.
    FrameImage frame = ApdFrameFile::readFile(path, 4, 3).frame;
    const std::vector<quint16> taken = std::move(frame).takeValues();
    EXPECT_EQ(taken.size(), 12u);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(frame.width(), 0);
}

TEST(ApdFrames, AnythingButOneFrameOfTheRightSizeIsRefused)
{
    QTemporaryDir dir;
    const QByteArray frame = FrameRecordWriter::build(FrameValues::filled(4, 3, 2982));
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"another size", FrameRecordWriter::build(FrameValues::filled(3, 4, 2982))},
        {"cut short", frame.chopped(1)},
        {"two frames", frame + frame},
        {"empty record", FrameRecordWriter::buildEmpty()},
        {"no record at all", QByteArray("BM a bitmap, not a frame")},
        {"empty file", QByteArray()},
    };
    for (const auto &[what, bytes] : cases) {
        const QString path = dir.filePath(QStringLiteral("REC1-000.APD"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const ApdReadResult result = ApdFrameFile::readFile(path, 4, 3);
        EXPECT_FALSE(result.ok) << what;
        EXPECT_FALSE(result.error.isEmpty()) << what;
    }
    EXPECT_FALSE(ApdFrameFile::readFile(dir.filePath(QStringLiteral("REC1-009.APD")), 4, 3).ok);
}

TEST(FrameValueRecordTest, EightAndSixteenBitRecordsReadColumnFirst)
{
    FrameValues bytes = FrameValues::filled(3, 2, 0, true);
    bytes.at(2, 0) = 7;
    bytes.at(0, 1) = 255;
    const FrameValueRecord::Parsed eight = FrameValueRecord::parse(FrameRecordWriter::build(bytes));
    ASSERT_EQ(eight.status, FrameValueRecord::Parsed::Status::Frame);
    EXPECT_EQ(eight.frame.pixelType(), FrameImage::PixelType::Unsigned8);
    EXPECT_EQ(eight.size, 20 + 6);
    EXPECT_EQ(eight.frame.value(2, 0), 7);
    EXPECT_EQ(eight.frame.value(0, 1), 255);

    FrameValues words = FrameValues::filled(320, 240, 2982);
    words.at(319, 0) = 65535;
    const FrameValueRecord::Parsed sixteen = FrameValueRecord::parse(FrameRecordWriter::build(words));
    ASSERT_EQ(sixteen.status, FrameValueRecord::Parsed::Status::Frame);
    EXPECT_EQ(sixteen.size, 153620);
    EXPECT_EQ(sixteen.frame.value(319, 0), 65535);
}

// The camera's recording software writes its 16-bit frames as arrays of integers.
TEST(FrameValueRecordTest, RecordingSoftwareIntegerArraysReadAsSixteenBitFrames)
{
    FrameValues integers = FrameValues::filled(4, 3, 2982);
    integers.typeWord = FrameRecordWriter::Integers16Type;
    integers.at(3, 2) = 3132;
    const FrameValueRecord::Parsed parsed = FrameValueRecord::parse(FrameRecordWriter::build(integers));
    ASSERT_EQ(parsed.status, FrameValueRecord::Parsed::Status::Frame);
    EXPECT_EQ(parsed.frame.pixelType(), FrameImage::PixelType::Unsigned16);
    EXPECT_EQ(parsed.size, 20 + 24);
    EXPECT_EQ(parsed.frame.value(3, 2), 3132);
    EXPECT_EQ(parsed.frame.value(0, 0), 2982);
}

TEST(FrameValueRecordTest, AnUnknownTypeWordIsRefusedByName)
{
    for (const quint16 type : {quint16(0x2003), quint16(0x2008), quint16(0x0002)}) {
        FrameValues frame = FrameValues::filled(4, 3, 2982);
        frame.typeWord = type;
        const FrameValueRecord::Parsed parsed = FrameValueRecord::parse(FrameRecordWriter::build(frame));
        EXPECT_EQ(parsed.status, FrameValueRecord::Parsed::Status::Broken);
        EXPECT_TRUE(parsed.problem.contains(QStringLiteral("0x%1").arg(type, 4, 16, QLatin1Char('0'))))
            << parsed.problem.toStdString();
    }
}

} // namespace
