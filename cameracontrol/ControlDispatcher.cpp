/*
 * Turns one call by dispatch ID into a call of the control. Invoke looks up the method's argument
 * count, checks the count and the argument pointer, and converts the first two arguments to 16-bit
 * folder and file numbers. It then calls the method and wraps its result in a variant. Argument
 * errors return before the control is touched, and an exception from the control becomes
 * InvokeException with no result written.
 */
#include "cameracontrol/ControlDispatcher.h"

#include "cameracontrol/CVelnorCameraT5918DownloadControlCtrl.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>

namespace {

using namespace ControlDispatch;

// Expected argument count of each method; -1 for an unknown ID.
int argumentCount(std::int32_t dispId)
{
    // These counts must agree with DispId in ControlDispatch.h; any ID not listed here is refused
    // as InvokeMemberNotFound before any argument is read.
    switch (dispId) {
    case Init: case UnInit: case GetCF: case HowManyFolders: case DeleteAll: case GetLastError:
    case AboutBox:
        return 0;
    case HowManyFiles: case GetFolderName:
        return 1;
    case GetFileName: case GetFileSize:
        return 2;
    case GetFile: case DownloadFile:
        return 3;
    default:
        return -1;
    }
}

// A 16-bit argument, from a short or a long that fits.
std::int32_t toShort(const PyrelleVariant& arg, std::int16_t* value)
{
    // Both shorts and longs are taken; a long of 300 passes as 300, while a long of 40000 fails
    // the range check below with InvokeOverflow.
    if (arg.type != PyrelleShort && arg.type != PyrelleLong)
        return InvokeTypeMismatch;
    if (arg.value < std::numeric_limits<std::int16_t>::min() ||
        arg.value > std::numeric_limits<std::int16_t>::max())
        return InvokeOverflow;
    *value = static_cast<std::int16_t>(arg.value);
    return InvokeOk;
}

PyrelleVariant makeBool(bool value) { return {PyrelleBool, value ? 1 : 0, nullptr, nullptr, 0}; }
PyrelleVariant makeShort(std::int16_t value) { return {PyrelleShort, value, nullptr, nullptr, 0}; }
PyrelleVariant makeLong(std::int32_t value) { return {PyrelleLong, value, nullptr, nullptr, 0}; }
PyrelleVariant makeEmpty() { return {PyrelleEmpty, 0, nullptr, nullptr, 0}; }

// A string allocated for the caller; a null string stays null.
PyrelleVariant makeString(const std::optional<std::string>& text)
{
    // The text is copied into malloc memory so that PyrelleClearVariant, which calls free, can
    // release it; a nullopt leaves text null, the interface's null string.
    PyrelleVariant variant{PyrelleString, 0, nullptr, nullptr, 0};
    if (text) {
        variant.text = static_cast<char*>(std::malloc(text->size() + 1));
        // The bad_alloc is caught by Invoke's catch and answered as InvokeException.
        if (!variant.text)
            throw std::bad_alloc();
        std::memcpy(variant.text, text->c_str(), text->size() + 1);
    }
    return variant;
}

} // namespace

std::int32_t ControlDispatcher::Invoke(CVelnorCameraT5918DownloadControlCtrl& control, std::int32_t dispId,
                                       const PyrelleVariant* args, std::int32_t argCount,
                                       PyrelleVariant* result)
{
    const int expected = argumentCount(dispId);
    if (expected < 0)
        return InvokeMemberNotFound;
    // A nonzero count with a null args pointer counts as a wrong count, so args can be indexed
    // below; GetFileName with argCount 2 and args null gives InvokeBadParamCount.
    if (argCount != expected || (argCount > 0 && !args))
        return InvokeBadParamCount;

    std::int16_t nFolder = 0;
    std::int16_t nFile = 0;
    // The first argument is always the folder number and the second the file number; a method with
    // fewer arguments leaves them 0, and a conversion error code is returned as it is.
    if (expected >= 1)
        if (const std::int32_t bad = toShort(args[0], &nFolder))
            return bad;
    if (expected >= 2)
        if (const std::int32_t bad = toShort(args[1], &nFile))
            return bad;

    // UnInit and AboutBox give no value, so their result stays PyrelleEmpty.
    PyrelleVariant answer = makeEmpty();
    try {
        switch (dispId) {
        case Init:
            answer = makeBool(control.Init());
            break;
        case UnInit:
            control.UnInit();
            break;
        case GetCF:
            answer = makeBool(control.GetCF());
            break;
        case HowManyFolders:
            answer = makeShort(control.HowManyFolders());
            break;
        case HowManyFiles:
            answer = makeShort(control.HowManyFiles(nFolder));
            break;
        case GetFolderName:
            answer = makeString(control.GetFolderName(nFolder));
            break;
        case GetFileName:
            answer = makeString(control.GetFileName(nFolder, nFile));
            break;
        case GetFile: {
            const PyrelleVariant& target = args[2];
            // The caller's memory with its size; a bare 0 stands for no memory at all.
            const bool noMemory = (target.type == PyrelleLong || target.type == PyrelleShort) && target.value == 0;
            // Anything but a buffer or a bare zero number is refused; a short 5, for example,
            // gives InvokeTypeMismatch.
            if (target.type != PyrelleBuffer && !noMemory)
                return InvokeTypeMismatch;
            answer = makeBool(noMemory ? control.GetFile(nFolder, nFile, nullptr, 0)
                                       : control.GetFile(nFolder, nFile, target.data, target.capacity));
            break;
        }
        case DownloadFile:
            if (args[2].type != PyrelleString)
                return InvokeTypeMismatch;
            // A null text, the interface's null string, reaches the control as an empty path.
            answer = makeBool(control.DownloadFile(nFolder, nFile, args[2].text ? args[2].text : ""));
            break;
        case DeleteAll:
            answer = makeBool(control.DeleteAll());
            break;
        case GetLastError:
            answer = makeLong(control.GetLastError());
            break;
        case GetFileSize:
            answer = makeLong(control.GetFileSize(nFolder, nFile));
            break;
        case AboutBox:
            control.AboutBox();
            break;
        default:
            return InvokeMemberNotFound;
        }
    } catch (const std::exception&) {
        return InvokeException;
    }
    // Without a result pointer the answer is dropped and its string freed here; with one, the
    // string passes to the caller to release.
    if (result)
        *result = answer;
    else if (answer.text)
        std::free(answer.text);
    return InvokeOk;
}
