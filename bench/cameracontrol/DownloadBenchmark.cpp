// Downloading a card of a hundred SIT-sized files through the control and the camera
// simulator, against a raw copy of the same bytes through the same pseudo-terminal (the
// simulator's own "XDMP" sends every file back to back). The repetitions of the two run
// interleaved in random order, so that both meet the same load on the machine. Prints the
// medians and the download's share of the raw copy's speed.
//
// Why the raw copy is the least for the same result: every byte of the card must cross the
// same line, and each file must land whole on disk as the download writes it (a partial file
// flushed and renamed into place); the raw copy asks for the whole card with one command and
// so spends nothing on the protocol's turns per file (its name, its size, its request).

#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"

#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/LocalFileWriter.h"
#include "cameracontrol/TransportFunctions.h"
#include "cameracontrol/host/DispatchHost.h"
#include "tools/camsim/CardFolderWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int cardFiles = 100;
const std::string buildDir = PYRELLE_BUILD_DIR;

// The card, the simulator serving it and the target folder, made once for both benchmarks.
class BenchCard {
public:
    static BenchCard& instance()
    {
        static BenchCard card;
        return card;
    }

    bool ready() const { return !m_device.empty(); }
    const std::string& device() const { return m_device; }
    std::string target() const { return m_root.filePath(QStringLiteral("target")).toStdString(); }

    ~BenchCard()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

private:
    BenchCard()
    {
        const std::string card = m_root.filePath(QStringLiteral("card")).toStdString();
        QDir().mkpath(QString::fromStdString(card));
        QDir().mkpath(QString::fromStdString(target()));
        for (int i = 0; i < cardFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/IMG%04d.SIT", i + 1);
            CardFolderWriter::writeFile(card + name, CardFolderWriter::SitFileSize, static_cast<std::uint32_t>(i + 1));
        }
        startSimulator(card);
    }

    void startSimulator(const std::string& card)
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string program = buildDir + "/bin/camsim";
        std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--card"),
                                const_cast<char*>(card.c_str()), nullptr};
        const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) {
            m_pid = -1;
            ::close(pipeFds[0]);
            return;
        }
        std::string line;
        char c = 0;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(pipeFds[0]);
        m_device = line;
        ::setenv("PORTLINK_DEVICE", m_device.c_str(), 1);
    }

    QTemporaryDir m_root;
    pid_t m_pid = -1;
    std::string m_device;
};

void BM_ControlDownload(benchmark::State& state)
{
    BenchCard& card = BenchCard::instance();
    QString error;
    const auto host = DispatchHost::createFromLibrary(
        QString::fromStdString(buildDir + "/bin/" + ControlIdentity::LibraryFileName),
        QLatin1String(ControlIdentity::ProgId), &error);
    if (!card.ready() || !host || !host->invoke(ControlDispatch::Init).toBool() ||
        !host->invoke(ControlDispatch::GetCF).toBool()) {
        state.SkipWithError("no simulated camera");
        return;
    }
    const int files = host->invoke(ControlDispatch::HowManyFiles, {0}).toInt();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < files; ++i) {
            const QString name = host->invoke(ControlDispatch::GetFileName, {0, i}).toString();
            const QString local = QString::fromStdString(card.target()) + QLatin1Char('/') + name;
            if (!host->invoke(ControlDispatch::DownloadFile, {0, i, local}).toBool()) {
                state.SkipWithError("download failed");
                return;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * files * CardFolderWriter::SitFileSize);
    host->invoke(ControlDispatch::UnInit);
}

// The transport alone: one command, then every byte of the card written to the same kind
// of local files in the same safe way (a partial file flushed and renamed into place),
// without the per-file protocol.
void BM_RawCopy(benchmark::State& state)
{
    BenchCard& card = BenchCard::instance();
    void* library = ::dlopen((buildDir + "/bin/Portlink.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!card.ready() || !library) {
        state.SkipWithError("no transport");
        return;
    }
    const auto newHandle = reinterpret_cast<Transport::NewFn>(::dlsym(library, "New"));
    const auto open = reinterpret_cast<Transport::OpenFn>(::dlsym(library, "Open"));
    const auto write = reinterpret_cast<Transport::WriteFn>(::dlsym(library, "Write"));
    const auto readLine = reinterpret_cast<Transport::ReadforDelimiterFn>(::dlsym(library, "ReadforDelimiter"));
    const auto read = reinterpret_cast<Transport::ReadFn>(::dlsym(library, "Read"));
    const auto deleteHandle = reinterpret_cast<Transport::DeleteFn>(::dlsym(library, "Delete"));
    int handle = 0;
    if (!newHandle(&handle) || open(handle) < 0) {
        state.SkipWithError("device did not open");
        return;
    }
    std::vector<char> data(static_cast<std::size_t>(CardFolderWriter::SitFileSize));
    char line[64];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int count = 0;
        write(handle, "XDMP\r\n", 6, &count, 0);
        if (!readLine(handle, line, "\r\n", 2, &count, sizeof line) ||
            !readLine(handle, line, "\r\n", 2, &count, sizeof line)) {
            state.SkipWithError("no reply");
            break;
        }
        for (int i = 0; i < cardFiles; ++i) {
            if (!read(handle, data.data(), static_cast<int>(data.size()), &count, 0)) {
                state.SkipWithError("short copy");
                break;
            }
            LocalFileWriter out(card.target() + "/raw" + std::to_string(i));
            if (!out.begin() || !out.write(data.data(), static_cast<long>(data.size())) ||
                out.commit() != LocalFileWriter::Committed) {
                state.SkipWithError("local write failed");
                break;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * cardFiles * CardFolderWriter::SitFileSize);
    deleteHandle(&handle);
    ::dlclose(library);
}

// One pass over the card per repetition, so that the two interleave finely and meet the
// same load on the machine.
BENCHMARK(BM_ControlDownload)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_RawCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 25, true);
    const auto control = reporter.medianSeconds("BM_ControlDownload");
    const auto raw = reporter.medianSeconds("BM_RawCopy");
    const double megabytes = cardFiles * static_cast<double>(CardFolderWriter::SitFileSize) / 1e6;
    const auto speed = [&](const std::optional<double>& seconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f MB/s", seconds && *seconds > 0 ? megabytes / *seconds : 0.0);
        return std::string(text);
    };
    std::printf("\nmedians of the repetitions: a card of %d files of %lld bytes, downloaded and copied raw\n", cardFiles,
                static_cast<long long>(CardFolderWriter::SitFileSize));
    BenchGoal goal{"download", speed(control), speed(raw), {}, ">= 0.9"};
    if (control && raw && *control > 0)
        goal.ratio = *raw / *control;
    goal.print();
    return 0;
}
