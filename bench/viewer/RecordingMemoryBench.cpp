// Opening a long recording through the viewer's own open (the frame started with the file
// on its command line: the recording read, frame 1 rendered and shown), against the
// recording's size on disk: the peak memory the open adds to the process, and its time. A
// recording of 1000 frames of 320 × 240 (154 MB) by default; frames are read from the file
// when shown, so the peak stays far below the file's size.
//
// The reference is no plain program's floor but the memory of the plainest way to show a
// recording, holding it whole: its size. The least a plain program needs is one frame's
// values and its picture, whatever the length of the recording; the goal, a tenth of the
// file, holds the open to that kind, one whose peak does not grow with the recording.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "bench/viewer/ViewerOnImage.h"
#include "imaging/imagefiles/RtiTrailer.h"

#include "tools/imagewriters/RtiWriter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int FrameCount = 1000;

QTemporaryDir &workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// Frames are written one at a time, so that making the file does not hold it in memory.
QString recordingPath()
{
    static const QString path = [] {
        const QString p = workFolder().filePath(QStringLiteral("LONG.RTI"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        for (int n = 0; n < FrameCount; ++n) {
            FrameValues frame = FrameValues::filled(Width, Height, quint16(2900 + n % 300));
            frame.at(n % Width, 0) = 3500;
            file.write(FrameRecordWriter::build(frame));
        }
        RtiTrailerRecordingSpec trailer;
        trailer.version = 2.2f;
        trailer.width = Width;
        trailer.height = Height;
        trailer.frameCount = FrameCount;
        file.write(RtiWriter::buildTrailerKind(trailer).right(RtiTrailer::Size));
        return p;
    }();
    return path;
}

bool opened(const ViewerOnImage &viewer)
{
    return viewer.state.image.gFrameCount == FrameCount && viewer.frame->viewPict() != nullptr;
}

// The frame with the recording's open due, made on first use and gone before the application is.
std::unique_ptr<ViewerOnImage> startedViewer;

void OpenLongRecording(benchmark::State &state)
{
    if (!startedViewer)
        startedViewer = std::make_unique<ViewerOnImage>(workFolder().path(), recordingPath());
    for (auto _ : state) {
        startedViewer->open();
        if (!opened(*startedViewer)) {
            state.SkipWithError("the recording did not open");
            break;
        }
    }
}
BENCHMARK(OpenLongRecording)->Unit(benchmark::kMillisecond);

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
double statusBytes(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) * 1024.0;
    }
    return 0;
}

// Starts the peak resident size (VmHWM) afresh at the present resident size.
bool restartPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return bool(clearRefs);
}

// In a child process of its own, so that nothing earlier counts: the viewer started with the
// recording to open, then its peak resident size through the open against its resident size
// before it. Negative when the open failed. The peak starts afresh before the open where the
// kernel allows it; elsewhere it includes the viewer's start, which only makes it larger.
double peakGrowthOfOneOpen(int argc, char **argv)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QApplication application(argc, argv);
        ViewerOnImage viewer(workFolder().path(), recordingPath());
        double growth = -1;
        if (viewer.due()) {
            restartPeak();
            const double before = statusBytes("VmRSS");
            viewer.open();
            if (opened(viewer))
                growth = statusBytes("VmHWM") - before;
        }
        const bool sent = ::write(channel[1], &growth, sizeof growth) == sizeof growth;
        _exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    double growth = -1;
    if (child < 0 || ::read(channel[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(channel[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return growth;
}

std::string megabytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const QString path = recordingPath();
    const double fileBytes = double(QFile(path).size());
    // The children are forked before this process starts Qt or its threads.
    double peak = -1;
    for (int run = 0; run < 3; ++run) // the largest of three
        peak = std::max(peak, peakGrowthOfOneOpen(argc, argv));
    QApplication application(argc, argv);
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 5, false);
    startedViewer.reset();
    BenchGoal goal{"recording-memory", peak >= 0 ? "peak " + megabytes(peak) : "-", "file " + megabytes(fileBytes), {},
                   "<= 0.1"};
    if (peak >= 0 && fileBytes > 0)
        goal.ratio = peak / fileBytes;
    std::printf("\npeak memory that opening a recording of %d frames of %d x %d in the viewer adds, against its size "
                "on disk\n",
                FrameCount, Width, Height);
    if (const auto open = reporter.medianSeconds("OpenLongRecording"))
        std::printf("median time to open it: %s\n", FormatSeconds(*open).c_str());
    goal.print();
    return 0;
}
