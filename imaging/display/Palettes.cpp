/*
 * Keeps the palette table in ViewerState. LoadPalettes sets the 19 names, refills the list and
 * fills palettes 0..17 from palette.dta, with 18 a copy of 0. ReversePalette flips one table and
 * marks it in gPalettesReversed, which a good load clears.
 */
#include "imaging/display/Palettes.h"

#include "common/LangStrings.h"
#include "imaging/display/PaletteFile.h"
#include "imaging/display/PaletteList.h"
#include "imaging/state/ViewerState.h"

#include "platform/AppFolders.h"
#include "platform/PictureBuffer.h"

#include <algorithm>

const QStringList &PaletteNames()
{
    static const QStringList names = {
        QStringLiteral("GRAY SCALE"), QStringLiteral("NIMBREX"),    QStringLiteral("SHINE"),
        QStringLiteral("RAIN6482"),   QStringLiteral("RAIN"),       QStringLiteral("PRISM2"),
        QStringLiteral("SATURN"),     QStringLiteral("BRIGHTNESS"), QStringLiteral("FINE"),
        QStringLiteral("HOT METAL"),  QStringLiteral("HOT IRON"),   QStringLiteral("HOT IRON 2"),
        QStringLiteral("FIRE"),       QStringLiteral("RAINBOW"),    QStringLiteral("GREYRAI2"),
        QStringLiteral("GREYRAI3"),   QStringLiteral("GREYRAI4"),   QStringLiteral("MEDICAL1"),
        QStringLiteral("ISOTHERM"),
    };
    return names;
}

namespace {

void fillWithGreyRamps(ViewerState &state)
{
    for (auto &palette : state.gPalettes) {
        for (int e = 0; e < 256; ++e)
            palette[e] = quint32(e) | quint32(e) << 8 | quint32(e) << 16;
    }
}

} // namespace

QString LoadPalettes(ViewerState &state, PaletteList *list, const QString &path)
{
    state.gPaletteNames = PaletteNames();
    state.gIsothermIndex = 18;
    // The list is refilled before the file is read, so a failing read still leaves the names
    // listed.
    if (list)
        FillPaletteCombo(state, *list);

    const QString file = path.isEmpty() ? AppFolders::shippedDataFile(QLatin1String(SuiteFiles::Palettes.name)) : path;
    QString error;
    const std::optional<PaletteFile::Palettes> palettes = PaletteFile::read(file, SuiteFiles::Palettes, &error);
    if (!palettes) {
        // Grey ramps are drawn only before any good load; after one, the last table stays.
        if (!state.gPalettesLoaded)
            fillWithGreyRamps(state);
        // gPaletteFileFailed keeps the message to the first of a run of failures; a good load
        // clears it.
        const bool alreadySaid = state.gPaletteFileFailed;
        state.gPaletteFileFailed = true;
        if (alreadySaid)
            return {};
        return GetLangString(958, QStringLiteral("The palette file palette.dta cannot be read (%1). %2"))
            .arg(error, state.gPalettesLoaded ? GetLangString(959, QStringLiteral("The palettes keep their last colours."))
                                              : GetLangString(960, QStringLiteral("Every palette shows grey levels.")));
    }
    for (int p = 0; p < PaletteFile::PaletteCount; ++p)
        state.gPalettes[p] = (*palettes)[p];
    state.gPalettes[state.gIsothermIndex] = state.gPalettes[0];
    // The fresh table runs as in the file, so every reversal mark is cleared.
    state.gPalettesReversed.fill(false);
    state.gPalettesLoaded = true;
    state.gPaletteFileFailed = false;
    return {};
}

void ReversePalette(ViewerState &state, int p)
{
    if (p < 0 || p >= int(state.gPalettes.size()))
        return;
    auto &palette = state.gPalettes[std::size_t(p)];
    std::reverse(palette.begin(), palette.end());
    // The mark is toggled, so a second reversal restores both the colours and the mark.
    state.gPalettesReversed[std::size_t(p)] = !state.gPalettesReversed[std::size_t(p)];
}

bool IsPaletteReversed(const ViewerState &state, int p)
{
    return p >= 0 && p < int(state.gPalettesReversed.size()) && state.gPalettesReversed[std::size_t(p)];
}

void FillPaletteCombo(const ViewerState &state, PaletteList &list)
{
    // An index of −1 (nothing selected) becomes 0, so the first palette is chosen after the
    // refill.
    const int selected = std::max(0, list.currentIndex());
    list.clear();
    // The loop stops at 18, so ISOTHERM is never listed, or earlier when fewer names are set.
    for (int i = 0; i < PaletteFile::PaletteCount && i < state.gPaletteNames.size(); ++i)
        list.addItem(state.gPaletteNames[i], i);
    list.setCurrentIndex(selected);
}

void ApplyPalette(PictureBuffer &picture, std::span<const quint32> palette)
{
    // Only the first PaletteSize values are passed; the tail of a longer span is ignored.
    if (palette.size() >= std::size_t(PictureBuffer::PaletteSize))
        picture.CreatePalette(palette.first(PictureBuffer::PaletteSize));
}
