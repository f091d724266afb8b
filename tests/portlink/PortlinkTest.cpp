// The transport library through its C functions, over a pseudo-terminal the test holds.

#include "PortlinkLibrary.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// A pseudo-terminal whose master side plays the camera.
struct FakeCamera {
    FakeCamera()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        device = ptsname(master);
        slave = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        termios tio{};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
    }
    ~FakeCamera()
    {
        hangUp();
    }
    void say(const std::string& bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    // Waits until what the camera said has reached the line, where a reader finds it.
    void waitUntilOnTheLine() const
    {
        pollfd line{slave, POLLIN, 0};
        while (::poll(&line, 1, -1) < 0 && errno == EINTR) {
        }
    }
    void hangUp()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
        master = slave = -1;
    }
    int master = -1;
    int slave = -1;
    std::string device;
};

class PortlinkTest : public ::testing::Test {
protected:
    // Longer than any test runs: a read or write ends by the camera's bytes or its hang-up,
    // never because a loaded machine held the camera back. A test that waits a time-out out
    // opens the line again with a short one.
    static constexpr int PatientTimeOutMs = 600000;
    static constexpr int ShortTimeOutMs = 200;

    void SetUp() override
    {
        ::setenv("PORTLINK_DEVICE", camera.device.c_str(), 1);
        openWithTimeOut(PatientTimeOutMs);
    }
    void TearDown() override
    {
        link.deleteHandle(&handle);
        ::unsetenv("PORTLINK_DEVICE");
        ::unsetenv("PORTLINK_TIMEOUT_MS");
    }

    void openWithTimeOut(int milliseconds)
    {
        if (handle != 0)
            link.deleteHandle(&handle);
        ::setenv("PORTLINK_TIMEOUT_MS", std::to_string(milliseconds).c_str(), 1);
        ASSERT_EQ(link.newHandle(&handle), 1);
        ASSERT_EQ(link.open(handle), 0);
    }

    FakeCamera camera;
    PortlinkLibrary link;
    int handle = 0;
};

long long millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST_F(PortlinkTest, ATerminalOpensWithoutARefusal)
{
    EXPECT_EQ(link.isOpen(handle), 1);
    char device[256] = {};
    int systemError = -1;
    EXPECT_EQ(link.openRefusal(handle, device, sizeof device, &systemError), 0);
    EXPECT_EQ(std::string(device), camera.device);
    EXPECT_EQ(systemError, 0);
}

TEST_F(PortlinkTest, LinesAndBlocksArriveAsSent)
{
    camera.say("0\r\n0,1,12\r\nabcdef");
    char line[64];
    int count = 0;
    ASSERT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 1);
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(count)), "0\r\n");
    ASSERT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 1);
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(count)), "0,1,12\r\n");
    char block[6];
    ASSERT_EQ(link.read(handle, block, 6, &count, 0), 1);
    EXPECT_EQ(std::string(block, 6), "abcdef");
}

// A block followed by a line, with no command written in between (a write would clear what
// is left): the block takes exactly its bytes, from what was received with the line before it
// and from the line itself, and the next line is read from its first byte. The block comes
// at once with the line after it, or in two parts with a pause between them.
TEST_F(PortlinkTest, BlockInPartsThenALineArriveAsSent)
{
    const std::string block = "first part|" + std::string(5000, 'b') + "|second part";
    struct Case {
        const char* name;
        std::size_t firstPart; // bytes of the block sent with the line before it
    };
    for (const Case& c : {Case{"whole", block.size()}, Case{"two parts", 11}, Case{"line only", 0}}) {
        SCOPED_TRACE(c.name);
        camera.say("0,1,5023\r\n" + block.substr(0, c.firstPart));
        char line[64];
        int count = 0;
        ASSERT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 1);
        EXPECT_EQ(std::string(line, static_cast<std::size_t>(count)), "0,1,5023\r\n");
        std::thread rest([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a pause in the camera's talk
            camera.say(block.substr(c.firstPart) + "0\r\n");
        });
        std::string received(block.size(), '\0');
        const int complete = link.read(handle, received.data(), static_cast<int>(received.size()), &count, 0);
        rest.join();
        ASSERT_EQ(complete, 1);
        EXPECT_EQ(count, static_cast<int>(block.size()));
        EXPECT_EQ(received, block);
        ASSERT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 1);
        EXPECT_EQ(std::string(line, static_cast<std::size_t>(count)), "0\r\n");
    }
}

