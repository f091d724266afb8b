#include "platform/widgets/MultiLineTextBox.h"

#include "RefusedKeys.h"

#include "platform/testing/TestApplication.h"
#include "tests/main/CaseName.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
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
                    Typing{"abcdefghij", 2, 0, "", "abcdefghij"}),
                         [](const testing::TestParamInfo<Typing> &info) {
                             const Typing &c = info.param;
                             return CaseName::join("typing", c.typed, "at", c.at, "of", c.text);
                         });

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

namespace {

// The box as a drop reaches it: a drop inserts its data as insertFromMimeData does.
class DropTarget : public MultiLineTextBox
{
public:
    using MultiLineTextBox::insertFromMimeData;
};

enum class Way { Key, Paste, Drop, InputMethod };

struct Arrival
{
    Way way;
    const char *text;  // the box's text before, the cursor at `at`
    int at;
    const char *given; // one key's text, or the text pasted, dropped or committed
    const char *after;
};

const char *wayName(Way way)
{
    switch (way) {
    case Way::Key: return "Key";
    case Way::Paste: return "Paste";
    case Way::Drop: return "Drop";
    case Way::InputMethod: return "InputMethod";
    }
    return "";
}

class Windows1252BoxTest : public testing::TestWithParam<Arrival>
{
protected:
    void SetUp() override { testApplication(); }

    void give(DropTarget &box, Way way, const QString &given)
    {
        switch (way) {
        case Way::Key: {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, given);
            QApplication::sendEvent(&box, &press);
            break;
        }
        case Way::Paste:
            QGuiApplication::clipboard()->setText(given);
            box.paste();
            break;
        case Way::Drop: {
            QMimeData dropped;
            dropped.setText(given);
            box.insertFromMimeData(&dropped);
            break;
        }
        case Way::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(given);
            QApplication::sendEvent(&box, &commit);
            break;
        }
        }
    }
};

} // namespace

// A character that Windows-1252 cannot hold would become "?" in the file: it is refused as
// it comes, whichever way, and the rest of what came is kept as far as the limit allows.
TEST_P(Windows1252BoxTest, CharactersTheFileCannotHoldAreRefused)
{
    const Arrival &c = GetParam();
    DropTarget box;
    box.setMaxLength(10);
    box.setWindows1252Only(true);
    box.setText(QString::fromUtf8(c.text));
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(c.at);
    box.setTextCursor(cursor);
    give(box, c.way, QString::fromUtf8(c.given));
    EXPECT_EQ(box.Text(), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Windows1252BoxTest,
    testing::Values(Arrival{Way::Key, "ab", 1, "ő", "ab"},
                    Arrival{Way::Key, "ab", 1, "€", "a€b"},
                    Arrival{Way::Key, "ab", 1, "\xF0\x9F\x94\xA5", "ab"}, // outside the basic plane
                    Arrival{Way::Paste, "ab", 1, "€ő日x", "a€xb"},
                    Arrival{Way::Paste, "abcdefghi", 4, "őx", "abcdxefghi"}, // refused first, then fitted
                    Arrival{Way::Drop, "ab", 1, "€ő日x", "a€xb"},
                    Arrival{Way::Drop, "abcdefghi", 4, "őx", "abcdxefghi"},
                    Arrival{Way::InputMethod, "ab", 1, "€ő日x", "a€xb"},
                    Arrival{Way::InputMethod, "abcdefghi", 4, "őx", "abcdxefghi"}),
                         [](const testing::TestParamInfo<Arrival> &info) {
                             return CaseName::join(wayName(info.param.way), info.param.given);
                         });

TEST(Windows1252Box, TextSetByCodeLosesWhatTheFileCannotHoldAndAPlainBoxTakesEverything)
{
    testApplication();
    MultiLineTextBox box;
    box.setWindows1252Only(true);
    box.setText(QStringLiteral("Grüße ő\r\n€"));
    EXPECT_EQ(box.Text(), QStringLiteral("Grüße \n€"));

    MultiLineTextBox plain;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ő"));
    QApplication::sendEvent(&plain, &press);
    EXPECT_EQ(plain.Text(), QStringLiteral("ő"));
}

// A refused key leaves the box as it was: what was selected stays selected and an undo
// takes back the last edit that went in.
TEST(Windows1252Box, ARefusedKeyKeepsTheCursorTheSelectionAndTheUndoHistory)
{
    testApplication();
    for (const RefusedKey &c : refusedKeys) {
        SCOPED_TRACE(c.what);
        MultiLineTextBox box;
        box.setMaxLength(6);
        box.setWindows1252Only(true);
        box.setText(QStringLiteral("abcd"));
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(1);
        box.setTextCursor(cursor);
        for (const QString &key : {QStringLiteral("€"), QStringLiteral("x")}) { // the last edit that went in
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
            QApplication::sendEvent(&box, &press);
        }
        cursor = box.textCursor();
        if (c.selected)
            cursor.setPosition(1, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(c.key));
        QApplication::sendEvent(&box, &press);
        EXPECT_EQ(box.Text(), "a€xbcd");
        EXPECT_EQ(box.textCursor().selectedText(), c.selected ? "€x" : "");
        EXPECT_EQ(box.textCursor().position(), c.selected ? 1 : 3);
        box.undo();
        EXPECT_EQ(box.Text(), "abcd");
    }
}
