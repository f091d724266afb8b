/*
 * Builds every sample image kind from one synthetic scene, a gradient across the width plus a
 * Gaussian spot, sampled on each format's own grid and stored in that format's units. Each builder
 * fills a writer's spec or value vector and calls that writer's buildFile, so all bytes stay in
 * memory until writeAll stores them. Recording frame i and frame-record file i share the spot
 * shift 0.1 × (i − 1).
 */
#include "tools/imagewriters/SampleFiles.h"

#include "tools/imagewriters/BinWriter.h"
#include "tools/imagewriters/BitmapWriter.h"
#include "tools/imagewriters/FrameRecordWriter.h"
#include "tools/imagewriters/RtiWriter.h"
#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/imagewriters/TmpWriter.h"

#include <QDir>

#include <cmath>

namespace SampleFiles {
namespace {

// The scene in °C at (u, v), both from 0 to 1: 18 °C to 28 °C left to right, a spot of
// up to 45 °C right of the middle.
double scene(double u, double v, double spotShift = 0.0)
{
    // The spot falls off as exp(−d²/0.01), so at a distance of 0.1 it is down to e⁻¹ of its peak,
    // and past 0.3 it adds almost nothing.
    const double dx = u - 0.6 - spotShift;
    const double dy = v - 0.45;
    return 18.0 + 10.0 * u + 27.0 * std::exp(-(dx * dx + dy * dy) / 0.01);
}

FrameValues sceneFrame(int width, int height, double spotShift)
{
    FrameValues frame = FrameValues::filled(width, height, 0);
    // Values are tenths of a kelvin with 273.2 as the offset: 18 °C at the left edge becomes (18 +
    // 273.2) × 10 = 2912.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at(x, y) = quint16(std::lround((scene(double(x) / width, double(y) / height, spotShift) + 273.2) * 10));
    return frame;
}

QByteArray largeTmp()
{
    TmpFileSpec layout;
    layout.comment = QStringLiteral("Pyrelle sample TMP image");
    // Raw counts invert T = level + sens × raw with the spec's defaults of 20 and 0.05, so 18 °C
    // gives (18 − 20) / 0.05 = −40. Dividing x by 255 puts the last column at exactly u = 1.
    for (int y = 0; y < TmpFileSpec::Height; ++y)
        for (int x = 0; x < TmpFileSpec::FileWidth; ++x)
            layout.rawAt(x, y) = std::int16_t(std::lround((scene(x / 255.0, y / 223.0) - layout.level) / layout.sens));
    return TmpWriter::buildFile(layout);
}

QByteArray smallTmp()
{
    Tmp2617FileSpec layout; // level 25, span 10: one byte step is 1.25 °C
    layout.spanCode = '7'; // span 2: one step 0.25 °C
    layout.comment = QStringLiteral("Pyrelle sample 2617 image");
    // Bytes are 128 at 25 °C plus four per degree, matching the 0.25 °C step. For example, 18 °C
    // gives 128 − 28 = 100, and anything above 56.75 °C or below −7 °C clamps to 255 or 0.
    for (int y = 0; y < Tmp2617FileSpec::Height; ++y)
        for (int x = 0; x < Tmp2617FileSpec::FileWidth; ++x)
            layout.pixelAt(x, y) = uchar(std::clamp(std::lround(128 + (scene(x / 255.0, y / 207.0) - 25.0) * 4), 0L, 255L));
    return Tmp2617Writer::buildFile(layout);
}

QByteArray bin()
{
    std::vector<std::int16_t> values(std::size_t(BinWriter::Width) * BinWriter::Height);
    for (int y = 0; y < BinWriter::Height; ++y)
        for (int x = 0; x < BinWriter::Width; ++x)
            values[std::size_t(y) * BinWriter::Width + std::size_t(x)] =
                BinWriter::tenthsFor(scene(x / 320.0, y / 240.0));
    return BinWriter::buildFile(values);
}

BitmapFileSpec sceneBitmap(double low, double high)
{
    BitmapFileSpec layout;
    layout.width = 160;
    layout.height = 120;
    // Scales the scene linearly between low and high onto indices 0 to 255. With 15 and 50, 18 °C
    // maps to 3 / 35 × 255 ≈ 21.9, which rounds to 22.
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            layout.indexAt(x, y) = uchar(std::clamp(
                std::lround((scene(x / 160.0, y / 120.0) - low) / (high - low) * 255.0), 0L, 255L));
    return layout;
}

QByteArray txi()
{
    BitmapFileSpec layout = sceneBitmap(15.0, 50.0);
    // The two reserved header words carry the range ends that the indices were scaled to, encoded
    // by BitmapWriter::txiWord.
    layout.reserved1 = BitmapWriter::txiWord(15.0);
    layout.reserved2 = BitmapWriter::txiWord(50.0);
    return BitmapWriter::buildFile(layout);
}

QByteArray calibratedBitmap()
{
    BitmapFileSpec layout = sceneBitmap(15.0, 50.0);
    layout.reserved1 = 0x6D6D;
    layout.trailer = BitmapWriter::calibrationTrailer(255, 0, 3232, 2882); // 50.0 °C and 15.0 °C
    // reserved2 holds the trailer's byte count, so the trailer has to be built before this line.
    layout.reserved2 = std::int16_t(layout.trailer.size());
    return BitmapWriter::buildFile(layout);
}

QByteArray trailerRecording()
{
    RtiTrailerRecordingSpec layout;
    layout.width = 160;
    layout.height = 120;
    layout.commentArea = "Pyrelle sample recording";
    for (int i = 0; i < 3; ++i) {
        layout.frames.push_back(sceneFrame(layout.width, layout.height, 0.1 * (i - 1)));
        layout.stamps.push_back(QByteArray("03/05/2007  1:30:0") + char('0' + i) + " PM");
    }
    return RtiWriter::buildTrailerKind(layout);
}

QByteArray version3Recording()
{
    RtiVersion3RecordingSpec layout;
    layout.width = 160;
    layout.height = 120;
    for (int i = 0; i < 3; ++i) {
        RtiVersion3Frame frame;
        frame.storedLowK = 288.2f; // 15 °C … 50 °C
        frame.storedHighK = 323.2f;
        frame.values = FrameValues::filled(layout.width, layout.height, 0, true);
        // Indices use the same 15 to 50 °C mapping as the stored limits, which are those ends plus
        // 273.2.
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x)
                frame.values.at(x, y) = quint16(std::clamp(
                    std::lround((scene(x / 160.0, y / 120.0, 0.1 * (i - 1)) - 15.0) / 35.0 * 255.0), 0L, 255L));
        layout.frames.push_back(frame);
    }
    return RtiWriter::buildVersion3(layout);
}

} // namespace

QList<std::pair<QString, QByteArray>> files()
{
    QList<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("sample.tmp"), largeTmp()},
        {QStringLiteral("sample2617.tmp"), smallTmp()},
        {QStringLiteral("sample.bin"), bin()},
        {QStringLiteral("sample.txi"), txi()},
        {QStringLiteral("samplecal.bmp"), calibratedBitmap()},
        {QStringLiteral("sample.rti"), trailerRecording()},
        {QStringLiteral("samplev3.rti"), version3Recording()},
    };
    for (int i = 0; i < 3; ++i)
        files.append({QStringLiteral("sample-%1.APD").arg(i, 3, 10, QLatin1Char('0')),
                      FrameRecordWriter::build(sceneFrame(160, 120, 0.1 * (i - 1)))});
    return files;
}

QStringList writeAll(const QString &folder, QString *error)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    QStringList written;
    for (const auto &[name, bytes] : files()) {
        // Stops at the first failed write and returns an empty list, even if earlier files were
        // already written.
        if (!RtiWriter::writeFile(dir.filePath(name), bytes, error))
            return {};
        written.append(name);
    }
    return written;
}

} // namespace SampleFiles
