/*
 * Tests the viewer's frame window through ViewerWindowsFixture, whose paletteLoads,
 * appliedPalettes and openedPaths count palette loads and record applied palettes and opened
 * paths. The tests cover the designed menus, buttons and status panels, and the first and later
 * activations: palettes load and the settings' palette and unit return only on the first
 * activation, or when the frame comes back from another window. They also cover the palette list
 * and unit options, whose handlers are skipped while gBusy or gLoading is set, the language signal
 * and caption, the layout timer, the About box, the start-up and open commands, and closing.
 */
#include "ViewerWindowsFixture.h"

#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/view/About.h"
#include "viewer/view/Twips.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

using MainMDITest = ViewerWindowsFixture;

TEST_F(MainMDITest, MenusToolButtonsAndStatusBarAsDesigned)
{
    showFrame();
    EXPECT_EQ(frame->windowTitle(), "Pyrelle Viewer");
    EXPECT_EQ(frame->mnuFile->title(), "File");
    EXPECT_EQ(frame->mnuLoadIMG->text(), "SIT Images");
    EXPECT_EQ(frame->mnuMerge->text(), "Copy IR && Visual Image");
    for (QAction *hidden : {frame->mnuLoadSEQ, frame->mnuLoadSVX, frame->mnuSaveTXI, frame->mnuCopyVis, frame->mnuMerge,
                            frame->mnuView->menuAction()})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_FALSE(frame->mnuPUPlaysound->isEnabled());
    EXPECT_TRUE(frame->findChild<QAction *>("mnuLoadIMG"));
    for (ThreeDButton *shown : {frame->SSCommand1, frame->btnDWNLoad, frame->btnOpenImage, frame->btnSaveBMP,
                                frame->btnthumb, frame->btnTrend})
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    for (ThreeDButton *hidden : {frame->btnPlaysound, frame->btnEmbedSound, frame->btnViewVis})
        EXPECT_FALSE(hidden->isVisible());
    // Designed positions in twips: the Black Hot button at 2985 and a tool panel 645 twips high.
    EXPECT_EQ(Twips::fromPixels(frame->btnTrend->x()), 2985);
    EXPECT_EQ(frame->btnTrend->toolTip(), "Black Hot");
    EXPECT_EQ(frame->btnOpenImage->toolTip(), "Load SIT Images"); // a fresh state's type is SIT
    EXPECT_EQ(Twips::fromPixels(frame->ToolPanel->height()), 645);
    // Status panels are numbered from 1, so the loop runs up to statusPanelCount inclusive.
    for (int panel = 1; panel <= MainMDI::statusPanelCount; ++panel)
        ASSERT_NE(frame->statusPanel(panel), nullptr);
    EXPECT_FALSE(frame->statusPanelText(7).isEmpty()); // the clock
    EXPECT_FALSE(frame->statusPanelText(8).isEmpty()); // the date
    EXPECT_FALSE(frame->SSPanel2->isVisible());
}

TEST_F(MainMDITest, FirstActivationLoadsPalettesAndSelectsTheSettingsPaletteAndUnit)
{
    // The settings ask for palette 4 and Fahrenheit while the current unit is Celsius. The first
    // activation loads the 18 palettes once, selects entry 4, whose item data is also 4, switches
    // the unit to F and leaves gBusy clear.
    state.gDefaultPalette = 4;
    state.gDefaultUnit = "F";
    state.gTempUnit = "C";
    showFrame();
    EXPECT_EQ(paletteLoads, 1);
    EXPECT_EQ(frame->Combo1->count(), 18);
    EXPECT_EQ(frame->Combo1->currentIndex(), 4);
    EXPECT_EQ(frame->Combo1->currentData().toInt(), 4);
    EXPECT_TRUE(frame->SSOption2->value());
    EXPECT_EQ(state.gTempUnit, "F");
    EXPECT_FALSE(state.gBusy);
}

