#pragma once

// What the camera link needs of the program that hosts the control: a message box for the
// missing transport library and the wait cursor while a camera command runs. The control
// itself knows no windows; the host supplies these through the dispatch interface.
class CameraHost {
public:
    virtual ~CameraHost() = default;
    virtual void showMessage(const char* title, const char* text) = 0;
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
};

// A host that shows nothing; used when the program supplies no services.
class SilentCameraHost final : public CameraHost {
public:
    void showMessage(const char*, const char*) override {}
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
};
