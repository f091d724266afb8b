#pragma once

#include <string_view>

// What the camera link needs of the program that hosts the control: a message box for the
// missing transport library and the wait cursor while a camera command runs. The control
// itself knows no windows; the host supplies these through the dispatch interface.
class CameraHost {
public:
    virtual ~CameraHost() = default;
    virtual void showMessage(const char* title, const char* text) = 0;
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
    // A card entry the card read leaves out; the host may tell its user that it was not listed.
    virtual void entryLeftOut(std::string_view /*folder*/, std::string_view /*name*/, std::string_view /*why*/) {}
    // A download whose local file could not be written, with the system's reason, so that the
    // host can tell its user why ("No space left on device").
    virtual void localWriteFailed(std::string_view /*path*/, std::string_view /*why*/) {}
    // A download in place under its name whose folder the system did not confirm on disk, with
    // the system's reason: the file is there, but may not survive a power cut.
    virtual void localWriteNotConfirmed(std::string_view /*path*/, std::string_view /*why*/) {}
    // The camera's device that did not open at connection, with why in the host's language (a
    // regular file, a FIFO, no such device …), so that the host can tell its user which device
    // and why.
    virtual void deviceNotOpened(std::string_view /*device*/, std::string_view /*why*/) {}
    // Called every few milliseconds while the link waits on the camera, so that the host's
    // windows keep answering (the host lets its events through). The control is in the
    // middle of a call: the host must not call it from here.
    virtual void whileWaiting() {}
};

// A host that shows nothing; used when the program supplies no services.
class SilentCameraHost final : public CameraHost {
public:
    void showMessage(const char*, const char*) override {}
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
};
