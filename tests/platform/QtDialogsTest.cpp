#include "platform/widgets/QtDialogs.h"

#include "platform/testing/TestApplication.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Plays the user's part in the next modal dialog, once it is up.
template<typename DialogType>
void whenShown(std::function<void(DialogType *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<DialogType *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog is not up";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(dialog);
    });
}

} // namespace

class QtDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { testApplication(); }
    QtDialogs dialogs;
};

TEST_F(QtDialogsTest, AMessageBoxAnswersWithTheButtonPressed)
{
    whenShown<QMessageBox>([](QMessageBox *box) {
        EXPECT_EQ(box->text(), QString("Replace?"));
        EXPECT_EQ(box->windowTitle(), QString("Copy"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.messageBox("Replace?", MsgBoxButtons::YesNoCancel, MsgBoxIcon::Question, "Copy"),
              MsgBoxAnswer::No);

    whenShown<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.messageBox("Delete?", MsgBoxButtons::YesNo, MsgBoxIcon::Question, {}), MsgBoxAnswer::No);
}

// A message of hundreds of lines keeps the box within the screen: the text scrolls, whole,
// and the button stays in reach.
TEST_F(QtDialogsTest, AMessageTallerThanTheScreenScrollsAndKeepsItsButtonInReach)
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("Cannot write /home/user/IMG%1.bmp: Permission denied").arg(i, 4, 10, QLatin1Char('0'));
    const QString prompt = lines.join(QStringLiteral("\r\n"));
    whenShown<QMessageBox>([&prompt](QMessageBox *box) {
        EXPECT_EQ(box->text(), prompt);
        EXPECT_LE(box->frameGeometry().height(), box->screen()->availableGeometry().height());
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        ok->click();
    });
    EXPECT_EQ(dialogs.messageBox(prompt, MsgBoxButtons::Ok, MsgBoxIcon::Exclamation, "Download"), MsgBoxAnswer::Ok);
}

TEST_F(QtDialogsTest, AnInputBoxGivesTheTypedTextOrNothingOnCancel)
{
    whenShown<QInputDialog>([](QInputDialog *input) {
        EXPECT_EQ(input->labelText(), QString("Enter Rotation Angle"));
        EXPECT_EQ(input->textValue(), QString("0"));
        input->setTextValue("90");
        input->accept();
    });
    EXPECT_EQ(dialogs.inputBox("Enter Rotation Angle", {}, "0"), QString("90"));

    whenShown<QInputDialog>([](QInputDialog *input) {
        input->setTextValue("typed, then cancelled");
        input->reject();
    });
    EXPECT_EQ(dialogs.inputBox("Enter New Folder Name", "New Folder", {}), QString());
}

TEST_F(QtDialogsTest, ASaveDialogOpensOnTheProposalAndReportsTheChosenFilter)
{
    QTemporaryDir folder;
    FileDialogRequest request;
    request.filter = "Bitmap File (*.BMP)|*.BMP|All Images *.*|*.*";
    request.fileName = folder.filePath("A0012.BMP");
    request.defaultExtension = "BMP";
    whenShown<QFileDialog>([&folder](QFileDialog *dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        static_cast<QDialog *>(dialog)->accept(); // as the Save button does
    });
    const FileDialogResult result = dialogs.saveFile(request);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(QFileInfo(result.filePath).fileName(), QString("A0012.BMP"));
    EXPECT_EQ(result.filterIndex, 2);

    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(dialogs.openFile(request).accepted);
}

TEST_F(QtDialogsTest, AModalWindowReturnsWhenItIsHidden)
{
    QWidget window;
    window.setObjectName("LoadIMG");
    QTimer::singleShot(0, [&window] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        window.hide();
    });
    dialogs.showModal(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}
