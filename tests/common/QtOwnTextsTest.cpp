/*
 * Expects Qt's own texts to follow ProgramLanguage::SetOffset. These are the platform theme's
 * "Cancel", QMessageBox's standard Yes button and the labels of Qt's non-native Save dialog. The
 * test application is created once for the suite so widgets can be built, and TearDown returns the
 * offset to 0.
 */
#include "common/LangStrings.h"
#include "platform/testing/TestApplication.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

class QtOwnTextsTest : public testing::Test
{
protected:
    // Widgets need an application object, which is set up once before any test in the suite.
    static void SetUpTestSuite() { testApplication(); }
    void TearDown() override { ProgramLanguage::SetOffset(0); }
};

QString yesButtonText()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pyrelle Viewer"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Removes the '&' mnemonic markers so the text compares equal to the plain word.
    return box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
}

// The labels of Qt's own file dialog, as the Save As dialog shows them.
QStringList fileDialogLabels()
{
    QFileDialog dialog;
    // The non-native dialog is built from Qt widgets, so its labels can be found with
    // findChildren.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Save mode matches the Save As dialog whose "File name:" label is checked.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text().remove(QLatin1Char('&'));
    return labels;
}

} // namespace

TEST_F(QtOwnTextsTest, QtsOwnButtonsAndDialogsFollowTheProgramsLanguage)
{
    struct Case { int offset; const char *cancel; const char *yes; const char *fileName; };
    // The English case comes last, so switching back from Spanish to offset 0 is checked too.
    const Case cases[] = {
        {1000, "Abbrechen", "Ja", "Dateiname:"},
        {2000, "Cancelar", "Sí", "Nombre de fichero:"},
        {0, "Cancel", "Yes", "File name:"},
    };
    for (const Case &c : cases) {
        ProgramLanguage::SetOffset(c.offset);
        // Reads the translation for the "QPlatformTheme" context directly, without building a
        // widget.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel)) << c.offset;
        EXPECT_EQ(yesButtonText(), QString::fromUtf8(c.yes)) << c.offset;
        EXPECT_TRUE(fileDialogLabels().contains(QString::fromUtf8(c.fileName))) << c.offset;
    }
}
