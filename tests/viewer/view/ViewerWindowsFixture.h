#pragma once

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "imaging/state/ViewerState.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "viewer/view/ViewPict.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A fresh Viewer state with the frame window, fake services that record what the windows
// ask of the image core, scripted dialogs and a config home of its own.
class ViewerWindowsFixture : public ::testing::Test
{
protected:
    ViewerWindowsFixture()
    {
        ProgramLanguage::Use(viewerStringTable());
        ProgramLanguage::SetOffset(0);
        services.openCurrentImage = [this] {
            openedPaths.append(state.image.gImagePath);
            state.gLoading = false;
            state.gBusy = false;
        };
        services.loadPalettes = [this] {
            ++paletteLoads;
            QStringList names;
            for (int i = 0; i < 18; ++i)
                names.append(QStringLiteral("Palette %1").arg(i));
            return names;
        };
        services.applyPalette = [this](int p) { appliedPalettes.append(p); };
        services.endProgram = [this](int code) { endCodes.append(code); };
    }

    ~ViewerWindowsFixture() override { ProgramLanguage::SetOffset(0); }

    // Shows the frame and runs its first activation as the splash's timer would.
    void showFrame()
    {
        frame->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        ASSERT_NE(frame->viewPict(), nullptr);
    }

    QApplication &application = testApplication();
    TemporaryConfigHome home;
    ScriptedDialogs dialogs;
    ViewerState state;
    ViewerServices services;
    std::unique_ptr<MainMDI> frame = std::make_unique<MainMDI>(state, services);
    QStringList openedPaths;
    QList<int> appliedPalettes;
    QList<int> endCodes;
    int paletteLoads = 0;
};
