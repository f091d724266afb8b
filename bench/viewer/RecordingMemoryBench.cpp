// Opening a long recording as the viewer does (the recording read, frame 1 rendered),
// against the recording's size on disk: the peak memory the open adds to the process, and
// its time. A recording of 1000 frames of 320 × 240 (154 MB) by default; frames are read
// from the file when shown, so the peak stays far below the file's size.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "imaging/imagefiles/RtiFileReader.h"
#include "imaging/imagefiles/RtiFrameLoader.h"

#include "tools/imagewriters/RtiWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int FrameCount = 1000;
// What the open may take whatever the recording's length: the frame index, one frame, its
// rendering and the allocator's slack.
constexpr double AllowanceBytes = 32.0 * 1024 * 1024;

// Frames are written one at a time, so that making the file does not hold it in memory.
QString recordingPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("LONG.RTI"));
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

bool openAsTheViewerDoes(const QString &path)
{
    const RtiReadResult read = RtiFileReader::readFile(path);
    if (!read.ok || read.recording.frameCount != FrameCount)
        return false;
    const RtiFrameLoad first = RtiFrameLoader::loadStoredFrame(path, read.recording, 1);
    benchmark::DoNotOptimize(first.rendered.rows.data());
    return first.ok;
}

void OpenLongRecording(benchmark::State &state)
{
    const QString path = recordingPath();
    for (auto _ : state) {
        if (!openAsTheViewerDoes(path)) {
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

// The peak resident memory that one open adds, measured in a child of its own so that
// nothing earlier in this process counts: its high-water mark after the open against its
// resident size before it. Negative when the open failed.
double peakGrowthOfOneOpen(const QString &path)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const double before = statusBytes("VmRSS");
        double growth = -1;
        if (openAsTheViewerDoes(path))
            growth = statusBytes("VmHWM") - before;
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
    const QString path = recordingPath();
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 5, false);
    const double fileBytes = double(QFile(path).size());
    double peak = -1;
    for (int run = 0; run < 3; ++run) // the largest of three, to be fair to the goal
        peak = std::max(peak, peakGrowthOfOneOpen(path));
    BenchGoal goal{"recording-memory", peak >= 0 ? "peak " + megabytes(peak) : "-", "file " + megabytes(fileBytes), {},
                   "<= 1.2, with " + megabytes(AllowanceBytes) + " allowed besides"};
    if (peak >= 0 && fileBytes > 0)
        goal.ratio = std::max(0.0, peak - AllowanceBytes) / fileBytes;
    std::printf("\npeak memory that opening a recording of %d frames of %d x %d adds, against its size on disk\n",
                FrameCount, Width, Height);
    if (const auto open = reporter.medianSeconds("OpenLongRecording"))
        std::printf("median time to open it: %s\n", FormatSeconds(*open).c_str());
    goal.print();
    return 0;
}
