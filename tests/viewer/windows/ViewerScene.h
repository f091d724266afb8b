#pragma once

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/SettingsStore.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"
#include "platform/testing/WindowTestFolder.h"
#include "tools/palettes/PaletteRamps.h"
#include "tools/sitwriter/SitWriter.h"
#include "viewer/mainwindow/ImageCoreServices.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "imaging/state/ViewerState.h"
#include "viewer/view/Main.h"
#include "viewer/view/ViewPict.h"
#include "platform/widgets/PictureView.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>
#include <QTimer>

#include <memory>
#include <vector>

// Viewer in one language on the real image core, its frame shown at its starting size with a
// SIT image open whose texts run long: a scene below zero, emissivity 0.92, a camera range
// of -20.0 to 250.0.
class ViewerScene
{
public:
    explicit ViewerScene(int language)
    {
        ProgramLanguage::Use(viewerStringTable());
        SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", QString::number(language));
        ProgramLanguage::SetOffset(language * 1000);
        state.gLangIndex = short(language);
        state.gLangOffset = language * 1000;
        QFile palettes(folder.filePath(QStringLiteral("palette.dta")));
        if (palettes.open(QIODevice::WriteOnly))
            palettes.write(PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes()));
        palettes.close();
        UseImageCore(services, state, *frame, palettes.fileName());
        state.gDefaultUnit = QStringLiteral("C");
        state.gTempUnit = QStringLiteral("C");
        state.gDefaultPalette = 0;
    }

    ~ViewerScene()
    {
        kept.clear();
        ProgramLanguage::SetOffset(0);
    }

    // Shows the frame with its welcome panel, as it starts without an image.
    MainMDI &frameWithoutImage()
    {
        frame->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        return *frame;
    }

    // Shows the frame, opens the sample image the way the command line does and reads out
    // the coldest pixel, so that every panel of the status bar holds its text.
    MainMDI &frameWithImage()
    {
        state.gStartFile = writeSampleImage();
        frameWithoutImage();
        if (frame->Timer1->isActive())
            frame->Timer1_Timer();
        if (ViewPict *view = frame->viewPict())
            emit view->Picbuf1->MouseMove(0, 0, 15.0, 15.0);
        return *frame;
    }

    // The splash window after its load step, its timer stopped so that it stays.
    QWidget &splash()
    {
        auto *splash = new ::Main(state, *frame, QString());
        splash->Form_Load();
        splash->Timer1->stop();
        return keep(splash);
    }

    // A window that the scene shows now and deletes before the frame.
    QWidget &keep(QWidget *window)
    {
        kept.emplace_back(window);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return *window;
    }

    QApplication &application = testApplication();
    TemporaryConfigHome home;
    ScopedRegionalSettings regional{QStringLiteral("en_US.UTF-8")};
    ScriptedDialogs dialogs;
    // The status bar shows the open image's path.
    WindowTestFolder folder;
    ViewerState state;
    ViewerServices services;
    std::unique_ptr<MainMDI> frame = std::make_unique<MainMDI>(state, services);

private:
    QString writeSampleImage()
    {
        SitFileContents sit;
        sit.dispLevel = 5;
        sit.dispSpan = 5;
        sit.emis100 = 92;
        for (int y = 0; y < SitFileContents::Height; ++y) {
            for (int x = 0; x < SitFileContents::Width; ++x)
                sit.setTemperature(x, y, -15 + x / 16.0 + y / 24.0);
        }
        const QString path = folder.filePath(QStringLiteral("SAMPLE.SIT"));
        SitWriter::writeFile(path, sit, nullptr);
        return path;
    }

    std::vector<std::unique_ptr<QWidget>> kept;
};
