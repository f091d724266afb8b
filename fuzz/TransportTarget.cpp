// The transport library's reading of what arrives on the camera's line: status and data
// lines into small and large buffers, raw blocks, the drain and the collected remainder,
// over a pseudo-terminal that plays the camera. The handle is never deleted, as by a host
// that ends without UnInit: the library's teardown at exit runs under the sanitizers too.

#include "portlink/Portlink.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int cameraSide = -1;
int handle = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir config; // no portlink.conf of the user's
    cameraSide = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (cameraSide < 0 || grantpt(cameraSide) != 0 || unlockpt(cameraSide) != 0)
        std::abort();
    setenv("XDG_CONFIG_HOME", qPrintable(config.path()), 1);
    setenv("PORTLINK_DEVICE", ptsname(cameraSide), 1);
    setenv("PORTLINK_TIMEOUT_MS", "2", 1);
    if (New(&handle) != 1 || Open(handle) != 0) {
        std::fprintf(stderr, "the transport did not open %s\n", ptsname(cameraSide));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    int count = 0;
    Drain(handle, 1, &count); // nothing of the last input is left
    // The terminal holds a few kilobytes; what does not fit is not sent.
    const ssize_t written = write(cameraSide, data, std::min<std::size_t>(size, 2048));
    (void)written;

    char line[64];
    for (int i = 0; i < 4 && ReadforDelimiter(handle, line, "\r\n", 2, &count, sizeof line); ++i) {
    }
    static char block[4096];
    ReadforDelimiter(handle, block, "\r\n", 2, &count, sizeof block);
    Read(handle, block, 16, &count, 0);
    GetBuffer(handle, &count);
    Drain(handle, 1, &count);
    return 0;
}
