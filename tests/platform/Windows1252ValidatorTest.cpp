#include "platform/widgets/Windows1252Validator.h"

#include "RefusedKeys.h"

#include "platform/testing/TestApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The memo box: at most six characters here, "ab" in it, the cursor between the two.
class Windows1252ValidatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        new Windows1252Validator(6, &box);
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
    type(QString::fromUtf8("\xF0\x9F\x94\xA5")); // outside the basic plane
    EXPECT_EQ(box.text(), "ab");
    type(QStringLiteral("€"));
    EXPECT_EQ(box.text(), "a€b");
    EXPECT_EQ(box.cursorPosition(), 2);
    QTest::keyClicks(&box, QStringLiteral("xyz"));
    EXPECT_EQ(box.text(), "a€xyzb");
    QTest::keyClicks(&box, QStringLiteral("w")); // full
    EXPECT_EQ(box.text(), "a€xyzb");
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

// The characters the file cannot hold are taken out before the limit cuts what came: they
// never take the room of characters that would have fitted.
TEST_F(Windows1252ValidatorTest, RefusedCharactersAreTakenOutBeforeTheLimitCuts)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("őőőőőcdefgh"));
    box.paste();
    EXPECT_EQ(box.text(), "acdefb");
    EXPECT_EQ(box.cursorPosition(), 5);

    box.clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ő1ő2ő3ő4ő5ő6ő7"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), "123456");
}

TEST(Windows1252Validator, AMemoOfTwentyTakesFifteenOfAPasteOfTenRefusedAndFifteenKept)
{
    testApplication();
    QLineEdit memo;
    const Windows1252Validator *validator = new Windows1252Validator(20, &memo);
    EXPECT_EQ(memo.validator(), validator);
    EXPECT_EQ(validator->maxLength(), 20);
    QGuiApplication::clipboard()->setText(QString(10, QChar(0x0151)) + QString(15, QLatin1Char('A')));
    memo.paste();
    EXPECT_EQ(memo.text(), QString(15, QLatin1Char('A')));
}

TEST_F(Windows1252ValidatorTest, TextSetByCodeLosesWhatTheFileCannotHoldAndIsCutAtItsEnd)
{
    box.setText(QStringLiteral("Grüßő"));
    EXPECT_EQ(box.text(), "Grüß");
    box.setText(QStringLiteral("ő1234567"));
    EXPECT_EQ(box.text(), "123456");
}

// A refused key leaves the box as it was: what was selected stays selected and an undo
// takes back the last edit that went in.
TEST_F(Windows1252ValidatorTest, ARefusedKeyKeepsTheCursorTheSelectionAndTheUndoHistory)
{
    for (const RefusedKey &c : refusedKeys) {
        SCOPED_TRACE(c.what);
        box.setText(QStringLiteral("abcd"));
        box.setCursorPosition(1);
        type(QStringLiteral("€")); // with the x, the last edit that went in
        type(QStringLiteral("x"));
        if (c.selected)
            box.setSelection(1, 2);
        type(QString::fromUtf8(c.key));
        EXPECT_EQ(box.text(), "a€xbcd");
        EXPECT_EQ(box.selectedText(), c.selected ? "€x" : "");
        EXPECT_EQ(box.cursorPosition(), 3);
        box.undo();
        EXPECT_EQ(box.text(), "abcd");
    }
}
