/*
 * Builds the download window of Camfetch or Viewer against a simulated camera. The constructor
 * selects a string table and language offset, writes three sample SIT files onto a card folder,
 * and registers the camera control. It then starts the simulator on that card and writes a
 * Download.ini pointing at the test folder. listedWindow and overwriteQuestion create windows that
 * keep takes over, shows and holds until the scene ends. The destructor drops those windows and
 * then restores Camfetch's table at offset 0.
 */
#pragma once

#include "SimulatorProcess.h"

#include "camfetch/CamfetchState.h"
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/frmDownLoad.h"
#include "downloadwindow/frmOverWrite.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/WindowTestFolder.h"
#include "platform/testing/TestApplication.h"
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The download window of Camfetch or of Viewer in one language, connected to the simulated
// camera with a card of three folders, every option panel shown.
class CamfetchScene
{
public:
    explicit CamfetchScene(int language, DownloadProgram program = DownloadProgram::Camfetch)
        : m_program(program)
    {
        ProgramLanguage::Use(program == DownloadProgram::Camfetch ? camfetchStringTable() : viewerStringTable());
        // Each language's strings sit 1000 entries apart, so language 2 reads from offset 2000.
        ProgramLanguage::SetOffset(language * 1000);
        const QString card = m_root.filePath(QStringLiteral("card"));
        // One image sits at the card's root and two sit in subfolders, so the listing covers both
        // levels.
        for (const char *relative : {"IMG0001.SIT", "DIR1/IMG0002.SIT", "FOLDER2/IMG0003.SIT"}) {
            const QString path = card + QLatin1Char('/') + QLatin1String(relative);
            // The parent folder must exist before the file is written.
            QDir().mkpath(QFileInfo(path).path());
            SitWriter::writeFile(path, sampleScene());
        }
        const QString bin = SimulatorProcess::binaryDir() + QStringLiteral("/bin/");
        // The control library is registered before any window loads it; the exit code is not
        // checked.
        QProcess::execute(bin + QStringLiteral("regcontrol"), {bin + QStringLiteral("VelnorCameraT5918DownloadControl.so")});
        m_simulator = std::make_unique<SimulatorProcess>(card);
        // Every setting line starts as " 1 ", and only the lines below are given other values.
        QStringList lines(DownloadIni::LineCount, QStringLiteral(" 1 "));
        // The target folder ends in a slash and is the scene's own folder.
        lines[DownloadIni::TargetFolder] = m_root.path() + QLatin1Char('/');
        lines[DownloadIni::PaletteIndex] = QStringLiteral(" 11 ");
        lines[DownloadIni::JpegQuality] = QStringLiteral("95");
        lines[DownloadIni::ScaleOption] = QStringLiteral(" 2 ");
        lines[DownloadIni::ManualMinimum] = QStringLiteral("-20.0");
        lines[DownloadIni::ManualMaximum] = QStringLiteral("120.0");
        // listedWindow passes the same DownloadIni::filePath() as its settings path, so the window
        // reads these lines.
        DownloadIni::write(DownloadIni::filePath(), lines);
    }

    ~CamfetchScene()
    {
        // The windows are destroyed while the scene's language is still in place; the default
        // table and offset are then restored for later tests.
        kept.clear();
        ProgramLanguage::SetOffset(0);
        ProgramLanguage::Use(camfetchStringTable());
    }

    // The window after its first activation has listed the card.
    frmDownLoad &listedWindow()
    {
        DownloadWindowSetup setup;
        setup.program = m_program;
        // Palettes are loaded into the scene's state, and the palette lookup indexes that same
        // state's gPalettes.
        setup.loadPalettes = [this] { return LoadPaletteFile(state, SimulatorProcess::binaryDir() + QStringLiteral("/bin/palette.dta")); };
        setup.palette = [this](int p) { return state.gPalettes[std::size_t(p)]; };
        setup.settingsPath = DownloadIni::filePath();
        auto *window = new frmDownLoad(setup);
        // Activation lists the card through the simulator before the window is kept.
        window->Form_Activate();
        keep(window);
        return *window;
    }

    // The overwrite question over the listed window.
    QWidget &overwriteQuestion()
    {
        frmDownLoad &window = listedWindow();
        // The question refers to the window's txtOvr, and that window stays alive in kept for the
        // scene's lifetime.
        auto *question = new frmOverWrite(m_program, *window.txtOvr);
        question->SetFileName(QStringLiteral("IMG0001.SIT"));
        return keep(question);
    }

    QWidget &keep(QWidget *window)
    {
        // Ownership passes to kept, so every window is deleted when the scene is.
        kept.emplace_back(window);
        window->show();
        // A window that never appears records a test failure but is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return *window;
    }

    // These members are built in declaration order, so the application exists before the config
    // home, regional settings and dialogs.
    QApplication &application = testApplication();
    TemporaryConfigHome home;
    ScopedRegionalSettings regional{QStringLiteral("en_US.UTF-8")};
    ScriptedDialogs dialogs;
    CamfetchState state;

private:
    DownloadProgram m_program;
    WindowTestFolder m_root; // the window shows the target folder
    std::unique_ptr<SimulatorProcess> m_simulator;
    std::vector<std::unique_ptr<QWidget>> kept;
};
