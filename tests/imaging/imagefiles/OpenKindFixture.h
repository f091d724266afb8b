#pragma once

#include "imaging/imagefiles/OpenImage.h"
#include "imaging/state/ViewerState.h"

#include "FakeImageView.h"

#include "tools/palettes/PaletteRamps.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Opens files of every kind through the open road into a fresh state and a recording view.
struct OpenKindFixture : testing::Test
{
    QTemporaryDir dir;
    ViewerState state;
    FakeImageView view;

    OpenKindFixture()
    {
        const PaletteRamps::PaletteSet palettes = PaletteRamps::buildPalettes();
        for (int p = 0; p < 18; ++p)
            state.gPalettes[std::size_t(p)] = palettes[std::size_t(p)];
        state.gPaletteNames = QStringList(19, QStringLiteral("P"));
        view.list.current = 0;
    }

    OpenOutcome open(const QString &path)
    {
        state.image.gImagePath = path;
        state.image.gImageName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        state.gOpenBusy = state.gLoading = state.gBusy = true;
        return OpenCurrentImage(state, view);
    }

    float temp(int x, int y) const { return state.image.temp(x, y); }

    // The range mode went green and the toggle mapped the image, ending red.
    bool mappedThroughToggle() const
    {
        const auto &history = view.colourHistory;
        return history.size() >= 2 && history[history.size() - 2] == DisplayView::RangeModeGreen
               && view.colour == DisplayView::RangeModeRed;
    }
};
