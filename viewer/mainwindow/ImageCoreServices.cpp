/*
 * Fills a ViewerServices with three callbacks, bound to the shared state and the main frame: open
 * the current image, load palettes and apply a palette. Failures are reported in an exclamation
 * message box, and an empty message shows nothing.
 */
#include "viewer/mainwindow/ImageCoreServices.h"

#include "imaging/display/Palettes.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/OpenImage.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"

#include <algorithm>

namespace {

// Only the first 18 palette names are handed back; mid returns fewer when the list is shorter.
constexpr int ListedPalettes = 18;

void tellUser(const QString &message)
{
    if (!message.isEmpty())
        Dialogs::current().messageBox(message, MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
}

void openCurrentImage(ViewerState &state, MainMDI &frame, SitAttachmentLoader *attachments)
{
    const OpenOutcome outcome = OpenCurrentImage(state, frame.imageView(), attachments);
    // A message is shown only when the open failed and the message has text.
    if (!outcome.opened)
        tellUser(outcome.message);
}

QStringList loadPalettes(ViewerState &state, const QString &paletteFile)
{
    tellUser(LoadPalettes(state, nullptr, paletteFile));
    return state.gPaletteNames.mid(0, ListedPalettes);
}

// The chosen palette becomes the current one and colours the picture and both bars.
void applyPalette(ViewerState &state, ImageView &view, int p)
{
    // An index outside the loaded palettes is ignored, and the picture keeps its colours.
    if (p < 0 || p >= int(state.gPalettes.size()))
        return;
    state.gPalette = state.gPalettes[std::size_t(p)];
    ApplyPalette(view.picture(), state.gPalette);
    ApplyPalette(view.horizontalColourBar(), state.gPalette);
    ApplyPalette(view.verticalColourBar(), state.gPalette);
    view.updateHorizontalColourBar();
}

} // namespace

void UseImageCore(ViewerServices &services, ViewerState &state, MainMDI &frame, const QString &paletteFile,
                  SitAttachmentLoader *attachments)
{
    // The callbacks hold references to state and frame, so both must outlive services. paletteFile
    // is copied into its callback.
    services.openCurrentImage = [&state, &frame, attachments] { openCurrentImage(state, frame, attachments); };
    services.loadPalettes = [&state, paletteFile] { return loadPalettes(state, paletteFile); };
    services.applyPalette = [&state, &frame](int p) { applyPalette(state, frame.imageView(), p); };
}
