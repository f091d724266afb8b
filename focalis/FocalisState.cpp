/*
 * Copies the read table into the state even when reading failed, and turns a refusal into a
 * message for the user in the interface language.
 */
#include "focalis/FocalisState.h"

#include "common/LangStrings.h"
#include "focalis/LensTable.h"

QString LoadLensInfo(FocalisState &state, const QString &path)
{
    QString refusal;
    // The current default is passed in, so it survives a file that gives no default number.
    const LensTable table = LensTable::read(path, state.gDefaultLens, &refusal);
    state.gLensInfo = table.lenses;
    state.gLensCount = table.lensCount;
    state.gDefaultLens = table.defaultLens;
    if (refusal.isEmpty())
        return {};
    return GetLangString(184, QStringLiteral("The lens table %1 was not read (%2). The program goes on without its "
                                             "lenses; a lens can still be typed in."))
        .arg(path, refusal);
}
