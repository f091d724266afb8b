#include "platform/widgets/MultiLineTextBox.h"

#include "platform/testing/TestApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// A box of limit 10 holding text, the cursor at `at` with `selected` characters after it
// selected.
class MultiLineTextBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { testApplication(); }

    void fill(const QString &text, int at, int selected = 0)
    {
        box.setMaxLength(10);
        box.setText(text);
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(at);
        cursor.setPosition(at + selected, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
    }

    MultiLineTextBox box;
};

struct Typing
{
    const char *text;
    int at;
    int selected;
    const char *typed; // "\n" presses Enter
    const char *after;
};

class MultiLineTextBoxTypingTest : public MultiLineTextBoxTest, public testing::WithParamInterface<Typing>
{
};

} // namespace

// What does not fit is refused key by key; the text already in the box is never cut.
TEST_P(MultiLineTextBoxTypingTest, AFullBoxRefusesWhatIsTypedBeyondItsLimit)
{
    const Typing &c = GetParam();
    fill(QString::fromUtf8(c.text), c.at, c.selected);
    for (const QChar key : QString::fromUtf8(c.typed)) {
        if (key == QLatin1Char('\n'))
            QTest::keyClick(&box, Qt::Key_Return);
        else
            QTest::keyClicks(&box, QString(key));
    }
    EXPECT_EQ(box.Text(), QString::fromUtf8(c.after));
    EXPECT_LE(MultiLineTextBox::countedLength(box.Text()), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MultiLineTextBoxTypingTest,
    testing::Values(Typing{"abcdefghij", 5, 0, "xy", "abcdefghij"},  // full: nothing goes in
                    Typing{"abcdefghi", 5, 0, "xy", "abcdexfghi"},   // room for one
                    Typing{"abcdefghi", 5, 0, "\n", "abcdefghi"},    // a break counts two
                    Typing{"abcdefgh", 8, 0, "\nz", "abcdefgh\n"},   // it fits exactly
                    Typing{"abcdefghij", 2, 3, "xy", "abxyfghij"},   // a selection makes room
                    Typing{"abcdefghij", 2, 0, "", "abcdefghij"}));

TEST_F(MultiLineTextBoxTest, APasteTakesOnlyWhatFitsAndLeavesTheRest)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    fill(QStringLiteral("abcdefgh"), 4);
    clipboard->setText(QStringLiteral("12345"));
    box.paste();
    EXPECT_EQ(box.Text(), "abcd12efgh");
    box.paste(); // full: nothing more
    EXPECT_EQ(box.Text(), "abcd12efgh");

    fill(QStringLiteral("abcdefghij"), 1, 3); // the selection's three places
    clipboard->setText(QStringLiteral("1\r\n2345"));
    box.paste();
    EXPECT_EQ(box.Text(), "a1\nefghij");
}

TEST_F(MultiLineTextBoxTest, ATextSetByCodeIsCutAtItsEndAndALockedBoxTakesNoKeys)
{
    box.setMaxLength(6);
    box.setText(QStringLiteral("ab\r\ncdef"));
    EXPECT_EQ(box.Text(), "ab\ncd");
    box.setLocked(true);
    box.setMaxLength(0);
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_EQ(box.Text(), "ab\ncd");
}
