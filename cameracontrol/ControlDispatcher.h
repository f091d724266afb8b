#pragma once

#include "cameracontrol/ControlDispatch.h"

class CVelnorCameraT5918DownloadControlCtrl;

// The control's dispatch map: calls one method by its dispatch ID with variant arguments,
// converting and checking each argument, and puts the method's result into a variant.
class ControlDispatcher {
public:
    static std::int32_t Invoke(CVelnorCameraT5918DownloadControlCtrl& control, std::int32_t dispId,
                               const PyrelleVariant* args, std::int32_t argCount,
                               PyrelleVariant* result);
};
