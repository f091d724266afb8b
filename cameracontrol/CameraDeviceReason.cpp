/*
 * Maps a DeviceRefusal number, with the system's error number for a system refusal, to a worded
 * reason: a platform text, the system's own text, or empty.
 */
#include "cameracontrol/CameraDeviceReason.h"

#include "common/DeviceRefusal.h"
#include "common/PlatformMessage.h"
#include "platform/FileFacts.h"

#include <cerrno>

namespace CameraDeviceReason {

QString worded(int refusal, int systemError)
{
    // A number outside DeviceRefusal matches no case and falls through to the empty result.
    switch (DeviceRefusal(refusal)) {
    case DeviceRefusal::Missing:
        return PlatformText(PlatformMessage::CameraDeviceMissing);
    case DeviceRefusal::RegularFile:
        return PlatformText(PlatformMessage::CameraDeviceIsRegularFile);
    case DeviceRefusal::Pipe:
        return PlatformText(PlatformMessage::CameraDeviceIsPipe);
    case DeviceRefusal::Folder:
        return PlatformText(PlatformMessage::CameraDeviceIsFolder);
    case DeviceRefusal::Socket:
        return PlatformText(PlatformMessage::CameraDeviceIsSocket);
    case DeviceRefusal::NotATerminal:
        return PlatformText(PlatformMessage::CameraDeviceNotATerminal);
    case DeviceRefusal::LinkLoop:
        return FileFacts::systemReason(ELOOP);
    case DeviceRefusal::SystemError:
        // Without an error number above zero, a system refusal yields empty.
        return systemError > 0 ? FileFacts::systemReason(systemError) : QString();
    case DeviceRefusal::None:
        break;
    }
    return {};
}

} // namespace CameraDeviceReason
