#include "platform/widgets/Windows1252Validator.h"

#include "platform/testing/TestApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class Windows1252ValidatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        box.setMaxLength(6);
        box.setValidator(new Windows1252Validator(&box));
        box.setText(QStringLiteral("ab"));
        box.setCursorPosition(1);
    }

    void type(const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &press);
    }

    QLineEdit box;
};

} // namespace

// The memo box of a Windows-1252 file: what it cannot hold is refused as it comes, the rest
// stays, and the cursor stays behind what went in.
TEST_F(Windows1252ValidatorTest, TypedCharactersTheFileCannotHoldAreRefused)
{
    type(QStringLiteral("ő"));
    EXPECT_EQ(box.text(), "ab");
    EXPECT_EQ(box.cursorPosition(), 1);
    type(QStringLiteral("€"));
    EXPECT_EQ(box.text(), "a€b");
    EXPECT_EQ(box.cursorPosition(), 2);
}

TEST_F(Windows1252ValidatorTest, PastedAndCommittedTextKeepsWhatTheFileCanHold)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("ő€日x"));
    box.paste();
    EXPECT_EQ(box.text(), "a€xb");
    EXPECT_EQ(box.cursorPosition(), 3);

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ğé"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), "a€xéb");
}

TEST_F(Windows1252ValidatorTest, TextSetByCodeLosesWhatTheFileCannotHold)
{
    box.setText(QStringLiteral("Grüßő"));
    EXPECT_EQ(box.text(), "Grüß");
}
