// Stepping through a 320 × 240 recording in the view window, one frame after the other, against
// the least a plain Qt program does to show the same frame: its frame file read, each raw value
// mapped through a table of all 65,536 values to its palette colour (as open-map's reference
// maps), and as much of the picture as the view window shows, drawn at twice its size (as the
// view window shows a picture of this width), when the window next paints. Goal: a step costs
// at most twice the plain decode-and-show. Medians of repetitions run interleaved in random
// order.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "bench/viewer/ViewerOnImage.h"

#include "imaging/display/DisplayMapping.h"
#include "imaging/state/ViewerState.h"
#include "tools/imagewriters/FrameRecordWriter.h"
#include "tools/imagewriters/RtiWriter.h"
#include "tools/palettes/PaletteRamps.h"
#include "viewer/mainwindow/MainMDI.h"
#include "platform/widgets/PictureView.h"
#include "viewer/view/ViewPict.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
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
        viewer.open();
        view = viewer.frame->viewPict();
    }

    bool ready() const { return view && viewer.state.image.gFrameCount == FrameCount; }

    ViewerOnImage viewer{workFolder().path(), recordingPath()};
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
        if (shown.viewer.state.image.gFrameIndex == 1)
            shown.view->SSCommand7_Click();
        else
            shown.view->SSCommand6_Click();
        QCoreApplication::processEvents(); // the window paints what the step changed
    }
}

// The part of the doubled frame that the view window shows: its picture's area without the
// scroll bars it shows.
QSize shownArea()
{
    const PictureView *picture = viewer().view->Picbuf1;
    QSize area = picture->size();
    for (const QScrollBar *bar : picture->findChildren<QScrollBar *>()) {
        if (bar->isHidden())
            continue;
        if (bar->orientation() == Qt::Horizontal)
            area.rheight() -= bar->height();
        else
            area.rwidth() -= bar->width();
    }
    return area;
}

// A plain window as large as that part, showing a picture at twice its size from its corner,
// scaled as it is drawn over the whole window, so that nothing beneath it is painted first.
class DoubledPicture : public QWidget
{
public:
    explicit DoubledPicture(QSize area)
    {
        resize(area.boundedTo(QSize(2 * Width, 2 * Height)));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QImage picture{Width, Height, QImage::Format_RGB32};
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(QRect(0, 0, 2 * Width, 2 * Height), picture);
        ++paints;
    }
};

// The colour of every raw value over the shown range, made once, before the timing.
std::vector<QRgb> colourOfEveryValue()
{
    const PaletteRamps::Palette palette = PaletteRamps::buildPalettes()[10];
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(20.0f, 60.0f);
    std::vector<QRgb> colours(65536);
    for (std::size_t raw = 0; raw < colours.size(); ++raw) {
        const float celsius = float(double(raw) / 10.0 - 273.2);
        const quint32 colour = palette[std::size_t(DisplayMapping::PaletteIndex(scale, celsius))];
        colours[raw] = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
    return colours;
}

// The least a plain program does to show one frame of the recording: the frame file read, its
// raw values looked up as colours into the shown picture, and the window painted once by the
// event loop.
void PlainDecodeAndShow(benchmark::State &run)
{
    if (!viewer().ready()) {
        run.SkipWithError("the recording did not open");
        return;
    }
    const QString frames[] = {workFolder().filePath(QStringLiteral("run-000.apd")),
                              workFolder().filePath(QStringLiteral("run-001.apd"))};
    DoubledPicture window(shownArea());
    window.show();
    QCoreApplication::processEvents();
    const std::vector<QRgb> colours = colourOfEveryValue();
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
        for (int y = 0; y < Height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(window.picture.scanLine(y));
            const uchar *row = values + 2 * std::size_t(y) * Width;
            for (int x = 0; x < Width; ++x)
                line[x] = colours[std::size_t(row[2 * x] | (row[2 * x + 1] << 8))];
        }
        const int paints = window.paints;
        window.update();
        QCoreApplication::processEvents();
        if (window.paints == paints) {
            run.SkipWithError("the window was not painted");
            return;
        }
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
