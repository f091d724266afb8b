#pragma once

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"
#include "tools/palettes/PaletteRamps.h"
#include "viewer/browser/FileNameList.h"
#include "tools/sitwriter/SitWriter.h"
#include "viewer/browser/ImageBrowser.h"
#include "viewer/browser/LoadIMG.h"
#include "viewer/mainwindow/ImageCoreServices.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "imaging/state/ViewerState.h"
#include "viewer/view/ViewPict.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Dialogs that look at the browser, or act as another program would, each time a message box
// comes up (while the user reads it).
class WatchingDialogs : public ScriptedDialogs
{
public:
    std::function<void()> onMessage;

    MsgBoxAnswer messageBox(const QString &prompt, MsgBoxButtons buttons, MsgBoxIcon icon,
                            const QString &title) override
    {
        if (onMessage)
            onMessage();
        return ScriptedDialogs::messageBox(prompt, buttons, icon, title);
    }
};

// Viewer's frame on the real image core with the image browser, scripted dialogs, a config
// home of its own, our palette file and a folder of images written by our own writers.
class BrowserFixture : public ::testing::Test
{
protected:
    BrowserFixture()
    {
        ProgramLanguage::Use(viewerStringTable());
        ProgramLanguage::SetOffset(0);
        QFile palettes(folder.filePath(QStringLiteral("palette.dta")));
        if (palettes.open(QIODevice::WriteOnly))
            palettes.write(PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes()));
        palettes.close();
        UseImageCore(services, state, *frame, palettes.fileName());
        UseImageBrowser(services, state, *frame);
        images = folder.filePath(QStringLiteral("images/"));
        target = folder.filePath(QStringLiteral("target/"));
        QDir().mkpath(images);
        QDir().mkpath(target);
        state.gSourcePath = images;
        state.gTargetPath = target;
        state.gImageTypeFilter = 0;
        state.gDefaultPalette = 10;
    }

    ~BrowserFixture() override { ProgramLanguage::SetOffset(0); }

    void showFrame()
    {
        frame->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    // A SIT image whose every pixel is t °C, shown over 10 … 50 °C.
    QString writeSit(const QString &name, double t = 30, SitFileContents sit = {})
    {
        sit.dispLevel = 30;
        sit.dispSpan = 5;
        sit.fill(t);
        const QString path = images + name;
        QString error;
        EXPECT_TRUE(SitWriter::writeFile(path, sit, &error)) << error.toStdString();
        return path;
    }

    void writeSits(int count)
    {
        for (int i = 0; i < count; ++i)
            writeSit(QStringLiteral("IMG%1.SIT").arg(i, 3, 10, QLatin1Char('0')));
    }

    // Runs the Thumbnails command; the action plays the user's part in the open browser,
    // which has been activated as its first showing does.
    void browse(const std::function<void(LoadIMG &)> &action)
    {
        dialogs.handleWindow(QStringLiteral("LoadIMG"), [action](QObject &window) {
            auto *browser = qobject_cast<LoadIMG *>(&window);
            ASSERT_NE(browser, nullptr);
            browser->Form_Activate();
            action(*browser);
        });
        frame->mnuLoadThumb_Click();
    }

    static QStringList captions(const LoadIMG &browser)
    {
        QStringList shown;
        for (ThreeDPanel *cell : browser.SSPanel3) {
            if (cell->isVisibleTo(&browser))
                shown << cell->caption();
        }
        return shown;
    }

    // The names of the cells a screen reader meets among the browser's controls.
    static QStringList cellsHeard(LoadIMG &browser)
    {
        QStringList heard;
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&browser);
        for (int index = 0; index < window->childCount(); ++index) {
            QAccessibleInterface *control = window->child(index);
            if (qobject_cast<ThreeDPanel *>(control->object()) && control->object()->objectName() == "SSPanel3")
                heard << control->text(QAccessible::Name);
        }
        return heard;
    }

    static void leftClick(LoadIMG &browser, int cell) { browser.SSPanel3_MouseDown(cell, 1); }

    QApplication &application = testApplication();
    TemporaryConfigHome home;
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    QString images;
    QString target;
    ViewerState state;
    ViewerServices services;
    std::unique_ptr<MainMDI> frame = std::make_unique<MainMDI>(state, services);
};
