#pragma once

#include <QDialog>

class DriveList;
class FolderList;
class MainMDI;
class QComboBox;
class ThreeDButton;
class ThreeDOption;
class ThreeDPanel;
struct ViewerState;

// The preferences dialog: source and target folders, default image type, palette and
// temperature unit, and the interface language, which switches at once and is switched
// back by Return. Save writes Viewer2.ini and the language setting. Modal, made afresh
// for every showing.
class CaptureSetup : public QDialog
{
    Q_OBJECT

public:
    static constexpr int designWidthTwips = 8715;
    static constexpr int designHeightTwips = 8565;

    CaptureSetup(ViewerState &state, MainMDI &frame);

    void Form_Load();
    void Form_Activate();
    void SetWindowLanguage();
    void LoadValues();
    void cboLanguage_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Drive1_Change();
    void Drive2_Change();
    void Dir1_Change();
    void Dir2_Change();

    ThreeDPanel *SSPanel32 = nullptr;
    QComboBox *cboLanguage = nullptr;
    ThreeDPanel *SSPanel9 = nullptr;
    ThreeDPanel *SSPanel12 = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    ThreeDPanel *SSPanel10 = nullptr;
    ThreeDPanel *SSPanel1 = nullptr;
    ThreeDPanel *SSPanel3 = nullptr;
    DriveList *Drive2 = nullptr;
    FolderList *Dir2 = nullptr;
    ThreeDPanel *SSPanel2 = nullptr;
    ThreeDPanel *SSPanel4 = nullptr;
    QComboBox *Combo2 = nullptr;
    ThreeDPanel *SSPanel13 = nullptr;
    QComboBox *Combo1 = nullptr;
    ThreeDPanel *SSPanel5 = nullptr;
    ThreeDOption *SSOption1 = nullptr;
    ThreeDOption *SSOption2 = nullptr;
    ThreeDButton *Command1 = nullptr;
    ThreeDButton *Command2 = nullptr;
    ThreeDButton *Command3 = nullptr;

    short LanguageAtLoad = 0;
    bool LoadingValues = false;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildFolderGroup(int leftTwips, ThreeDPanel *&group, ThreeDPanel *&caption, DriveList *&drive,
                          FolderList *&folders, ThreeDPanel *&shown, const char *const names[5]);
    void connectHandlers();
    void setLanguage(int index);
    void signalLanguageChange();
    // Shows folder in the drive and folder lists; one that cannot be used (gone, not a folder,
    // not a full path) gives the home folder, and without a home folder the list has no
    // folder chosen.
    static void chooseFolder(DriveList *drive, FolderList *folders, const QString &folder);

    ViewerState &m_state;
    MainMDI &m_frame;
};
