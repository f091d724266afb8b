#pragma once

#include "imaging/state/OpenedFile.h"

#include <QDialog>

class MainMDI;
class MultiLineTextBox;
class PictureView;
class QLabel;
class QLineEdit;
class ThreeDButton;
class ThreeDFrame;
class ThumbnailCells;
struct ViewerState;

// The image information dialog: path, type, size, emissivity, date and time, frame count,
// sound note, visible-light picture, comment and memo of the current image or of a browser
// thumbnail. Modal, made afresh for every showing. For SIT and TMP files the comment and
// memo can be edited and saved back into the file.
class frmImageInfo : public QDialog
{
    Q_OBJECT

public:
    static constexpr int designWidthTwips = 8925;
    static constexpr int designHeightTwips = 5010;
    static constexpr int frameHeightWithDate = 1632;
    static constexpr int frameHeightWithoutDate = 1275;
    static constexpr int memoLength = 20;
    static constexpr int notSavedHeightTwips = 480;

    // cells: the browser's page, when the dialog shows one of its thumbnails.
    frmImageInfo(ViewerState &state, MainMDI &frame, ThumbnailCells *cells, QWidget *parent = nullptr);

    void Form_Load();
    void SetWindowLanguage();

    // The fillers: the current image (the view's Image Info button) and a thumbnail cell.
    void FillFromCurrentImage();
    void FillFromThumbnail(int cell);

    void Command1_Click();
    void Command2_Click();
    void txtComment_Change();
    void txtMemo_Change();

    ThreeDFrame *Frame3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblFilename = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblSoundFile = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblType = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblSize = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblEmissivity = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *lblTime = nullptr;
    QLabel *lblFrameslbl = nullptr;
    QLabel *lblFrames = nullptr;
    ThreeDFrame *Frame1 = nullptr;
    MultiLineTextBox *txtComment = nullptr;
    ThreeDFrame *Frame2 = nullptr;
    QLineEdit *txtMemo = nullptr;
    ThreeDFrame *Frame4 = nullptr;
    PictureView *Picbuf1 = nullptr;
    ThreeDButton *Command1 = nullptr;
    ThreeDButton *Command2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *lblNotSaved = nullptr; // why the open image's texts cannot be saved

private:
    void buildInformationFrame();
    void buildTextFrames();
    void setEditable(bool editable, const QString &saveTarget);
    void explainNotSaved(const QString &why);
    void setDateRow(const QString &date, const QString &time);
    void showRow(QLabel *caption, QLabel *value, bool shown, const QString &text = {});
    void showVisiblePicture(const class PictureBuffer &picture);
    void setTypeAndPath(const QString &typeLabel, const QString &path);
    bool saveTexts(const QString &path, const QString &comment, const QString &memo, OpenedFile &opened,
                   bool writesCurrentImage);
    void showSavedTexts(const QString &comment, const QString &memo, const OpenedFile &opened, bool writesCurrentImage);

    ViewerState &m_state;
    MainMDI &m_frame;
    ThumbnailCells *m_cells;
};
