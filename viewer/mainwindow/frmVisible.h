#pragma once

#include <QMainWindow>

#include <array>

class MainMDI;
class PictureBuffer;
class PictureView;
class QAction;
class QCheckBox;
class QMenu;
struct ViewerState;

// The visible-light window: a copy of the photograph a camera image carries, at one of two
// fixed sizes, saved as BMP or JPEG, alone or as the composite with the thermal picture,
// and copied to the clipboard. Modeless, at most one, discarded when it closes.
class frmVisible : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int normalWidthTwips = 4800;
    static constexpr int normalHeightTwips = 3600;

    frmVisible(ViewerState &state, MainMDI &frame);

    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload();
    void SetWindowLanguage();
    void chkLang_Click();
    void mnuClose_Click();
    void mnuzoom_Click(int index);
    void mnuSaveBMP_Click();
    void mnuSaveJPG_Click();
    void mnuSaveCompBMP_Click();
    void mnuSaveCompJPG_Click();
    void mnucopy_Click();
    void mnuMerge_Click();

    PictureView *Picbuf1 = nullptr;
    QCheckBox *chkLang = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuSaveBMP = nullptr;
    QAction *mnuSaveJPG = nullptr;
    QMenu *mnuSaveComp = nullptr;
    QAction *mnuSaveCompBMP = nullptr;
    QAction *mnuSaveCompJPG = nullptr;
    QAction *mnuClose = nullptr;
    QMenu *mnuedit = nullptr;
    QAction *mnucopy = nullptr;
    QAction *mnuMerge = nullptr;
    QMenu *mnuView = nullptr;
    std::array<QAction *, 2> mnuzoom{};

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void savePhoto(bool jpeg);
    void saveComposite(bool jpeg);
    // The target the user chose for a picture named after the image with suffix; empty when
    // cancelled.
    QString chooseTarget(const QString &suffix, bool jpeg);
    void writePicture(PictureBuffer &picture, const QString &target, bool jpeg);
    bool buildComposite();
    void centreWhenOffScreen();

    ViewerState &m_state;
    MainMDI &m_frame;
};
