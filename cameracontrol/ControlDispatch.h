#pragma once

// The binary interface between the download control's shared library and the programs that
// host it. A host finds the library through the control's registration, creates the control
// by its ProgID and calls it only by dispatch ID, with variant arguments and results. The
// interface is plain C so that host and control need share nothing else.

#include <cstdint>

extern "C" {

enum PyrelleVariantType : std::int32_t {
    PyrelleEmpty = 0,
    PyrelleBool = 1,   // value: 1 true, 0 false
    PyrelleShort = 2,  // value: a 16-bit number
    PyrelleLong = 3,   // value: a 32-bit number
    PyrelleString = 4, // text: NUL-terminated UTF-8; null stands for a null string
    PyrelleBuffer = 5, // data and capacity: memory of the caller
};

struct PyrelleVariant {
    std::int32_t type;
    std::int32_t value;
    char* text;
    void* data;
    std::int64_t capacity;
};

// What the control asks of its host. Any function may be null.
struct PyrelleHostServices {
    std::int32_t size; // sizeof(PyrelleHostServices)
    void* context;
    void (*showMessage)(void* context, const char* title, const char* text);
    void (*beginWaitCursor)(void* context);
    void (*endWaitCursor)(void* context);
    // A card entry that the card read leaves out, so that it cannot be downloaded: the
    // listed folder, the entry's name as the camera sent it and why, as texts.
    void (*entryLeftOut)(void* context, const char* folder, const char* name, const char* why);
    // A downloaded file that could not be written on the computer: the local path and the
    // system's reason, as texts.
    void (*localWriteFailed)(void* context, const char* path, const char* why);
    // A downloaded file that is in place under its name, but whose folder the system did not
    // confirm on disk: the local path and the system's reason, as texts.
    void (*localWriteNotConfirmed)(void* context, const char* path, const char* why);
    // The wording of one of the platform's messages (the number of a PlatformMessage) in the
    // host program's language, UTF-8 with its %1, %2 … markers; null for a number the host
    // does not know. Valid until the next call. The control words the reasons it passes on
    // (a library or a file refused) and its own messages with it.
    const char* (*platformWording)(void* context, std::int32_t message);
    // The camera's device that did not open when the control connected: its path and why, in
    // the host's language (worded through platformWording), as texts.
    void (*deviceNotOpened)(void* context, const char* device, const char* why);
    // Called every few milliseconds while the control waits on the camera, so that the host's
    // windows keep answering. The control is in the middle of a call: a call made from here
    // is refused (InvokeBusy).
    void (*whileWaiting)(void* context);
};

typedef struct PyrelleControl PyrelleControl;

// Null when the library does not serve that ProgID.
typedef PyrelleControl* (*PyrelleCreateControlFn)(const char* progId, const PyrelleHostServices* host);
typedef void (*PyrelleReleaseControlFn)(PyrelleControl* control);
// Answers one of the ControlDispatch::Invoke* codes; a string result is the caller's to
// release with PyrelleClearVariant.
typedef std::int32_t (*PyrelleInvokeFn)(PyrelleControl* control, std::int32_t dispId,
                                        const PyrelleVariant* args, std::int32_t argCount,
                                        PyrelleVariant* result);
typedef void (*PyrelleClearVariantFn)(PyrelleVariant* variant);
// Records (or removes) the control's ProgID and library path in the settings store;
// 0 on success, ControlDispatch::NothingToUnregister from a removal that found no record.
typedef std::int32_t (*PyrelleRegisterFn)(void);
// Why the last registration or removal failed, in UTF-8; after a success, why the system
// could not confirm the settings store on disk, or "". The text stays valid until the next of
// them.
typedef const char* (*PyrelleRegistrationErrorFn)(void);
}

namespace ControlDispatch {

inline constexpr char CreateSymbol[] = "PyrelleCreateControl";
inline constexpr char ReleaseSymbol[] = "PyrelleReleaseControl";
inline constexpr char InvokeSymbol[] = "PyrelleInvoke";
inline constexpr char ClearVariantSymbol[] = "PyrelleClearVariant";
inline constexpr char RegisterSymbol[] = "DllRegisterServer";
inline constexpr char UnregisterSymbol[] = "DllUnregisterServer";
inline constexpr char RegistrationErrorSymbol[] = "PyrelleRegistrationError";
// What DllUnregisterServer answers when the store held no registration of the control.
inline constexpr std::int32_t NothingToUnregister = 2;

// Dispatch IDs of the control's methods.
enum DispId : std::int32_t {
    Init = 1,
    UnInit = 2,
    GetCF = 3,
    HowManyFolders = 4,
    HowManyFiles = 5,
    GetFolderName = 6,
    GetFileName = 7,
    GetFile = 8,
    DownloadFile = 9,
    DeleteAll = 10,
    GetLastError = 11,
    GetFileSize = 12,
    AboutBox = -552,
};

// Results of an invoke.
enum InvokeResult : std::int32_t {
    InvokeOk = 0,
    InvokeMemberNotFound = -1,
    InvokeBadParamCount = -2,
    InvokeTypeMismatch = -3,
    InvokeOverflow = -4,
    InvokeException = -5,
    InvokeNoControl = -6,
    // A call made while another call of the same control is under way (from the host's
    // whileWaiting): the control does one thing at a time.
    InvokeBusy = -7,
};

} // namespace ControlDispatch
