/*
 * Reads the palette file into the process state, telling the user once when it fails.
 */
#include "camfetch/CamfetchState.h"

#include "common/LangStrings.h"
#include "common/SuiteFiles.h"
#include "imaging/display/PaletteFile.h"
#include "platform/AppFolders.h"
#include "platform/Dialogs.h"

#include <optional>
#include <utility>

bool LoadPaletteFile(CamfetchState &state, const QString &path)
{
    // An empty path means the palette file shipped with the program.
    const QString file = path.isEmpty() ? AppFolders::shippedDataFile(QLatin1String(SuiteFiles::CamfetchPalettes.name)) : path;
    QString error;
    const std::optional<PaletteFile::Palettes> palettes = PaletteFile::read(file, SuiteFiles::CamfetchPalettes, &error);
    if (!palettes) {
        // std::exchange sets the flag and returns its old value, so only the first failure in the
        // process shows the message.
        if (!std::exchange(state.gPaletteFileTold, true))
            Dialogs::current().messageBox(
                GetLangString(760, QStringLiteral("The palette file palette.dta cannot be read (%1). Images are "
                                                  "downloaded without BMP or JPEG pictures."))
                    .arg(error),
                MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
        return false;
    }
    // Copying starts only after the whole file was read, so a failure leaves earlier palettes
    // untouched.
    for (int p = 0; p < PaletteFile::PaletteCount; ++p)
        state.gPalettes[p] = (*palettes)[p];
    return true;
}
