#include "focalis/FocalisState.h"

#include "focalis/LensTable.h"

void LoadLensInfo(FocalisState &state, const QString &path)
{
    const LensTable table = LensTable::read(path, state.gDefaultLens);
    state.gLensInfo = table.lenses;
    state.gLensCount = table.lensCount;
    state.gDefaultLens = table.defaultLens;
}
