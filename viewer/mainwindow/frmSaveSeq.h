#pragma once

#include "platform/WholeFileWriter.h"

#include <QDialog>

class ImageView;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class ThreeDButton;
class ThreeDFrame;
class ViewPict;
struct ViewerState;

// The modal dialog that writes chosen frames of the open recording as numbered BMP or TXI
// files into the source folder: a name prefix, confirmed with Enter, lists one file per
// frame; Convert loads each chosen frame into the view and writes it, then shows the frame
// that was shown before and closes the dialog. Its texts are fixed English ones, but for the
// status of a conversion that left frames unwritten, which says how many in the user's language.
class frmSaveSeq : public QDialog
{
    Q_OBJECT

public:
    frmSaveSeq(ViewerState &state, ViewPict &view, ImageView &imageView, QWidget *parent = nullptr);

    void Text1_KeyPress(int &keyAscii);
    void Option1_Click();
    void Option2_Click();
    void List1_Click();
    void SSCommand2_Click();
    void SSCommand3_Click();
    void SSCommand9_Click();
    void SSCommand1_Click();

    // The status after a conversion that did not write count frames.
    static QString FramesNotWrittenText(int count);

    ThreeDFrame *SSFrame1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QListWidget *List1 = nullptr;
    ThreeDFrame *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    ThreeDButton *SSCommand9 = nullptr;
    ThreeDButton *SSCommand2 = nullptr;
    ThreeDButton *SSCommand3 = nullptr;
    ThreeDButton *SSCommand1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectHandlers();
    void BuildFrameFileList();
    QString targetPath(const QString &entry) const;
    bool mayReplaceExisting(const QStringList &entries) const;
    bool convertFrame(const QString &entry, int frameNumber, QString *error, WholeFileWriter::Failure *failure);
    void offerKindWritten(int imageType);
    void showStatus(const QString &text);

    ViewerState &m_state;
    ViewPict &m_view;
    ImageView &m_imageView;
};
