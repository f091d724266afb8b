// Stepping through a 320 × 240 recording in the view window, one frame after the other, against
// a plain Qt decode-and-show of the same frame: its frame file read, its tenths of a kelvin
// turned into temperatures and palette indices, the picture set on a label at twice its size
// (as the view window shows a picture of this width) and painted.
// Goal: a step costs at most twice the plain decode-and-show. Medians of repetitions run
// interleaved in random order.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"

#include "imaging/display/DisplayMapping.h"
#include "imaging/state/ViewerState.h"
#include "tools/imagewriters/FrameRecordWriter.h"
#include "tools/imagewriters/RtiWriter.h"
#include "tools/palettes/PaletteRamps.h"
#include "viewer/mainwindow/ImageCoreServices.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "viewer/view/ViewPict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int FrameCount = 3;
constexpr int RecordHeader = 20; // type, dimensions, then count and lower bound of columns and rows

QTemporaryDir &workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// Frame n (from 1): a slope of 20 … 60 °C across, moved by n degrees.
FrameValues frameValues(int n)
{
    FrameValues frame = FrameValues::filled(Width, Height, 0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            frame.at(x, y) = quint16(2932 + 10 * n + (x * 400) / Width + y / 4);
    frame.typeWord = FrameRecordWriter::Integers16Type;
    return frame;
}

// A recording with its frame files beside it, as the camera's recording software writes them.
QString recordingPath()
{
    static const QString path = [] {
        RtiTrailerRecordingSpec layout;
        layout.width = Width;
        layout.height = Height;
        layout.viewLow = 20;
        layout.viewHigh = 60;
        for (int n = 1; n <= FrameCount; ++n) {
            layout.frames.push_back(frameValues(n));
            const QString name = QStringLiteral("run-%1.apd").arg(n - 1, 3, 10, QLatin1Char('0'));
            FrameRecordWriter::writeApdFile(workFolder().filePath(name), frameValues(n));
        }
        const QString p = workFolder().filePath(QStringLiteral("run.rti"));
        RtiWriter::writeFile(p, RtiWriter::buildTrailerKind(layout));
        return p;
    }();
    return path;
}

// The frame and view window with the recording open on frame 1.
struct ViewerOnRecording
{
    ViewerOnRecording()
    {
        QFile palettes(workFolder().filePath(QStringLiteral("palette.dta")));
        if (palettes.open(QIODevice::WriteOnly))
            palettes.write(PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes()));
        palettes.close();
        UseImageCore(services, state, *frame, palettes.fileName());
        state.gDefaultUnit = state.gTempUnit = QStringLiteral("C");
        state.gDefaultPalette = 10;
        state.gStartFile = recordingPath();
        frame->Show();
        QElapsedTimer waited;
        waited.start();
        while (!frame->Timer1->isActive() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        frame->Timer1->stop();
        frame->Timer1_Timer();
        QCoreApplication::processEvents();
        view = frame->viewPict();
    }

    bool ready() const { return view && state.image.gFrameCount == FrameCount; }

    ViewerState state;
    ViewerServices services;
    std::unique_ptr<MainMDI> frame = std::make_unique<MainMDI>(state, services);
    ViewPict *view = nullptr;
};

// Made on first use and gone before the application is.
std::unique_ptr<ViewerOnRecording> shownRecording;

ViewerOnRecording &viewer()
{
    if (!shownRecording)
        shownRecording = std::make_unique<ViewerOnRecording>();
    return *shownRecording;
}

void FrameStep(benchmark::State &run)
{
    ViewerOnRecording &shown = viewer();
    if (!shown.ready()) {
        run.SkipWithError("the recording did not open");
        return;
    }
    for (auto _ : run) {
        if (shown.state.image.gFrameIndex == 1)
            shown.view->SSCommand7_Click();
        else
            shown.view->SSCommand6_Click();
        QCoreApplication::processEvents(); // the window paints what the step changed
    }
}

// What a plain program does to show one frame of the recording.
void PlainDecodeAndShow(benchmark::State &run)
{
    recordingPath();
    const QString frames[] = {workFolder().filePath(QStringLiteral("run-000.apd")),
                              workFolder().filePath(QStringLiteral("run-001.apd"))};
    QLabel label;
    label.resize(2 * Width, 2 * Height);
    label.show();
    QCoreApplication::processEvents();
    QList<QRgb> colours(256);
    const PaletteRamps::Palette palette = PaletteRamps::buildPalettes()[10];
    for (int i = 0; i < 256; ++i)
        colours[i] = qRgb(palette[i] & 0xFF, (palette[i] >> 8) & 0xFF, (palette[i] >> 16) & 0xFF);
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(20.0f, 60.0f);
    std::vector<float> temps(std::size_t(Width) * Height);
    int shownFrame = 0;
    for (auto _ : run) {
        QFile file(frames[shownFrame]);
        shownFrame = 1 - shownFrame;
        if (!file.open(QIODevice::ReadOnly)) {
            run.SkipWithError("no frame file");
            return;
        }
        const QByteArray bytes = file.readAll();
        const auto *values = reinterpret_cast<const uchar *>(bytes.constData()) + RecordHeader;
        for (std::size_t k = 0; k < temps.size(); ++k)
            temps[k] = float(quint16(values[2 * k] | (values[2 * k + 1] << 8))) / 10.0f - 273.2f;
        QImage picture(Width, Height, QImage::Format_Indexed8);
        picture.setColorTable(colours);
        for (int y = 0; y < Height; ++y) {
            uchar *line = picture.scanLine(y);
            for (int x = 0; x < Width; ++x)
                line[x] = uchar(DisplayMapping::PaletteIndex(scale, temps[std::size_t(y) * Width + x]));
        }
        // Each pixel as a square of four, as the view window zooms a picture of this width.
        label.setPixmap(QPixmap::fromImage(picture.scaled(2 * Width, 2 * Height)));
        label.repaint();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(FrameStep)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainDecodeAndShow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    shownRecording.reset();
    const auto step = reporter.medianSeconds("FrameStep");
    const auto plain = reporter.medianSeconds("PlainDecodeAndShow");
    BenchGoal goal{"frame-step", step ? FormatSeconds(*step) : "-", plain ? FormatSeconds(*plain) : "-", {}, "<= 2"};
    if (step && plain && *plain > 0)
        goal.ratio = *step / *plain;
    std::printf("\nmedians of the repetitions: one step in a 320 x 240 recording, against a plain decode and show\n");
    goal.print();
    return 0;
}