TEST_F(PortlinkTest, LineLongerThanTheBufferIsDrainedAndRefused)
{
    camera.say(std::string(200, 'A') + "\r\n" + "7\r\n");
    char line[64];
    int count = -1;
    EXPECT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 0);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 1);
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(count)), "7\r\n");
}

// A silent camera: the read waits the time-out out, however long the machine takes beside it.
TEST_F(PortlinkTest, SilenceEndsInATimeOut)
{
    openWithTimeOut(ShortTimeOutMs);
    const auto start = std::chrono::steady_clock::now();
    char line[64];
    int count = 0;
    EXPECT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 0);
    camera.say("12");
    char block[8];
    EXPECT_EQ(link.read(handle, block, 8, &count, 0), 0);
    EXPECT_EQ(count, 2);
    EXPECT_GE(millisecondsSince(start), 2 * ShortTimeOutMs);
}

// The line's time-out is longer than the test may run: only the hang-up can end the read.
TEST_F(PortlinkTest, HangUpFailsAtOnce)
{
    camera.hangUp();
    char block[8];
    int count = 0;
    EXPECT_EQ(link.read(handle, block, 8, &count, 0), 0);
}

TEST_F(PortlinkTest, WriteDiscardsALateReplyToTheLastCommand)
{
    camera.say("late\r\n");
    camera.waitUntilOnTheLine();
    int count = 0;
    ASSERT_EQ(link.write(handle, "RUNS\r\n", 6, &count, 0), 1);
    EXPECT_EQ(count, 6);
    char sent[16] = {};
    ASSERT_EQ(::read(camera.master, sent, 6), 6);
    EXPECT_EQ(std::string(sent), "RUNS\r\n");
    camera.say("0\r\n");
    char line[64];
    ASSERT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 1);
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(count)), "0\r\n");
}

// More than the line holds at once waits for the camera to read, and a camera that never
// reads ends the write within the time-out.
TEST_F(PortlinkTest, WriteWaitsForAFullLineOnlyUntilTheTimeOut)
{
    const std::string bytes(1 << 20, 'x');
    std::size_t taken = 0;
    std::thread reader([&] {
        char chunk[65536];
        while (taken < bytes.size()) {
            const ssize_t got = ::read(camera.master, chunk, sizeof chunk);
            if (got <= 0)
                break;
            taken += static_cast<std::size_t>(got);
        }
    });
    int count = 0;
    EXPECT_EQ(link.write(handle, bytes.data(), static_cast<int>(bytes.size()), &count, 0), 1);
    reader.join();
    EXPECT_EQ(count, static_cast<int>(bytes.size()));
    EXPECT_EQ(taken, bytes.size());

    openWithTimeOut(ShortTimeOutMs);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.write(handle, bytes.data(), static_cast<int>(bytes.size()), &count, 0), 0);
    EXPECT_GT(count, 0);
    EXPECT_LT(count, static_cast<int>(bytes.size()));
    EXPECT_GE(millisecondsSince(start), ShortTimeOutMs);
}

// What the camera still sends after a refused reply is dropped until the line is quiet;
// the next line is read from its first byte. The camera pauses between its bursts; the quiet
// moment asked for is far longer than a pause, however late a loaded machine wakes the camera.
TEST_F(PortlinkTest, DrainDropsWhatArrivesUntilTheLineIsQuiet)
{
    const auto drain = reinterpret_cast<Transport::DrainFn>(::dlsym(link.library, "Drain"));
    ASSERT_NE(drain, nullptr);
    std::thread camera([this] {
        for (int burst = 0; burst < 4; ++burst) {
            this->camera.say(std::string(1000, 'x'));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
    int discarded = 0;
    EXPECT_EQ(drain(handle, 2000, &discarded), 1);
    camera.join();
    EXPECT_EQ(discarded, 4000);
    this->camera.say("0\r\n");
    char line[64];
    int count = 0;
    ASSERT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 1);
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(count)), "0\r\n");
}

