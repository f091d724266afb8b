/*
 * Makes, at a given path, files whose type or contents a reader must not trust, and gives each
 * kind a description and a name. make converts the path into the file system's encoding and
 * dispatches on the kind. Links, the FIFO, the socket and the folder come from system calls, while
 * every regular kind goes through writeSparse, which writes a head, leaves a hole and writes a
 * tail. describe and name look the kind up in one table.
 */
#include "platform/testing/HostileFiles.h"

#include <QFile>

#include <cstring>
#include <random>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace HostileFiles {
namespace {

// A link to a device of the system's kind. Run as root, a writer that wrongly follows the
// link and renames a file over what it finds would replace the system's own device; the link
// leads to a twin of that device beside it instead ("<name>.device"), and the case is not made
// where no twin can be.
bool linkToDevice(const QByteArray &name, const char *device)
{
    // Without root no device can be made, so the link goes to the system's device itself.
    if (::geteuid() != 0)
        return ::symlink(device, name.constData()) == 0;
    struct stat system {};
    if (::stat(device, &system) != 0 || !S_ISCHR(system.st_mode))
        return false;
    const QByteArray twin = name + ".device";
    // The twin gets the system device's device numbers, so it reads as that device does.
    if (::mknod(twin.constData(), S_IFCHR | 0666, system.st_rdev) != 0)
        return false;
    // Only the twin's own name is used, so the link resolves within its own folder.
    const QByteArray target = twin.mid(twin.lastIndexOf('/') + 1);
    return ::symlink(target.constData(), name.constData()) == 0;
}

QByteArray randomBytes(int count)
{
    // A fixed seed gives the same bytes in every run.
    std::mt19937 generator(20240229);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator() & 0xFF);
    return bytes;
}

// A link to name, taken from the link's own folder.
bool linkBeside(const QByteArray &link, const QByteArray &name)
{
    return ::symlink(name.constData(), link.constData()) == 0;
}

QByteArray ownName(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Lines of settings as a Windows editor saves them in "Unicode": UTF-16, little-endian, after
// its byte-order mark.
QByteArray utf16Text()
{
    const QString text = QStringLiteral("[VELNOR]\r\nSOFTWARE\\Language=1\r\n");
    // FF FE opens little-endian UTF-16; each unit then goes low byte first, so "[" becomes 5B 00.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    return bytes;
}

bool makeSocket(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero, which the zeroed address already supplies.
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0)
        return false;
    const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(descriptor); // the socket's file stays
    return bound;
}

} // namespace

bool make(Kind kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::DeviceLink:
        return linkToDevice(name, "/dev/zero");
    case Kind::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Kind::Socket:
        return makeSocket(name);
    case Kind::Folder:
        return ::mkdir(name.constData(), 0700) == 0;
    case Kind::HugeWithoutLineEnd:
        // Head "x", a hole, then "y" as the last of 2,200,000,000 bytes, taking almost no disk.
        return writeSparse(path, "x", 2200LL * 1000 * 1000, "y");
    case Kind::RandomDeviceLink:
        return linkToDevice(name, "/dev/urandom");
    case Kind::LinkLoop: {
        // name points at name.loop and name.loop back at name, so resolving either never ends.
        const QByteArray other = name + ".loop";
        return ::symlink(other.constData(), name.constData()) == 0 && ::symlink(name.constData(), other.constData()) == 0;
    }
    case Kind::Empty:
        // Head and length are 0 and the tail is empty, so writeSparse returns just after
        // truncating.
        return writeSparse(path, {}, 0, {});
    case Kind::RandomBytes:
        return writeSparse(path, randomBytes(4000), 4000, {});
    case Kind::DanglingLink:
        // A relative target, resolved beside the link, that make never creates.
        return linkBeside(name, ownName(name) + ".elsewhere");
    case Kind::LinkIntoMissingFolder:
        return linkBeside(name, ownName(name) + ".nowhere/" + ownName(name));
    case Kind::Unreadable:
        // Permissions become owner write only, so an ordinary reader cannot open it.
        return writeSparse(path, "Language=1\r\n", 12, {}) && ::chmod(name.constData(), S_IWUSR) == 0;
    case Kind::Utf16Text: {
        const QByteArray text = utf16Text();
        return writeSparse(path, text, text.size(), {});
    }
    }
    // Reached only by a value outside the listed kinds.
    return false;
}

namespace {

struct KindWords
{
    Kind kind;
    const char *description;
    const char *name;
};

constexpr KindWords kindWords[] = {
    {Kind::DeviceLink, "link to /dev/zero", "DeviceLink"},
    {Kind::Fifo, "FIFO", "Fifo"},
    {Kind::Socket, "socket", "Socket"},
    {Kind::Folder, "folder", "Folder"},
    {Kind::HugeWithoutLineEnd, "2.2 GB without a line end", "HugeWithoutLineEnd"},
    {Kind::RandomDeviceLink, "link to /dev/urandom", "RandomDeviceLink"},
    {Kind::LinkLoop, "link loop", "LinkLoop"},
    {Kind::Empty, "empty file", "Empty"},
    {Kind::RandomBytes, "random bytes", "RandomBytes"},
    {Kind::DanglingLink, "link to nothing", "DanglingLink"},
    {Kind::LinkIntoMissingFolder, "link into a missing folder", "LinkIntoMissingFolder"},
    {Kind::Unreadable, "file without read permission", "Unreadable"},
    {Kind::Utf16Text, "UTF-16 text", "Utf16Text"},
};

// A kind missing from the table gets the first entry's words.
const KindWords &wordsOf(Kind kind)
{
    for (const KindWords &words : kindWords) {
        if (words.kind == kind)
            return words;
    }
    return kindWords[0];
}

} // namespace

const char *describe(Kind kind)
{
    return wordsOf(kind).description;
}

const char *name(Kind kind)
{
    return wordsOf(kind).name;
}

bool isRegular(Kind kind)
{
    return kind == Kind::HugeWithoutLineEnd || kind == Kind::Empty || kind == Kind::RandomBytes
        || kind == Kind::Unreadable || kind == Kind::Utf16Text;
}

bool isDanglingLink(Kind kind)
{
    return kind == Kind::DanglingLink || kind == Kind::LinkIntoMissingFolder;
}

bool writeSparse(const QString &path, const QByteArray &head, qint64 length, const QByteArray &tail)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(head) != head.size())
        return false;
    // No hole or tail is needed: the head alone is the whole file.
    if (length == head.size() && tail.isEmpty())
        return true;
    // Resizing extends the file with a hole up to where the tail starts; for HugeWithoutLineEnd
    // that is 2,199,999,999, after the one-byte head.
    if (!file.resize(length - tail.size()) || !file.seek(length - tail.size()))
        return false;
    // The size check catches a tail write that left the file at another length.
    return file.write(tail) == tail.size() && file.size() == length;
}

} // namespace HostileFiles
