#pragma once

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "imaging/state/ViewerState.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"
#include "platform/widgets/LineControl.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/RangeSlider.h"
#include "platform/widgets/ThreeDPanel.h"
#include "tools/palettes/PaletteRamps.h"
#include "tools/sitwriter/SitWriter.h"
#include "viewer/mainwindow/ImageCoreServices.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "viewer/view/ViewPict.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// Viewer's frame and view window on the real image core, with scripted dialogs, a config
// home of its own, our palette file and SIT files written by our own writer.
class ViewerFixture : public ::testing::Test
{
protected:
    ViewerFixture()
    {
        ProgramLanguage::Use(viewerStringTable());
        ProgramLanguage::SetOffset(0);
        QFile palettes(folder.filePath(QStringLiteral("palette.dta")));
        if (palettes.open(QIODevice::WriteOnly))
            palettes.write(PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes()));
        palettes.close();
        UseImageCore(services, state, *frame, palettes.fileName());
        state.gDefaultUnit = QStringLiteral("C");
        state.gTempUnit = QStringLiteral("C");
        state.gDefaultPalette = 10;
    }

    ~ViewerFixture() override { ProgramLanguage::SetOffset(0); }

    void showFrame()
    {
        frame->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        view = frame->viewPict();
        ASSERT_NE(view, nullptr);
    }

    // A 320 × 240 scene: t(x, y) = 20 + x / 16 + y / 24 (20.0 … 49.9 °C); its shown range
    // is 10 … 50 °C and its data range about 20 … 49.9 °C.
    static SitFileContents gradientScene()
    {
        SitFileContents sit;
        sit.dispLevel = 30;
        sit.dispSpan = 5;
        for (int y = 0; y < SitFileContents::Height; ++y) {
            for (int x = 0; x < SitFileContents::Width; ++x)
                sit.setTemperature(x, y, 20 + x / 16.0 + y / 24.0);
        }
        return sit;
    }

    QString writeSit(const QString &name, const SitFileContents &sit = gradientScene())
    {
        const QString path = folder.filePath(name);
        QString error;
        EXPECT_TRUE(SitWriter::writeFile(path, sit, &error)) << error.toStdString();
        return path;
    }

    // Opens a file the way the command line does: the view's activation starts the start-up
    // timer, whose tick opens the file without a dialog.
    void openAsStartFile(const QString &path)
    {
        state.gStartFile = path;
        if (!view)
            showFrame();
        else
            view->Form_Activate();
        ASSERT_TRUE(frame->Timer1->isActive());
        frame->Timer1_Timer();
    }

    // A position in twips over Picbuf1 that lands on 1-based image pixel (x, y).
    QPointF twipsOverPixel(int x, int y) const
    {
        const PictureView &picture = *view->Picbuf1;
        int px = 0, py = 0;
        while (picture.ScreenToImageX(px) + 1 < x && px < 10000)
            ++px;
        while (picture.ScreenToImageY(py) + 1 < y && py < 10000)
            ++py;
        return {px * 15.0, py * 15.0};
    }

    void pointAt(int x, int y)
    {
        const QPointF at = twipsOverPixel(x, y);
        emit view->Picbuf1->MouseMove(0, 0, at.x(), at.y());
    }

    QApplication &application = testApplication();
    TemporaryConfigHome home;
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    ViewerState state;
    ViewerServices services;
    std::unique_ptr<MainMDI> frame = std::make_unique<MainMDI>(state, services);
    ViewPict *view = nullptr;
};
