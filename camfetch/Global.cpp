/*
 * Starts the download program: sets the language offset, builds the download window's setup from
 * the state, and refuses low-colour displays before showing the window.
 */
#include "camfetch/Global.h"

#include "camfetch/CamfetchState.h"
#include "common/LangStrings.h"
#include "downloadwindow/DatePattern.h"
#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/frmDownLoad.h"
#include "platform/Dialogs.h"
#include "platform/Language.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DisplayColorCount.h"

#include <QCoreApplication>

frmDownLoad *StartProgram(CamfetchState &state)
{
    state.gLangIndex = GetLanguage();
    // An index outside 0..2 falls back to offset 0, the English strings; index 2 gives offset
    // 2000.
    state.gLangOffset = (state.gLangIndex >= 0 && state.gLangIndex <= 2) ? qint16(state.gLangIndex * 1000) : qint16(0);
    ProgramLanguage::SetOffset(state.gLangOffset);
    SettingsStore::TellIfRefused();

    DownloadWindowSetup setup;
    setup.program = DownloadProgram::Camfetch;
    // These lambdas capture state by reference, so state must outlive the window.
    setup.loadPalettes = [&state] { return LoadPaletteFile(state); };
    setup.palette = [&state](int p) { return state.gPalettes[std::size_t(p)]; };
    setup.settingsPath = DownloadIni::filePath();
    state.gDateFmt = SystemDatePattern();
    setup.datePattern = state.gDateFmt;
    auto *window = new frmDownLoad(setup);
    window->setAttribute(Qt::WA_DeleteOnClose);

    const float colours = GetDisplayColorCount();
    // A count of zero or below, taken as unknown, lets the program go on.
    if (colours > 0 && colours <= 256) {
        Dialogs::current().messageBox(
            QStringLiteral("This application requires the video adapter to be set to 65535 (16 bit) or higher colors."),
            MsgBoxButtons::Ok, MsgBoxIcon::None, window->windowTitle());
        return nullptr;
    }
    QCoreApplication::processEvents();
    window->show();
    return window;
}
