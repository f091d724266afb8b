#include "platform/widgets/DrawnLooks.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"

#include "platform/testing/TestApplication.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLinearGradient>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// A surface a window paints on: a screen scaled by a ratio, with pixels of some depth.
struct Surface
{
    const char *name;
    qreal ratio;
    QImage::Format format;
    bool keepsPictures; // whether a picture of a look shows there exactly what the style draws
};

void PrintTo(const Surface &surface, std::ostream *out)
{
    *out << surface.name;
}

const Surface surfaces[] = {
    {"Scale1", 1, QImage::Format_RGB32, true},
    {"Scale1WithAlpha", 1, QImage::Format_ARGB32_Premultiplied, true},
    {"Scale1_25", 1.25, QImage::Format_RGB32, false},
    {"Scale1_5", 1.5, QImage::Format_RGB32, false},
    {"Scale2", 2, QImage::Format_RGB32, false},
    {"Pixels16Bit", 1, QImage::Format_RGB16, false},
    {"Pixels16BitScale1_5", 1.5, QImage::Format_RGB16, false},
};

// What a window shows on the surface, painted whole with everything in it.
QImage shownOn(QWidget &window, const Surface &surface)
{
    QImage image(window.size() * surface.ratio, surface.format);
    image.setDevicePixelRatio(surface.ratio);
    image.fill(Qt::white);
    window.render(&image);
    return image;
}

// The frame and the button paint from pictures of the looks they had where a picture shows
// exactly what the style draws, and as the style draws elsewhere: through every change of their
// look, on every surface, they show what Qt's own group box and push button show in the same
// look, pixel for pixel. Each stands in a window at an odd place, as in the programs' windows,
// so that a scaled screen puts it between pixels.
class DrawnLooksTest : public ::testing::TestWithParam<Surface>
{
protected:
    using Change = std::function<void(QWidget &)>;

    void SetUp() override { testApplication(); }

    // Applies each change to both controls and compares what their windows show after it.
    static void expectAlikeThrough(QWidget &ours, QWidget &qts, const std::vector<std::pair<const char *, Change>> &changes)
    {
        QWidget ourWindow, qtWindow;
        for (auto [window, control] : {std::pair{&ourWindow, &ours}, std::pair{&qtWindow, &qts}}) {
            window->resize(200, 120);
            control->setParent(window);
            control->move(7, 5);
        }
        for (const auto &[what, change] : changes) {
            change(ours);
            change(qts);
            const QImage shownByOurs = shownOn(ourWindow, GetParam());
            const QImage shownByQts = shownOn(qtWindow, GetParam());
            EXPECT_EQ(shownByOurs.format(), GetParam().format) << what;
            EXPECT_EQ(shownByOurs, shownByQts) << what << ": " << differingPixels(shownByOurs, shownByQts)
                                               << " pixels differ";
        }
        ours.setParent(nullptr);
        qts.setParent(nullptr);
    }

    static int differingPixels(const QImage &one, const QImage &other)
    {
        if (one.size() != other.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                differing += one.pixel(x, y) != other.pixel(x, y);
        return differing;
    }

    static QPixmap picture()
    {
        QPixmap pixmap(16, 16);
        QLinearGradient shades(0, 0, 16, 16);
        shades.setColorAt(0, QColor(200, 30, 30));
        shades.setColorAt(1, QColor(30, 30, 200));
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(shades);
        painter.setPen(Qt::black);
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        return pixmap;
    }
};

TEST_P(DrawnLooksTest, TheFrameShowsWhatAGroupBoxShows)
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

TEST_P(DrawnLooksTest, TheButtonShowsWhatAPushButtonShows)
{
    ThreeDButton button;
    QPushButton push;
    const auto down = [](bool pressed) {
        return [pressed](QWidget &control) { static_cast<QAbstractButton &>(control).setDown(pressed); };
    };
    const auto caption = [](const char *text) {
        return [text](QWidget &control) { static_cast<QAbstractButton &>(control).setText(QString::fromLatin1(text)); };
    };
    expectAlikeThrough(button, push,
                       {{"first look", [](QWidget &control) { control.resize(30, 24); }},
                        {"caption", caption(">")},
                        {"pressed", down(true)},
                        {"released", down(false)},
                        {"pressed again", down(true)},
                        {"released again", down(false)},
                        {"another caption", caption(">|")},
                        {"disabled", [](QWidget &control) { control.setEnabled(false); }},
                        {"enabled", [](QWidget &control) { control.setEnabled(true); }},
                        {"text colour",
                         [](QWidget &control) {
                             QPalette colours = control.palette();
                             colours.setColor(QPalette::ButtonText, QColor(192, 0, 0));
                             control.setPalette(colours);
                         }},
                        {"picture",
                         [](QWidget &control) {
                             auto &push = static_cast<QPushButton &>(control);
                             push.setText({});
                             push.setIcon(QIcon(picture()));
                             push.setIconSize(QSize(16, 16));
                         }},
                        {"picture pressed", down(true)},
                        {"picture released", down(false)}});
}

// A control that counts the style's drawings of its one look.
class CountedControl : public QWidget
{
public:
    int drawings = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        StyledLook look;
        look.size = size();
        m_drawn.paint(*this, Look{look}, [this](QStylePainter &painter) {
            ++drawings;
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("1 of 8"));
        });
    }

private:
    struct Look
    {
        StyledLook styled;
        bool operator==(const Look &other) const = default;
    };
    DrawnLooks<Look> m_drawn{1};
};

// A look shown again is painted from its picture where the picture shows exactly what the style
// draws, and drawn by the style anew everywhere else.
TEST_P(DrawnLooksTest, APictureIsKeptOnlyWhereItShowsWhatTheStyleDraws)
{
    CountedControl control;
    control.resize(60, 20);
    shownOn(control, GetParam());
    shownOn(control, GetParam());
    EXPECT_EQ(control.drawings, GetParam().keepsPictures ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(EverySurface, DrawnLooksTest, ::testing::ValuesIn(surfaces),
                         [](const ::testing::TestParamInfo<Surface> &info) { return std::string(info.param.name); });

} // namespace
