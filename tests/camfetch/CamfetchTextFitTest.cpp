/*
 * Registers four text-fit checks under "CamfetchTextFit": the listed download window and the
 * overwrite question, each for Camfetch and for Viewer. Registration runs while the static
 * registered is initialised. Each check builds its scene type, and ViewerCamfetchScene differs
 * only in passing the Viewer program.
 */
#include "platform/testing/WindowTextFit.h"
#include "tests/camfetch/CamfetchScene.h"

using WindowTextFit::windowOf;

namespace {

struct ViewerCamfetchScene : CamfetchScene
{
    explicit ViewerCamfetchScene(int language) : CamfetchScene(language, DownloadProgram::Viewer) {}
};

// The download window and the overwrite dialog, of Camfetch and of Viewer.
const bool registered = WindowTextFit::RegisterTests(
    "CamfetchTextFit",
    {
        windowOf<CamfetchScene>("frmDownLoad", [](CamfetchScene &s) -> QWidget & { return s.listedWindow(); }),
        windowOf<CamfetchScene>("frmOverWrite", [](CamfetchScene &s) -> QWidget & { return s.overwriteQuestion(); }),
        windowOf<ViewerCamfetchScene>("ViewerfrmDownLoad", [](CamfetchScene &s) -> QWidget & { return s.listedWindow(); }),
        windowOf<ViewerCamfetchScene>("ViewerfrmOverWrite", [](CamfetchScene &s) -> QWidget & { return s.overwriteQuestion(); }),
    });

} // namespace