TEST_F(MainMDITest, LaterActivationsKeepTheUsersUnit)
{
    state.gDefaultUnit = "C";
    showFrame();
    // Setting gBusy around the option change keeps its handler from running, so only the stored
    // unit changes; a later activation must not bring back the settings' Celsius.
    state.gBusy = true;
    frame->SSOption2->setValue(true);
    state.gTempUnit = "F";
    state.gBusy = false;
    frame->MDIForm_Activate();
    EXPECT_EQ(state.gTempUnit, "F");
    EXPECT_TRUE(frame->SSOption2->value());
}

TEST_F(MainMDITest, LoadTakesTheStampUnitLetterFromTheSettingsUnit)
{
    struct Case { const char *defaultUnit; const char *stampUnit; };
    const Case cases[] = {{"F", "F"}, {"C", "C"}};
    for (const Case &c : cases) {
        state.gDefaultUnit = c.defaultUnit;
        // The stamp unit starts as the opposite letter, so the check shows that MDIForm_Load
        // overwrites it from gDefaultUnit.
        state.image.gStampText.Unit = c.defaultUnit == QLatin1String("F") ? "C" : "F";
        frame->MDIForm_Load();
        EXPECT_EQ(state.image.gStampText.Unit, c.stampUnit) << c.defaultUnit;
    }
}

TEST_F(MainMDITest, ActivationAfterTheDownloadWindowDoesNothing)
{
    showFrame();
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt("download");
    // The download command, answered Ok here, sets gSkipActivate. The next activation only clears
    // that flag, so palette 7 and the single palette load stay.
    frame->mnu5918_Click();
    EXPECT_TRUE(state.gSkipActivate);
    frame->Combo1->setCurrentIndex(7);
    frame->MDIForm_Activate();
    EXPECT_FALSE(state.gSkipActivate);
    EXPECT_EQ(paletteLoads, 1);
    EXPECT_EQ(frame->Combo1->currentIndex(), 7);
}

// Some desktops hand the focus to the palette list's drop-down and back to the frame: that
// return is no activation of the frame, which would put back the settings' palette over the
// one just chosen. A return from another window still is one.
TEST_F(MainMDITest, ClosingThePaletteListIsNoActivationButComingBackFromAnotherWindowIs)
{
    // The settings' palette is 2, and the drop-down picks entry 7 with Return.
    state.gDefaultPalette = 2;
    showFrame();
    QList<QWindow *> focused;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, frame.get(),
                     [&](QWindow *window) { focused.append(window); });
    const auto comesBack = [&](QWidget &window) {
        window.activateWindow();
        return QTest::qWaitFor([&] { return focused.contains(window.windowHandle()) && window.isActiveWindow(); }, 20000);
    };
    QAbstractItemView &entries = *frame->Combo1->view();
    frame->Combo1->showPopup();
    entries.setCurrentIndex(frame->Combo1->model()->index(7, 0));
    QTest::keyClick(&entries, Qt::Key_Return);
    // The focus goes to the closed drop-down and back, as the virtual display moves it.
    QWidget &dropDown = *entries.window();
    // The drop-down's own window takes the focus, and then the frame does; that return must
    // neither reload palettes nor restore entry 2.
    dropDown.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused.contains(dropDown.windowHandle()); }, 20000));
    ASSERT_TRUE(comesBack(*frame));
    EXPECT_EQ(frame->Combo1->currentIndex(), 7);
    EXPECT_EQ(paletteLoads, 1);

    // A separate top-level window that takes the focus makes the frame's return a real activation:
    // palettes load a second time and the settings' entry 2 is selected again.
    QWidget other;
    other.show();
    ASSERT_TRUE(comesBack(other));
    // The list is cleared so that comesBack waits for a new focus event of the frame, not the
    // earlier one.
    focused.clear();
    ASSERT_TRUE(comesBack(*frame));
    EXPECT_EQ(paletteLoads, 2);
    EXPECT_EQ(frame->Combo1->currentIndex(), 2);
}

