// Stepping through a 320 × 240 recording in the view window with the step buttons, against the
// least a plain Qt program does to show the same frame: its frame file read, each raw value
// mapped through a table of all 65,536 values to its palette colour (as open-map's reference
// maps), and as much of the picture as the view window shows, drawn at twice its size (as the
// view window shows a picture of this width), when the window next paints. A step is what a
// user waits for after a click: the button pressed and released through the window, as the
// pointer does, until the view has painted the new frame. Goal: a step costs at most twice
// the plain decode-and-show. Medians of repetitions run interleaved in random order.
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
#include "platform/widgets/ThreeDButton.h"
#include "viewer/view/ViewPict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int FrameCount = 8;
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

// Counts the paint events a widget has handled.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The frame and view window with the recording open on frame 1.
struct ViewerOnRecording
{
    ViewerOnRecording()
    {
        viewer.open();
        view = viewer.frame->viewPict();
        if (view)
            painted = std::make_unique<PaintCounter>(view->Picbuf1);
    }

    bool ready() const { return view && viewer.state.image.gFrameCount == FrameCount; }

    // Forward with ">" to the last frame, then back with "<" to the first, and so on, as a
    // user steps through a recording and back: the pointer stays on one button for a while.
    ThreeDButton *nextStepButton()
    {
        const int frame = viewer.state.image.gFrameIndex;
        if (frame >= FrameCount)
            forward = false;
        else if (frame <= 1)
            forward = true;
        return forward ? view->SSCommand7 : view->SSCommand6;
    }

    ViewerOnImage viewer{workFolder().path(), recordingPath()};
    ViewPict *view = nullptr;
    std::unique_ptr<PaintCounter> painted;
    bool forward = true;
};

// Made on first use and gone before the application is.
std::unique_ptr<ViewerOnRecording> shownRecording;

ViewerOnRecording &viewer()
{
    if (!shownRecording)
        shownRecording = std::make_unique<ViewerOnRecording>();
    return *shownRecording;
}

// Runs the events until the widget's paint count passes paints; false when it has not
// within a generous bound.
bool paintedSince(const PaintCounter &counter, int paints)
{
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == paints) {
        if (waited.hasExpired(10000))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// One click on a step button, its press and release delivered through the window as the
// window system delivers the pointer's, until the view has painted what the step changed.
// Kept out of line, as the plain side is, so that an instruction count can take each alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*clickStep*').
[[gnu::noinline]] bool clickStep(ViewerOnRecording &shown)
{
    ThreeDButton *button = shown.nextStepButton();
    QWindow *window = button->window()->windowHandle();
    const QPoint at = button->mapTo(button->window(), button->rect().center());
    const int paints = shown.painted->paints;
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    return paintedSince(*shown.painted, paints);
}

void FrameStep(benchmark::State &run)
{
    ViewerOnRecording &shown = viewer();
    if (!shown.ready()) {
        run.SkipWithError("the recording did not open");
        return;
    }
    for (auto _ : run) {
        const int frame = shown.viewer.state.image.gFrameIndex;
        if (!clickStep(shown) || shown.viewer.state.image.gFrameIndex == frame) {
            run.SkipWithError("the click did not step to a new frame and paint it");
            return;
        }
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
// event loop (--toggle-collect='*decodeAndShow*').
[[gnu::noinline]] bool decodeAndShow(DoubledPicture &window, const QString &frame, const std::vector<QRgb> &colours)
{
    QFile file(frame);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < RecordHeader + 2 * Width * Height)
        return false;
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
    return window.paints != paints;
}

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
        if (!decodeAndShow(window, frames[shownFrame], colours)) {
            run.SkipWithError("the frame was not read or the window not painted");
            return;
        }
        shownFrame = 1 - shownFrame;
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
    std::printf("\nmedians of the repetitions: one click on a step button in a 320 x 240 recording until the view has "
                "painted, against a plain decode and show\n");
    goal.print();
    return 0;
}
