// Downloading a card of 50 SIT images through the control and the camera simulator, once
// alone and once converting each image to BMP and JPEG with palette bar and text band, as
// a download run does. Prints the median time per card of both and their ratio.

#include "SimulatorProcess.h"

#include "camfetch/SitExportPicture.h"
#include "camfetch/TextBand.h"
#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/host/DispatchHost.h"
#include "platform/PictureBuffer.h"
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int cardFiles = 50;

std::vector<double> downloadOnlyCards;
std::vector<double> convertingCards;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The card, the simulator serving it and the connected control, made once for both benchmarks.
class BenchCamera
{
public:
    static BenchCamera &instance()
    {
        static BenchCamera camera;
        return camera;
    }

    DispatchHost *host() { return m_ready ? m_host.get() : nullptr; }
    QString target() const { return m_root.filePath(QStringLiteral("target")) + QLatin1Char('/'); }

private:
    BenchCamera()
    {
        const QString card = m_root.filePath(QStringLiteral("card"));
        QDir().mkpath(card);
        QDir().mkpath(target());
        SitFileContents image = sampleScene();
        image.memo = QStringLiteral("boiler room");
        for (int i = 1; i <= cardFiles; ++i)
            SitWriter::writeFile(card + QStringLiteral("/IMG%1.SIT").arg(i, 4, 10, QLatin1Char('0')), image);
        m_simulator = std::make_unique<SimulatorProcess>(card);
        m_host = DispatchHost::createFromLibrary(
            QStringLiteral(PYRELLE_BUILD_DIR "/bin/") + QLatin1String(ControlIdentity::LibraryFileName),
            QLatin1String(ControlIdentity::ProgId));
        m_ready = m_simulator->started() && m_host && m_host->invoke(ControlDispatch::Init).toBool() &&
                  m_host->invoke(ControlDispatch::GetCF).toBool();
    }

    QTemporaryDir m_root;
    std::unique_ptr<SimulatorProcess> m_simulator;
    std::unique_ptr<DispatchHost> m_host;
    bool m_ready = false;
};

// What a run does with one downloaded image: the picture with palette bar, a four-line text
// band, saved as BMP and as JPEG.
bool convert(const QString &sitPath, SitExportPicture &converter, const PictureBuffer &bar)
{
    ExportChoices choices;
    choices.paletteBar = true;
    PictureBuffer picture;
    if (!converter.Load(sitPath, choices, bar, picture))
        return false;
    TextBandLines lines = MakeBandLines(converter.Facts(), {QStringLiteral("Min Temp"), QStringLiteral("Max Temp"),
                                                            QStringLiteral("Date"), QStringLiteral("Time"),
                                                            QStringLiteral("Emissivity"), QStringLiteral("Memo")},
                                        false, QStringLiteral("m/dd/yyyy"));
    lines.date = lines.time = lines.emissivity = lines.minMax = lines.memo = true;
    AddTextBand(picture, lines, 4, SitExportPicture::Width);
    const QString stem = sitPath.chopped(3);
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    picture.SetFileName(stem + QStringLiteral("bmp"));
    if (!picture.SaveFile())
        return false;
    picture.SetFileFormat(PictureBuffer::JpegFormat);
    picture.SetJpegQuality(95);
    picture.SetFileName(stem + QStringLiteral("jpg"));
    return picture.SaveFile();
}

void downloadCard(benchmark::State &state, bool converting, std::vector<double> &cards)
{
    BenchCamera &camera = BenchCamera::instance();
    DispatchHost *host = camera.host();
    if (!host) {
        state.SkipWithError("no simulated camera");
        return;
    }
    PictureBuffer bar;
    bar.CreateImage(8, 30, 256, 0);
    for (int y = 0; y < 256; ++y)
        bar.WriteRow(y, std::vector<qint32>(30, 255 - y));
    SitExportPicture converter;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < cardFiles; ++i) {
            const QString local = camera.target() + host->invoke(ControlDispatch::GetFileName, {0, i}).toString();
            if (!host->invoke(ControlDispatch::DownloadFile, {0, i, local}).toBool() ||
                (converting && !convert(local, converter, bar))) {
                state.SkipWithError("download or conversion failed");
                return;
            }
        }
        cards.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_DownloadOnly(benchmark::State &state)
{
    downloadCard(state, false, downloadOnlyCards);
}

void BM_DownloadAndConvert(benchmark::State &state)
{
    downloadCard(state, true, convertingCards);
}

BENCHMARK(BM_DownloadOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DownloadAndConvert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv); // text is drawn into the pictures
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double alone = median(downloadOnlyCards);
    const double converting = median(convertingCards);
    if (alone > 0 && converting > 0) {
        std::printf("\ncard of %d SIT images, median per card:\n", cardFiles);
        std::printf("  download only          %8.1f ms\n", alone * 1000.0);
        std::printf("  download and convert   %8.1f ms\n", converting * 1000.0);
        std::printf("  ratio                  %8.2f (goal: at most 1.50)\n", converting / alone);
    }
    return 0;
}