TEST_F(MainMDITest, DownloadButtonUsesTheDownloadWindowWhenOneIsThere)
{
    int shown = 0;
    // The services' download window is called once, and gSkipActivate is set as with the menu
    // command.
    services.showDownloadWindow = [&](QWidget &) { ++shown; };
    showFrame();
    frame->btnDWNLoad->click();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(state.gSkipActivate);
}

TEST_F(MainMDITest, SettingThePaletteListRaisesThePaletteHandler)
{
    showFrame();
    appliedPalettes.clear();
    // With no image path, nothing is drawn; with one, entry 6 is applied; while gLoading is set,
    // entry 2 is not applied.
    frame->Combo1->setCurrentIndex(5); // no image: nothing drawn
    EXPECT_TRUE(appliedPalettes.isEmpty());
    state.image.gImagePath = "/data/a.sit";
    frame->Combo1->setCurrentIndex(6);
    EXPECT_EQ(appliedPalettes, QList<int>{6});
    state.gLoading = true;
    frame->Combo1->setCurrentIndex(2);
    EXPECT_EQ(appliedPalettes, QList<int>{6});
}

TEST_F(MainMDITest, SettingAUnitOptionRaisesItsHandlerUnlessBusy)
{
    showFrame();
    state.gTempUnit = "C";
    state.gBusy = true;
    // gBusy suppresses the handler; once it is clear, setting Celsius and then Fahrenheit runs the
    // handler and changes the unit.
    frame->SSOption2->setValue(true);
    EXPECT_EQ(state.gTempUnit, "C");
    state.gBusy = false;
    frame->SSOption1->setValue(true);
    frame->SSOption2->setValue(true);
    EXPECT_EQ(state.gTempUnit, "F"); // no temperatures: only the unit changes
}

TEST_F(MainMDITest, LanguageSignalRecaptionsTheFrameAndRebuildsTheOpenTip)
{
    showFrame();
    // Type 3 gives the SIT tip, so the rebuilt tip under offset 1000 reads "Öffnen SIT Bilder".
    state.image.gImageType = 3;
    ProgramLanguage::SetOffset(1000);
    // Checking the box is the language signal; the handler unchecks it after re-captioning.
    frame->chkLang->setChecked(true);
    EXPECT_FALSE(frame->chkLang->isChecked());
    EXPECT_EQ(frame->mnuFile->title(), "Datei");
    EXPECT_EQ(frame->mnuLoadIMG->text(), "SIT Bilder");
    EXPECT_EQ(frame->btnOpenImage->toolTip(), QString::fromUtf8("Öffnen SIT Bilder"));
    EXPECT_EQ(frame->SSOption1->caption(), "Celsius");
    EXPECT_EQ(frame->SSPanel1->caption(), "Palette");
    EXPECT_EQ(frame->mnuExit->text(), "Beenden");
}

TEST_F(MainMDITest, OpenButtonTipNamesTheImageType)
{
    struct Case { int type; const char *tip; };
    // Types 0, 3, 6 and 7 name BMP, SIT, RTI and RTV; any other value, such as 9 or -1, gives the
    // plain tip.
    const Case cases[] = {{0, "Load BMP Images"}, {3, "Load SIT Images"}, {6, "Load RTI Images"},
                          {7, "Load RTV Images"}, {9, "Load Images"}, {-1, "Load Images"}};
    for (const Case &c : cases) {
        state.image.gImageType = c.type;
        frame->SetOpenButtonTip();
        EXPECT_EQ(frame->btnOpenImage->toolTip(), c.tip) << c.type;
    }
}

TEST_F(MainMDITest, FrameCaptionNamesTheOpenImage)
{
    // The title appends the full path after " - ", spaces included.
    state.image.gImagePath = "/data/Day 1/a.SIT";
    frame->SetWindowLanguage();
    EXPECT_EQ(frame->windowTitle(), "Pyrelle Viewer - /data/Day 1/a.SIT");
}

