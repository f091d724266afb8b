#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"

#include "platform/testing/TestApplication.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The frame and the button paint from pictures of the looks they had: through every change of
// their look they show what Qt's own group box and push button show in the same look.
class DrawnLooksTest : public ::testing::Test
{
protected:
    void SetUp() override { testApplication(); }

    static QImage shown(QWidget &control)
    {
        return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Applies each change to both controls and compares what they show after it.
    static void expectAlikeThrough(QWidget &ours, QWidget &qts,
                                   const std::vector<std::pair<const char *, std::function<void(QWidget &)>>> &changes)
    {
        for (const auto &[what, change] : changes) {
            change(ours);
            change(qts);
            EXPECT_EQ(shown(ours), shown(qts)) << what;
        }
    }
};

TEST_F(DrawnLooksTest, TheFrameShowsWhatAGroupBoxShows)
{
    ThreeDFrame frame;
    QGroupBox box;
    const auto caption = [](const char *text) {
        return [text](QWidget &control) { static_cast<QGroupBox &>(control).setTitle(QString::fromLatin1(text)); };
    };
    expectAlikeThrough(frame, box,
                       {{"first look", [](QWidget &control) { control.resize(180, 60); }},
                        {"the same look again", [](QWidget &) {}},
                        {"caption", caption("Frame Controls")},
                        {"another caption", caption("Bildsteuerung")},
                        {"disabled", [](QWidget &control) { control.setEnabled(false); }},
                        {"enabled", [](QWidget &control) { control.setEnabled(true); }},
                        {"resized", [](QWidget &control) { control.resize(140, 90); }},
                        {"palette",
                         [](QWidget &control) {
                             QPalette colours = control.palette();
                             colours.setColor(QPalette::WindowText, Qt::darkRed);
                             control.setPalette(colours);
                         }},
                        {"font in pixels",
                         [](QWidget &control) {
                             QFont font = control.font();
                             font.setPixelSize(QFontInfo(font).pixelSize() + 4);
                             control.setFont(font);
                         }},
                        {"font in points", [](QWidget &control) {
                             QFont font = control.font();
                             font.setPointSizeF(11.5);
                             control.setFont(font);
                         }}});
}

TEST_F(DrawnLooksTest, TheButtonShowsWhatAPushButtonShows)
{
    ThreeDButton button;
    QPushButton push;
    const auto down = [](bool pressed) {
        return [pressed](QWidget &control) { static_cast<QAbstractButton &>(control).setDown(pressed); };
    };
    expectAlikeThrough(button, push,
                       {{"first look", [](QWidget &control) { control.resize(30, 24); }},
                        {"caption", [](QWidget &control) { static_cast<QAbstractButton &>(control).setText(">"); }},
                        {"pressed", down(true)},
                        {"released", down(false)},
                        {"pressed again", down(true)},
                        {"released again", down(false)},
                        {"another caption", [](QWidget &control) { static_cast<QAbstractButton &>(control).setText(">|"); }},
                        {"disabled", [](QWidget &control) { control.setEnabled(false); }},
                        {"enabled", [](QWidget &control) { control.setEnabled(true); }},
                        {"text colour", [](QWidget &control) {
                             QPalette colours = control.palette();
                             colours.setColor(QPalette::ButtonText, QColor(192, 0, 0));
                             control.setPalette(colours);
                         }}});
}

} // namespace
