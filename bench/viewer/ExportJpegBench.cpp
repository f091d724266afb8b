// Save JPEG with the palette bar, as the viewer's export does it: the SIT file is read and
// mapped through a palette, the palette-bar picture is built and encoded at quality 95
// into memory; against libjpeg-turbo encoding the same finished 24-bit picture into
// memory. Writing the encoded bytes to disk is measured on its own. Prints the medians of
// the repetitions and their ratio.
//
// Why the bare encode is the least for the same result: that JPEG must be encoded whole from
// every pixel of the finished picture, and the bare side is the export's own encoder driven
// the plainest way with the same quality and chroma sampling, from rows made before the
// timing: it neither reads nor maps the file nor builds the picture, which the export must.
#include "bench/support/BareJpeg.h"
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "imaging/display/DisplayMapping.h"
#include "imaging/display/PaletteBarPicture.h"
#include "imaging/display/ScaleLegend.h"
#include "imaging/display/ScaleTexts.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/state/ViewerState.h"
#include "platform/PictureBuffer.h"
#include "platform/PictureFile.h"
#include "platform/WholeFileWriter.h"

#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int Quality = 95;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString samplePath()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("bench.sit"));
        SitWriter::writeFile(p, sampleScene());
        return p;
    }();
    return path;
}

quint32 ironColour(int index)
{
    const quint32 i = quint32(index);
    return std::min<quint32>(255, i * 2) | ((i / 2) << 8) | ((255 - i) << 16);
}

// The view window's pictures and state as an open SIT image leaves them.
class ExportScene
{
public:
    ExportScene()
    {
        for (int i = 0; i < 256; ++i)
            m_palette[std::size_t(i)] = ironColour(i);
        m_bar.CreateImage(8, 30, 256, 0);
        for (int y = 0; y < 256; ++y)
            m_bar.WriteRow(y, std::vector<qint32>(30, 255 - y));
        m_bar.CreatePalette(m_palette);
        m_state.gTempUnit = QStringLiteral("C");
        m_state.image.gRadiometric = true;
    }

    // Opens the sample and maps it as the open road does.
    bool open()
    {
        const SitReadResult &read = SitFileReader::readFile(samplePath(), m_workspace);
        if (!read.ok)
            return false;
        const SitImageData &image = read.image;
        m_state.image.gImageWidth = SitImageData::Width;
        m_state.image.gImageHeight = SitImageData::Height;
        m_state.gScaleTopText = ScaleText(image.viewHigh);
        m_state.gScaleBottomText = ScaleText(image.viewLow);
        const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(image.viewLow, image.viewHigh);
        m_shown.CreateImage(8, SitImageData::Width, SitImageData::Height, 0);
        for (int y = 0; y < SitImageData::Height; ++y) {
            DisplayMapping::MapRow(scale, image.temps, SitImageData::Width, y, SitImageData::Width, m_row);
            m_shown.WriteRow(y, m_row);
        }
        m_shown.CreatePalette(m_palette);
        return true;
    }

    const PictureBuffer &build()
    {
        PaletteBarCanvas canvas{m_shown, m_bar, ComputeScaleLegend(m_state).labels,
                                PictureBuffer::TextFont(), m_result, m_strip, m_imageCopy, m_barCopy};
        BuildPaletteBarImage(m_state, canvas);
        return m_result;
    }

private:
    std::vector<quint32> m_palette = std::vector<quint32>(256);
    ViewerState m_state;
    SitFileReader::Workspace m_workspace;
    std::vector<int> m_row;
    PictureBuffer m_shown, m_bar, m_result, m_strip, m_imageCopy, m_barCopy;
};

ExportScene &scene()
{
    static ExportScene scene;
    return scene;
}

void SaveJpegWithBar(benchmark::State &state)
{
    for (auto _ : state) {
        if (!scene().open()) {
            state.SkipWithError("the sample did not open");
            break;
        }
        const std::optional<QByteArray> bytes =
            PictureFile::encode(scene().build().PictureObject(), PictureFile::JpegCode, Quality, nullptr);
        if (!bytes) {
            state.SkipWithError("the picture was not encoded");
            break;
        }
        benchmark::DoNotOptimize(bytes->constData());
    }
}
BENCHMARK(SaveJpegWithBar)->Unit(benchmark::kMicrosecond);

// The export's three steps on their own, to see where its time goes.
void ExportStepOpenAndMap(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scene().open());
}
BENCHMARK(ExportStepOpenAndMap)->Unit(benchmark::kMicrosecond);

void ExportStepPaletteBarPicture(benchmark::State &state)
{
    scene().open();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene().build().PictureObject().constBits());
}
BENCHMARK(ExportStepPaletteBarPicture)->Unit(benchmark::kMicrosecond);

void ExportStepEncode(benchmark::State &state)
{
    scene().open();
    const QImage picture = scene().build().PictureObject();
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = PictureFile::encode(picture, PictureFile::JpegCode, Quality, nullptr);
        benchmark::DoNotOptimize(bytes ? bytes->constData() : nullptr);
    }
}
BENCHMARK(ExportStepEncode)->Unit(benchmark::kMicrosecond);

// The finished picture as the rows libjpeg takes and the sampling of the export's file, made
// once outside the timing.
const BareJpeg::Reference &bareReference()
{
    static const BareJpeg::Reference reference = [] {
        scene().open();
        return BareJpeg::referenceFor(scene().build().PictureObject(), Quality);
    }();
    return reference;
}

void BareTurboJpegEncode(benchmark::State &state)
{
    const BareJpeg::Reference &reference = bareReference();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareJpeg::encode(reference, Quality));
}
BENCHMARK(BareTurboJpegEncode)->Unit(benchmark::kMillisecond);

// The disk write alone, as the export writes: the encoded bytes through a synced file beside
// the target, renamed over it, and the folder synced.
void WriteJpegToDisk(benchmark::State &state)
{
    scene().open();
    const std::optional<QByteArray> bytes =
        PictureFile::encode(scene().build().PictureObject(), PictureFile::JpegCode, Quality, nullptr);
    const QString path = folder().filePath(QStringLiteral("export.jpg"));
    for (auto _ : state) {
        if (!bytes || !WholeFileWriter::writeWhole(path, *bytes)) {
            state.SkipWithError("the file was not written");
            break;
        }
    }
}
BENCHMARK(WriteJpegToDisk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto save = reporter.medianSeconds("SaveJpegWithBar");
    const auto bare = reporter.medianSeconds("BareTurboJpegEncode");
    const auto disk = reporter.medianSeconds("WriteJpegToDisk");
    std::printf("\nmedians of the repetitions: SIT file to palette-bar JPEG in memory, against a bare encode of the "
                "finished picture\n");
    if (disk)
        std::printf("writing the JPEG to disk, on its own: %s\n", FormatSeconds(*disk).c_str());
    const auto open = reporter.medianSeconds("ExportStepOpenAndMap");
    const auto picture = reporter.medianSeconds("ExportStepPaletteBarPicture");
    const auto encode = reporter.medianSeconds("ExportStepEncode");
    if (open && picture && encode)
        std::printf("its steps on their own: read and map %s, palette-bar picture %s, encode %s\n",
                    FormatSeconds(*open).c_str(), FormatSeconds(*picture).c_str(), FormatSeconds(*encode).c_str());
    BenchGoal goal{"export-jpeg", save ? FormatSeconds(*save) : "-", bare ? FormatSeconds(*bare) : "-", {}, "<= 1.5"};
    if (save && bare && *bare > 0)
        goal.ratio = *save / *bare;
    goal.print();
    return 0;
}
