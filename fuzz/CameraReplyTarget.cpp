// What the camera sends, through the scripted transport: status and data lines split into
// fields, the parameter table's record reply, a whole card read, a file transfer and the
// text replies. The input is the camera's byte stream; "<quiet>" marks where the camera
// pauses, so that a drain after a refused reply drops what came before it.

#include "fuzz/FuzzInput.h"

#include "cameracontrol/CCameraLink.h"
#include "cameracontrol/ListingLine.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Replies the scripted camera gives while ConnectLibrary runs, one per command named in the
// comments, with every line ending in CR LF.
constexpr char greeting[] = "0\r\n"               // KYLC 0
                            "0\r\n"               // EVTS
                            "0\r\n0\r\n"          // RSTS 1
                            "0\r\n1,1,2,3.5\r\n"; // RMPA 1

// Entry points of the scripted transport library, looked up once in LLVMFuzzerInitialize and used
// for every input.
struct Script {
    void (*reset)() = nullptr;
    void (*push)(const char *, int) = nullptr;
    void (*quiet)() = nullptr;
};

Script &script()
{
    // A function-local static, so the same pointers serve all inputs once set.
    static Script functions;
    return functions;
}

void queue(const QByteArray &stream)
{
    const QByteArray mark("<quiet>");
    qsizetype from = 0;
    // The stream is split at each "<quiet>" mark: "ab<quiet>cd" pushes "ab", a pause, then "cd".
    // The tail after the last mark is pushed even when empty.
    for (qsizetype at = stream.indexOf(mark); at >= 0; at = stream.indexOf(mark, from)) {
        script().push(stream.constData() + from, int(at - from));
        script().quiet();
        from = at + mark.size();
    }
    script().push(stream.constData() + from, int(stream.size() - from));
}

void readFields(CCameraLink &link)
{
    // The loop runs from -1 to MaxFields inclusive, so both ends just outside the valid fields are
    // read along with every field between them.
    for (int i = -1; i <= CCameraLink::MaxFields; ++i) {
        link.FieldInt(i);
        link.FieldReal(i);
        link.FieldText(i);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzInput::silenceMessages();
    // A failed load aborts, since every input needs the script functions.
    void *library = ::dlopen(PYRELLE_SCRIPTED_TRANSPORT, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load the scripted transport: %s\n", ::dlerror());
        std::abort();
    }
    script().reset = reinterpret_cast<void (*)()>(::dlsym(library, "ScriptReset"));
    script().push = reinterpret_cast<void (*)(const char *, int)>(::dlsym(library, "ScriptPush"));
    script().quiet = reinterpret_cast<void (*)()>(::dlsym(library, "ScriptQuiet"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray stream = FuzzInput::bytes(data, size);
    // The same bytes are first parsed as a listing line, before any link work.
    ListingLine::parse(std::string_view(stream.constData(), std::size_t(stream.size())));

    CCameraLink link;
    // The greeting lets the connect succeed; the second reset leaves only the input's stream to
    // answer the reads that follow.
    script().reset();
    script().push(greeting, int(sizeof greeting - 1));
    if (link.ConnectLibrary(PYRELLE_SCRIPTED_TRANSPORT) != 1)
        std::abort();
    script().reset();
    queue(stream);

    link.ReadReply(3, -1, 0, 0, 1);
    readFields(link);
    link.ReadReply(5, -1, 0, 0, 0);
    readFields(link);
    link.ReadParameterRows(1);
    readFields(link);
    link.ReadCardDirectory();
    std::int32_t folders = 0;
    link.GetFolderCount(&folders);
    // A negative folder count becomes an empty vector.
    std::vector<FolderRecord> records(std::size_t(std::max(folders, 0)));
    link.CopyFolderList(records.data(), folders);
    CameraDate date{};
    // The file reads and the close run only when the open returns 0.
    if (link.FileOpen("CF:\\IMG0001.SIT", &date) == 0) {
        std::string buffer(3000, '\0');
        link.FileRead(buffer.data(), std::int32_t(buffer.size()), nullptr);
        link.FileReadTo(1000, [](const char *, std::int32_t) { return true; }, nullptr);
        link.FileClose();
    }
    char version[64];
    link.ReadVersion(version, sizeof version);
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    link.ReadTime(&a, &b, &c, &d, &e, &f);
    link.ReadStatus();
    return 0;
}
