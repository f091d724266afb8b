/*
 * Checks two widget helpers under the shared test application. SelectAllText selects a line edit's
 * whole text wherever its cursor is, leaves an empty box with no selection and takes a null
 * pointer. GetDisplayColorCount must equal GetColorCount of the primary screen's depth.
 */
#include "platform/widgets/DisplayColorCount.h"
#include "platform/widgets/SelectAllText.h"

#include "common/ColorCount.h"
#include "platform/testing/TestApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class WidgetHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override { testApplication(); }
};

} // namespace

TEST_F(WidgetHelpersTest, SelectAllTextSelectsTheWholeText)
{
    QLineEdit box(QStringLiteral("25.3"));
    box.setCursorPosition(2);
    SelectAllText(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), QStringLiteral("25.3"));

    box.clear();
    SelectAllText(&box);
    EXPECT_FALSE(box.hasSelectedText());
    SelectAllText(nullptr);
}

TEST_F(WidgetHelpersTest, DisplayColorCountFollowsThePrimaryScreenDepth)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(GetDisplayColorCount(), GetColorCount(QGuiApplication::primaryScreen()->depth()));
}
