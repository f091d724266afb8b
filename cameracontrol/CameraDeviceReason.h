#pragma once

#include <QString>

// Why the transport library did not open the camera's device (a DeviceRefusal number and,
// for a refusal of the system's, its error number), in the host program's language.
namespace CameraDeviceReason {

// Empty for DeviceRefusal::None and for a number this control does not know.
QString worded(int refusal, int systemError);

} // namespace CameraDeviceReason
