#pragma once

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "focalis/FocalisState.h"
#include "focalis/LensTable.h"
#include "focalis/Main.h"
#include "focalis/frmFocalis.h"
#include "platform/SettingsStore.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <QTimer>

#include <memory>
#include <vector>

// Focalis in one language with the shipped sample lens table.
class FocalisScene
{
public:
    explicit FocalisScene(int language)
    {
        ProgramLanguage::Use(focalisStringTable());
        SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", QString::number(language));
        ProgramLanguage::SetOffset(language * 1000);
        state.gLangIndex = qint16(language);
        state.gLangOffset = qint16(language * 1000);
        state.gDefaultLens = -1;
        LoadLensInfo(state, QStringLiteral(FOCALIS_SAMPLE_LENS_TABLE));
    }

    ~FocalisScene()
    {
        kept.clear();
        ProgramLanguage::SetOffset(0);
    }

    // The calculator after the worked example: 10 feet (or metres) to a 1 by 1 target on the
    // first lens, calculated, so every cell of the sheet holds its text.
    frmFocalis &calculatorWithWorkedExample()
    {
        auto *calculator = new frmFocalis(state);
        calculator->setAttribute(Qt::WA_DeleteOnClose, false);
        keep(calculator);
        calculator->Combo1->setCurrentIndex(0);
        calculator->txtDistTarget->setText(QStringLiteral("10"));
        calculator->txtTargetWidth->setText(QStringLiteral("1"));
        calculator->txtTargetHeight->setText(QStringLiteral("1"));
        calculator->Command1_Click();
        return *calculator;
    }

    // The splash window after its load step, its timer stopped so that it stays.
    QWidget &splash()
    {
        auto *splash = new ::Main(state, QStringLiteral(FOCALIS_SAMPLE_LENS_TABLE));
        splash->setAttribute(Qt::WA_DeleteOnClose, false);
        splash->Timer1->stop();
        return keep(splash);
    }

    // A window that the scene shows now and deletes at its end.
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
    FocalisState state;

private:
    std::vector<std::unique_ptr<QWidget>> kept;
};
