// Stepping through a 320 × 240 recording in the view window with the step buttons, against the
// least a plain Qt program does to show the same frame. A step is what a user waits for after
// a click: the button pressed and released through the window, as the pointer does, until the
// view has painted the new frame. Goal: a step costs at most twice the plain decode-and-show.
// Medians of repetitions run interleaved in random order.
//
// Why the plain side is the least that shows the same frame: the frame is not in memory (the
// viewer reads each frame from its file when it is shown), so its file is read; each raw
// value takes its colour with one load from a table of all 65,536 values, made before the
// timing (no arithmetic is cheaper per value); the colour goes straight into its block of two
// by two pixels of a picture already at the doubled size the view window shows, and only of
// the part that window shows; and the window paints that picture once, unscaled, so that no
// scaling is left to Qt's drawing (which costs several times the writing of the blocks).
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

// A recording with its frame files beside it, as the camera's recording software writes them:
// each frame file is named after the recording less its extension, "-", the frame number less
// one as three digits, ".APD" in capitals, so the viewer finds it under the very name it looks
// for first (a frame spelt otherwise is found too, by a listing of the folder at each step).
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
            const QString name = QStringLiteral("run-%1.APD").arg(n - 1, 3, 10, QLatin1Char('0'));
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

// A plain window as large as that part, showing the doubled frame from its corner: a picture
// of the window's size, drawn unscaled over the whole window, so that nothing beneath it is
// painted first.
class DoubledPicture : public QWidget
{
public:
    explicit DoubledPicture(QSize area)
    {
        resize(area.boundedTo(QSize(2 * Width, 2 * Height)));
        picture = QImage(size(), QImage::Format_RGB32);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QImage picture;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(QPoint(0, 0), picture);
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

// The colours of one row of raw values written as blocks of two by two pixels into lines
// top and bottom of the doubled picture, width pixels each.
void writeDoubledRow(const uchar *values, const std::vector<QRgb> &colours, QRgb *top, QRgb *bottom, int width)
{
    const int whole = width / 2;
    for (int x = 0; x < whole; ++x) {
        const QRgb colour = colours[std::size_t(values[2 * x] | (values[2 * x + 1] << 8))];
        top[2 * x] = top[2 * x + 1] = bottom[2 * x] = bottom[2 * x + 1] = colour;
    }
    if (width % 2)
        top[width - 1] = bottom[width - 1] = colours[std::size_t(values[2 * whole] | (values[2 * whole + 1] << 8))];
}

// The least a plain program does to show one frame of the recording: the frame file read, the
// raw values the window shows looked up as colours straight into the doubled picture, and the
// window painted once by the event loop (--toggle-collect='*decodeAndShow*').
[[gnu::noinline]] bool decodeAndShow(DoubledPicture &window, const QString &frame, const std::vector<QRgb> &colours)
{
    QFile file(frame);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < RecordHeader + 2 * Width * Height)
        return false;
    const auto *values = reinterpret_cast<const uchar *>(bytes.constData()) + RecordHeader;
    QImage &picture = window.picture;
    for (int y = 0; 2 * y < picture.height(); ++y) {
        auto *top = reinterpret_cast<QRgb *>(picture.scanLine(2 * y));
        auto *bottom = 2 * y + 1 < picture.height() ? reinterpret_cast<QRgb *>(picture.scanLine(2 * y + 1)) : top;
        writeDoubledRow(values + 2 * std::size_t(y) * Width, colours, top, bottom, picture.width());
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
    const QString frames[] = {workFolder().filePath(QStringLiteral("run-000.APD")),
                              workFolder().filePath(QStringLiteral("run-001.APD"))};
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
