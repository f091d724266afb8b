/*
 * Tests TextFit, which reports texts in a window's visible controls that need more pixels than the
 * control gives them, turns one such report into a sentence, and lists picture controls with no
 * accessible name. The fixture shows a window with five controls, each sized to its size hint plus
 * 4 pixels so that nothing is cut. Each test then shrinks, hides, reparents or adds controls and
 * checks what is reported. Each test changes sizes back or adds only its own controls.
 */
#include "platform/testing/TestApplication.h"
#include "platform/testing/TextFit.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A small window whose every text fits as built.
class TextFitTest : public testing::Test
{
protected:
    TextFitTest()
    {
        testApplication();
        window.setObjectName(QStringLiteral("Sample"));
        window.resize(400, 200);
        label->setObjectName(QStringLiteral("Label1"));
        label->setText(QStringLiteral("Degrees Horizontal"));
        // Size hint plus 4 leaves a small margin, so the fixture fits as built, while a cut by a
        // third surely falls short.
        label->setGeometry(10, 10, label->sizeHint().width() + 4, 20);
        panel->setObjectName(QStringLiteral("SSPanel1"));
        panel->setCaption(QStringLiteral("Emissivity: 0.95"));
        panel->setGeometry(10, 40, panel->sizeHint().width() + 4, 22);
        option->setObjectName(QStringLiteral("SSOption2"));
        option->setCaption(QStringLiteral("Fahrenheit"));
        option->setGeometry(10, 70, option->sizeHint().width() + 4, 22);
        combo->setObjectName(QStringLiteral("Combo1"));
        combo->addItems({QStringLiteral("GREY"), QStringLiteral("HOT IRON")});
        combo->setGeometry(10, 100, combo->sizeHint().width() + 4, 24);
        button->setObjectName(QStringLiteral("Command1"));
        button->setCaption(QStringLiteral("F5 - Calculate"));
        button->setGeometry(10, 130, button->sizeHint().width() + 4, 28);
        window.show();
        // Measuring is done only once the window is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Integer arithmetic: a width of 100 becomes 66; the height stays, so only the room across
    // shrinks.
    static void cutByAThird(QWidget *control) { control->resize(control->width() * 2 / 3, control->height()); }

    // A list box is heard by its name, never by its choice.
    static QComboBox *named(QComboBox *list, const char *name)
    {
        list->setAccessibleName(QString::fromLatin1(name));
        return list;
    }

    QWidget window;
    QLabel *label = new QLabel(&window);
    ThreeDPanel *panel = new ThreeDPanel(&window);
    ThreeDOption *option = new ThreeDOption(&window);
    QComboBox *combo = named(new QComboBox(&window), "Palette");
    ThreeDButton *button = new ThreeDButton(&window);
};

TEST_F(TextFitTest, AWindowWhoseTextsFitHasNoCutText)
{
    EXPECT_TRUE(TextFit::cutTexts(window).isEmpty());
}

TEST_F(TextFitTest, EachControlCutByAThirdIsNamedWithItsText)
{
    // The combo is expected to be reported with "HOT IRON", not "GREY", its current item.
    const std::pair<QWidget *, QString> cases[] = {
        {label, QStringLiteral("Degrees Horizontal")}, {panel, QStringLiteral("Emissivity: 0.95")},
        {option, QStringLiteral("Fahrenheit")},        {combo, QStringLiteral("HOT IRON")},
        {button, QStringLiteral("F5 - Calculate")},
    };
    for (const auto &[control, text] : cases) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QSize built = control->size();
        cutByAThird(control);
        const QList<TextFit::CutText> cut = TextFit::cutTexts(window);
        ASSERT_FALSE(cut.isEmpty());
        bool named = false;
        for (const TextFit::CutText &one : cut) {
            // Every report is for the shrunk control, since all the others still fit.
            EXPECT_EQ(one.control, control->objectName());
            EXPECT_GT(one.needed, one.room);
            named = named || one.text == text;
        }
        EXPECT_TRUE(named);
        // Putting the size back keeps the next case to a single cut control.
        control->resize(built);
    }
}

TEST_F(TextFitTest, AControlReachingPastItsContainerIsCutAtTheContainersEdge)
{
    auto *group = new ThreeDPanel(&window);
    // The group is 60 pixels wide and the label sits at x 2 inside it, so the label has at most 60
    // - 2 = 58 pixels, whatever its own width.
    group->setGeometry(200, 10, 60, 40);
    group->show();
    label->setParent(group);
    label->move(2, 2);
    label->show();
    const QList<TextFit::CutText> cut = TextFit::cutTexts(window);
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut[0].control, "Label1");
    EXPECT_LE(cut[0].room, 58);
}

TEST_F(TextFitTest, HiddenControlsAreNotMeasured)
{
    // The label is cut yet hidden, so it must not be reported.
    cutByAThird(label);
    label->hide();
    EXPECT_TRUE(TextFit::cutTexts(window).isEmpty());
}

TEST_F(TextFitTest, TheDescriptionNamesWindowControlLanguageAndText)
{
    // The fields are control, text, needed and room in that order; 52 and 44 appear as needs and
    // has.
    const TextFit::CutText cut{QStringLiteral("Combo1"), QStringLiteral("HOT IRON"), 52, 44};
    EXPECT_EQ(TextFit::describe(QStringLiteral("MainMDI"), QStringLiteral("German"), cut),
              "window MainMDI, control Combo1, language German: \"HOT IRON\" needs 52 pixels, has 44");
}

} // namespace

TEST_F(TextFitTest, APictureButtonWithoutNameOrToolTipIsNamed)
{
    EXPECT_TRUE(TextFit::unnamedControls(window).isEmpty());
    auto *picture = new ThreeDButton(&window);
    picture->setObjectName(QStringLiteral("SSCommand4"));
    // A picture and no caption leave the button with no text, so only an accessible name or
    // tooltip can name it.
    QPixmap face(20, 10);
    face.fill(Qt::red);
    picture->setPicture(face);
    picture->show();
    EXPECT_EQ(TextFit::unnamedControls(window), QStringList{"SSCommand4"});
    picture->setAccessibleName(QStringLiteral("Auto Gain"));
    EXPECT_TRUE(TextFit::unnamedControls(window).isEmpty());
}

// Pictures take no clicks, yet a reader meets them as images and hears only their names.
TEST_F(TextFitTest, APictureWithoutANameIsFound)
{
    auto *logo = new QLabel(&window);
    logo->setObjectName(QStringLiteral("Image1"));
    QPixmap drawn(20, 10);
    drawn.fill(Qt::blue);
    logo->setPixmap(drawn);
    auto *bar = new PictureView(&window);
    bar->setObjectName(QStringLiteral("PicBuf2"));
    bar->Picture().CreateImage(8, 30, 10, 0);
    for (QWidget *picture : std::initializer_list<QWidget *>{logo, bar})
        picture->show();
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(TextFit::unnamedControls(window), (QStringList{"Image1", "PicBuf2"}));
    logo->setAccessibleName(QStringLiteral("Pyrelle Viewer"));
    bar->setAccessibleName(QStringLiteral("Palette bar, HOT IRON"));
    // A name on each picture clears both reports.
    EXPECT_TRUE(TextFit::unnamedControls(window).isEmpty());
}