TEST_F(MainMDITest, LayoutTimerRestartsOnEachResizeAndGrowsTheFrameToItsMinimum)
{
    showFrame();
    // Each resize restarts the 250 ms layout timer, which stops once it has fired; its tick grows
    // a frame that is below the minimum width or height in twips.
    frame->resize(400, 300);
    EXPECT_TRUE(frame->Timer2->isActive());
    EXPECT_EQ(frame->Timer2->interval(), 250);
    frame->Timer2_Timer();
    EXPECT_GE(Twips::fromPixels(frame->width()), MainMDI::minimumWidthTwips);
    EXPECT_GE(Twips::fromPixels(frame->height()), MainMDI::minimumHeightTwips);

    // A frame above the minimum keeps its 1000 × 800 size after the timer fires on its own.
    frame->resize(1000, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->Timer2->isActive(); }, 20000));
    EXPECT_EQ(frame->size(), QSize(1000, 800)); // a larger frame is left alone
}

TEST_F(MainMDITest, UnitGroupStaysAtTheRightEndButNeverLeftOfTheBlackHotButton)
{
    showFrame();
    frame->resize(1000, 700);
    QCoreApplication::processEvents();
    // The unit group's right edge sits about 10 twips inside the tool panel, within 15 twips.
    EXPECT_NEAR(Twips::fromPixels(frame->SSPanel5->x() + frame->SSPanel5->width()),
                Twips::fromPixels(frame->ToolPanel->width()) - 10, 15);
    // In a panel too narrow for the buttons, the group stops at 3630 twips, right of the Black Hot
    // button at 2985.
    frame->ToolPanel->resize(200, frame->ToolPanel->height()); // narrower than the buttons
    frame->MDIForm_Resize();
    EXPECT_EQ(Twips::fromPixels(frame->SSPanel5->x()), 3630);
}

TEST_F(MainMDITest, AboutBoxIsModalAndItsOkClearsBusy)
{
    showFrame();
    // With a colour count above 256, palette 3 stays selected through the About box.
    state.gColorCount = 16777216;
    frame->Combo1->setCurrentIndex(3);
    bool checked = false;
    // The handler runs while the modal box is up, with gBusy set; clicking OK closes the box and
    // clears gBusy.
    dialogs.handleWindow("About", [&](QObject &window) {
        auto &box = static_cast<About &>(window);
        EXPECT_EQ(box.SSPanel11->caption(), "Pyrelle Viewer");
        EXPECT_TRUE(box.SSPanel7->caption().startsWith("Version "));
        EXPECT_TRUE(box.SSPanel4->caption().contains("Velnor"));
        EXPECT_TRUE(state.gBusy);
        box.Command1->click();
        checked = true;
    });
    frame->mnubout_Click();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(state.gBusy);
    EXPECT_EQ(frame->Combo1->currentIndex(), 3);
}

TEST_F(MainMDITest, EnterRightAfterTheAboutBoxOpensPressesOk)
{
    showFrame();
    bool pressed = false;
    dialogs.handleWindow("About", [&](QObject &window) {
        auto &box = static_cast<About &>(window);
        // The box is shown and activated by hand so the Return key reaches the focused OK button,
        // Command1, and the dialog ends as accepted.
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        ASSERT_EQ(box.focusWidget(), box.Command1);
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
        pressed = box.result() == QDialog::Accepted;
    });
    frame->mnubout_Click();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(state.gBusy);
}

