#pragma once

#include <QString>
#include <QStringList>

#include <span>

class PaletteList;
class PictureBuffer;
struct ViewerState;

// The names of palettes 0..18, in table order; 18 "ISOTHERM" is never listed.
const QStringList &PaletteNames();

// Sets the names and the ISOTHERM number, refills the palette list and reads palettes
// 0..17 from the file at path (palette.dta shipped beside the programs when path is
// empty), copying palette 0 into 18. A missing or broken file keeps the last good table
// (a grey ramp in every palette the first time). Answers the message to show, once per
// run of failed loads; empty when there is nothing to say.
QString LoadPalettes(ViewerState &state, PaletteList *list, const QString &path = {});

// Reverses palette p of the table in place (Black Hot / White Hot); a second reversal
// gives it back. A p outside the table changes nothing.
void ReversePalette(ViewerState &state, int p);
// Whether palette p of the table runs the other way round from palette.dta.
bool IsPaletteReversed(const ViewerState &state, int p);

// Refills the list with palettes 0..17 (item data = palette number), keeping the selected
// position (0 when there was none). Selecting raises the list's click handler.
void FillPaletteCombo(const ViewerState &state, PaletteList &list);

// Loads 256 colour values into the picture's palette; a shorter array leaves the palette
// as it was.
void ApplyPalette(PictureBuffer &picture, std::span<const quint32> palette);