// While it waits on the camera the library runs the host's hook again and again, so that a
// host on one thread keeps its windows answering: here the hook is what makes the camera
// answer, so each read succeeds only when the hook ran during its wait. A line and a block.
TEST_F(PortlinkTest, AWaitRunsTheHostsHookUntilTheCameraAnswers)
{
    const auto setWaitHook = link.function<Transport::SetWaitHookFn>("SetWaitHook");
    ASSERT_NE(setWaitHook, nullptr);
    struct Waiting {
        FakeCamera* camera;
        std::string answer;
        int calls = 0;
    } waiting{&camera, {}};
    const Transport::WaitHook hook = [](void* context) {
        auto& wait = *static_cast<Waiting*>(context);
        if (wait.calls++ == 0)
            wait.camera->say(wait.answer);
    };
    ASSERT_EQ(setWaitHook(handle, hook, &waiting), 1);
    EXPECT_EQ(setWaitHook(handle + 1000, hook, &waiting), 0);

    waiting = {&camera, "0,1,6\r\n"};
    char line[64];
    int count = 0;
    ASSERT_EQ(link.readLine(handle, line, "\r\n", 2, &count, sizeof line), 1);
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(count)), "0,1,6\r\n");
    EXPECT_GE(waiting.calls, 1);

    waiting = {&camera, "abcdef"};
    char block[6];
    ASSERT_EQ(link.read(handle, block, 6, &count, 0), 1);
    EXPECT_EQ(std::string(block, 6), "abcdef");
    EXPECT_GE(waiting.calls, 1);
}

// A host that never deletes its handle: the device still open at process exit closes and
// logs without touching a log that is already gone.
TEST(PortlinkExit, DeviceLeftOpenAtExitEndsCleanly)
{
    FakeCamera camera;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("PORTLINK_DEVICE", camera.device.c_str(), 1);
        PortlinkLibrary link;
        int handle = 0;
        if (link.newHandle(&handle) != 1 || link.open(handle) != 0)
            ::_exit(3);
        std::exit(0); // runs the library's static destructors, the handle still open
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PortlinkDevice, MissingDeviceDoesNotOpen)
{
    ::setenv("PORTLINK_DEVICE", "/nonexistent/ttyACM9", 1);
    PortlinkLibrary link;
    int handle = 0;
    ASSERT_EQ(link.newHandle(&handle), 1);
    EXPECT_LT(link.open(handle), 0);
    EXPECT_EQ(link.isOpen(handle), 0);
    link.deleteHandle(&handle);
    EXPECT_EQ(handle, 0);
    ::unsetenv("PORTLINK_DEVICE");
}

TEST(PortlinkDevice, ConfigFileNamesTheDeviceUnlessTheVariableDoes)
{
    FakeCamera camera;
    const auto home = std::filesystem::temp_directory_path() / ("portlink-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "pyrelle");
    std::ofstream(home / "pyrelle" / "portlink.conf") << "# camera\ndevice = " << camera.device << "\ntimeout_ms = 100\n";
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    ::unsetenv("PORTLINK_DEVICE");

    PortlinkLibrary link;
    int handle = 0;
    ASSERT_EQ(link.newHandle(&handle), 1);
    EXPECT_EQ(link.open(handle), 0);
    link.deleteHandle(&handle);

    ::setenv("PORTLINK_DEVICE", "/nonexistent/ttyACM9", 1);
    ASSERT_EQ(link.newHandle(&handle), 1);
    EXPECT_LT(link.open(handle), 0);
    link.deleteHandle(&handle);

    // A log that cannot go where it is asked to goes to the config folder.
    EXPECT_EQ(link.saveLog("/nonexistent/folder/Portlink.log"), 1);
    EXPECT_TRUE(std::filesystem::exists(home / "pyrelle" / "Portlink.log"));

    ::unsetenv("PORTLINK_DEVICE");
    if (previous)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(home);
}