// With no notice entry in the string table, every window that shows the notice line falls
// back to the English one rather than showing nothing.
TEST_F(MainMDITest, AnEmptyNoticeEntryShowsTheEnglishNoticeLine)
{
    showFrame();
    const QString english = QString::fromUtf8("© Velnor. All rights reserved.");
    // In this table entry 134 is empty. The About panel and the view's Image1 tip are both read
    // under it, and the viewer's table is put back before the checks.
    static const StringEntry noNotice[] = {{134, ""}};
    const StringTable withoutNotice(noNotice);
    ProgramLanguage::Use(withoutNotice);
    QString aboutNotice;
    dialogs.handleWindow("About", [&](QObject &window) {
        aboutNotice = static_cast<About &>(window).SSPanel4->caption();
        static_cast<About &>(window).Command1->click();
    });
    frame->mnubout_Click();
    frame->viewPict()->SetWindowLanguage();
    const QString viewNotice = frame->viewPict()->Image1->toolTip();
    ProgramLanguage::Use(viewerStringTable());
    struct Case { const char *window; QString shown; };
    const Case cases[] = {{"About.SSPanel4", aboutNotice}, {"ViewPict.Image1 tool-tip", viewNotice}};
    for (const Case &c : cases)
        EXPECT_EQ(c.shown, english) << c.window;
}

TEST_F(MainMDITest, AboutBoxOnA256ColourDisplaySwitchesToTheFirstPaletteAndBack)
{
    showFrame();
    // On a 256-colour display the box switches to palette 0 while it is shown and back to 3
    // afterwards, so both are applied in the order 0, 3.
    state.gColorCount = 256;
    state.image.gImagePath = "/data/a.sit";
    frame->Combo1->setCurrentIndex(3);
    appliedPalettes.clear();
    dialogs.handleWindow("About", [&](QObject &) { EXPECT_EQ(frame->Combo1->currentIndex(), 0); });
    frame->mnubout_Click();
    EXPECT_EQ(frame->Combo1->currentIndex(), 3);
    EXPECT_EQ(appliedPalettes, (QList<int>{0, 3}));
}

TEST_F(MainMDITest, StartUpTimerHandsTheFileToTheOpenCommandWithoutADialog)
{
    // The start-up tick stops the timer and passes gStartFile to the open command without a
    // dialog. It names the image, empties gStartFile and leaves gOpenBusy clear.
    state.gStartFile = "photo.sit";
    frame->Timer1->start();
    frame->Timer1_Timer();
    EXPECT_FALSE(frame->Timer1->isActive());
    EXPECT_EQ(openedPaths, QStringList{"photo.sit"});
    EXPECT_EQ(state.image.gImageName, "photo.sit");
    EXPECT_TRUE(state.gStartFile.isEmpty());
    EXPECT_FALSE(state.gOpenBusy);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MainMDITest, CancelledOpenDialogChangesNothing)
{
    const QTemporaryDir source;
    state.image.gImagePath = "/data/old.sit";
    // The TIFF item opens the file dialog at filter index 2 in gSourcePath; cancelling keeps the
    // old path and leaves the busy flags clear.
    state.gSourcePath = source.path() + "/";
    dialogs.cancelFile();
    frame->mnuLoadTIFF->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].file.filterIndex, 2);
    EXPECT_EQ(dialogs.shown()[0].file.initialFolder, source.path() + "/");
    EXPECT_TRUE(openedPaths.isEmpty());
    EXPECT_EQ(state.image.gImagePath, "/data/old.sit");
    EXPECT_FALSE(state.gOpenBusy || state.gLoading || state.gBusy);
}

TEST_F(MainMDITest, LoadItemsDoNothingWhileTheBrowserIsOpen)
{
    // With gBrowserState at 99, the load item shows no dialog.
    state.gBrowserState = 99;
    frame->mnuLoadIMG->trigger();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MainMDITest, ClosingTheFrameClosesTheView)
{
    showFrame();
    QPointer<ViewPict> view = frame->viewPict();
    // Closing sets gClosing and hides the view, which is held in a QPointer across the close.
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(state.gClosing);
    EXPECT_FALSE(view->isVisible());
}
