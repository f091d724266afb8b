/*
 * Tests PictureView, a widget that shows a PictureBuffer scaled by ZoomIn / ZoomOut and panned by
 * Xpan and Ypan. Parameterised suites check the shown size in ZoomMode, how a pan is held inside
 * the part that does not fit, and how ScreenToImageX/Y map view pixels to picture pixels, each
 * with a PrintTo and a CaseName-built name. Other tests compare what is painted, by grab or by
 * capturing the window from the screen, with a QPainter drawing of the scaled picture over the
 * background. PaintWatch records paint regions so picture changes can be shown to get repainted,
 * and the last tests check pointer signals in twips, object names, accessibility text and a change
 * of program language.
 */
#include "common/LangStrings.h"
#include "platform/widgets/PictureView.h"

#include "PictureTestPictures.h"
#include "tests/main/CaseName.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace PictureTestPictures;

namespace {

void sendMouse(PictureView &view, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // sendEvent delivers the event at once, so the view's signals have been emitted before this
    // returns.
    QMouseEvent event(type, QPointF(position), view.mapToGlobal(QPointF(position)), button, buttons, modifiers);
    QApplication::sendEvent(&view, &event);
}

// A view off its ZoomMode, size w by h, showing a 100 by 80 picture at ZoomIn / ZoomOut.
void setUpPannedView(PictureView &view, double zoomIn, double zoomOut, QSize size)
{
    // Every column has its own colour, so a shown pixel tells which picture column is under it.
    // ZoomMode is turned off before resize, because in ZoomMode the view takes the zoomed size of
    // its picture, as tested below.
    fillColumns(view.Picture(), 100, 80);
    view.SetZoomMode(false);
    view.resize(size);
    view.SetZoomIn(zoomIn);
    view.SetZoomOut(zoomOut);
}

} // namespace

// --- Shown size ----------------------------------------------------------------------

struct ZoomSizeCase
{
    int width, height;
    double zoomIn, zoomOut;
    QSize shown;
};

void PrintTo(const ZoomSizeCase &c, std::ostream *os)
{
    *os << c.width << "x" << c.height << " at " << c.zoomIn << "/" << c.zoomOut;
}

class PictureViewZoomSize : public ::testing::TestWithParam<ZoomSizeCase>
{
};

TEST_P(PictureViewZoomSize, WithZoomModeTheViewTakesTheZoomedSize)
{
    const ZoomSizeCase c = GetParam();
    PictureView view;
    view.Picture().CreateImage(8, c.width, c.height, 0);
    view.SetZoomIn(c.zoomIn);
    view.SetZoomOut(c.zoomOut);
    // The shown size is the picture size times ZoomIn / ZoomOut with halves rounded up: 255 × 1.5
    // = 382.5 gives 383 and 223 × 1.5 = 334.5 gives 335.
    EXPECT_EQ(view.ShownSize(), c.shown);
    EXPECT_EQ(view.size(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureViewZoomSize,
                         ::testing::Values(ZoomSizeCase{320, 240, 2, 1, {640, 480}},
                                           ZoomSizeCase{640, 480, 1, 2, {320, 240}},
                                           ZoomSizeCase{640, 480, 7.5, 1, {4800, 3600}},
                                           ZoomSizeCase{255, 223, 1.5, 1, {383, 335}},
                                           // A factor of 0 (a thumbnail's whole-number division) counts as 1.
                                           ZoomSizeCase{320, 240, 0, 1, {320, 240}},
                                           ZoomSizeCase{8, 6, 1, 0, {8, 6}},
                                           // Never smaller than one pixel.
                                           ZoomSizeCase{4, 2, 1, 10, {1, 1}}),
                         [](const testing::TestParamInfo<ZoomSizeCase> &info) {
                             const ZoomSizeCase &c = info.param;
                             return CaseName::join(QStringLiteral("%1x%2").arg(c.width).arg(c.height), "zoom", c.zoomIn, "to", c.zoomOut);
                         });

TEST(PictureView, ANewPictureResizesTheViewInZoomModeOnly)
{
    PictureView view;
    view.Picture().CreateImage(8, 30, 20, 0);
    // With no SetZoomMode call the view takes the picture's size, so a new view starts in
    // ZoomMode.
    EXPECT_EQ(view.size(), QSize(30, 20));
    view.SetZoomMode(false);
    view.resize(10, 10);
    view.Picture().CreateImage(8, 50, 40, 0);
    EXPECT_EQ(view.size(), QSize(10, 10));
    view.SetZoomMode(true);
    // Turning ZoomMode back on takes the picture's current size at once.
    EXPECT_EQ(view.size(), QSize(50, 40));
}

TEST(PictureView, ReportsItsSizeChanges)
{
    PictureView view;
    view.Picture().CreateImage(8, 30, 20, 0);
    view.show();
    // The spy is made after CreateImage, so only the change from SetZoomIn, 30 by 20 doubling to
    // 60 by 40, is counted.
    QSignalSpy changes(&view, &PictureView::SizeChanged);
    view.SetZoomIn(2);
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(view.size(), QSize(60, 40));
}

// --- Pan -----------------------------------------------------------------------------

struct PanCase
{
    double zoomIn, zoomOut;
    // asked is what CenterOn is given; kept is the Xpan and Ypan expected afterwards.
    QPoint asked, kept;
};

void PrintTo(const PanCase &c, std::ostream *os)
{
    *os << "scale " << c.zoomIn << "/" << c.zoomOut << " pan " << c.asked.x() << "," << c.asked.y();
}

class PictureViewPan : public ::testing::TestWithParam<PanCase>
{
};

// 40 by 30 screen pixels over a 100 by 80 picture.
TEST_P(PictureViewPan, StaysInsideThePartThatDoesNotFit)
{
    const PanCase c = GetParam();
    PictureView view;
    setUpPannedView(view, c.zoomIn, c.zoomOut, {40, 30});
    view.CenterOn(c.asked.x(), c.asked.y());
    // An asked value in range comes back as the pan itself (10,5 at zoom 2 stays 10,5); others are
    // held between 0 and the picture size less the visible part. At zoom 2 the 40 by 30 view shows
    // 20 by 15 picture pixels, so 90,70 becomes 80,65; at 1/2 it shows 80 by 60, so 30 becomes 20;
    // at 1/4 it shows more than the picture, so the pan is 0,0.
    EXPECT_EQ(QPoint(view.Xpan(), view.Ypan()), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureViewPan,
                         ::testing::Values(PanCase{2, 1, {10, 5}, {10, 5}}, PanCase{2, 1, {90, 70}, {80, 65}},
                                           PanCase{2, 1, {-3, -1}, {0, 0}}, PanCase{1, 1, {90, 70}, {60, 50}},
                                           PanCase{1, 2, {30, 10}, {20, 10}}, PanCase{1, 4, {10, 10}, {0, 0}},
                                           PanCase{1.5, 1, {99, 99}, {74, 60}}),
                         [](const testing::TestParamInfo<PanCase> &info) {
                             const PanCase &c = info.param;
                             return CaseName::join("zoom", c.zoomIn, "to", c.zoomOut, "pan", c.asked.x(), c.asked.y());
                         });

TEST(PictureView, ZoomModeShowsTheWholePictureFromItsCorner)
{
    PictureView view;
    setUpPannedView(view, 2, 1, {40, 30});
    view.CenterOn(20, 20);
    view.SetZoomMode(true);
    // Entering ZoomMode sets both pans back to 0, whatever was asked before.
    EXPECT_EQ(view.Xpan(), 0);
    EXPECT_EQ(view.Ypan(), 0);
}

TEST(PictureView, ItsOwnScrollBarsFollowTheModeAndPan)
{
    PictureView view;
    setUpPannedView(view, 2, 1, {60, 50});
    view.show();
    // The scroll bars are children of the view, found by their object names.
    auto *horizontal = view.findChild<QScrollBar *>(QStringLiteral("horizontalScrollBar"));
    auto *vertical = view.findChild<QScrollBar *>(QStringLiteral("verticalScrollBar"));
    ASSERT_TRUE(horizontal && vertical);

    // The mode's bit 1 shows the horizontal bar and bit 2 the vertical one, as each tuple lists.
    const std::tuple<int, bool, bool> modes[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto &[mode, showsHorizontal, showsVertical] : modes) {
        view.SetScrollBarMode(mode);
        EXPECT_EQ(horizontal->isVisible(), showsHorizontal) << mode;
        EXPECT_EQ(vertical->isVisible(), showsVertical) << mode;
    }

    const int extent = vertical->width();
    // The vertical bar takes its width from the 60-pixel view; the screen pixels left, over zoom
    // 2, give the picture columns seen, rounded down: a 16-pixel bar leaves 22 columns and a
    // maximum of 78.
    const int visibleColumns = (60 - extent) / 2;
    EXPECT_EQ(horizontal->maximum(), 100 - visibleColumns);
    horizontal->setValue(7);
    // The pan and the scroll bars follow each other both ways: moving a bar sets the pan, and
    // setting the pan moves the bar.
    EXPECT_EQ(view.Xpan(), 7);
    view.SetYpan(9);
    EXPECT_EQ(vertical->value(), 9);
}

// --- Screen to image -------------------------------------------------------------------

struct ScreenCase
{
    double zoomIn, zoomOut;
    QPoint pan, position, pixel;
};

void PrintTo(const ScreenCase &c, std::ostream *os)
{
    *os << "scale " << c.zoomIn << "/" << c.zoomOut << " pan " << c.pan.x() << "," << c.pan.y() << " at "
        << c.position.x() << "," << c.position.y();
}

class PictureViewScreenToImage : public ::testing::TestWithParam<ScreenCase>
{
};

TEST_P(PictureViewScreenToImage, AgreesWithZoomAndPan)
{
    const ScreenCase c = GetParam();
    PictureView view;
    setUpPannedView(view, c.zoomIn, c.zoomOut, {40, 30});
    view.CenterOn(c.pan.x(), c.pan.y());
    ASSERT_EQ(QPoint(view.Xpan(), view.Ypan()), c.pan);
    EXPECT_EQ(view.ScreenToImageX(c.position.x()), c.pixel.x());
    // The picture pixel is the pan plus the screen position over the scale, rounded down: zoom 2
    // with pan 10,5 at 5,4 gives 12,7; zoom 1.5 with pan 3,0 at 4,3 gives 3 + 2, 0 + 2; zoom 15
    // with pan 70,60 at 29,14 gives 71,60.
    EXPECT_EQ(view.ScreenToImageY(c.position.y()), c.pixel.y());
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureViewScreenToImage,
                         ::testing::Values(ScreenCase{1, 1, {0, 0}, {0, 0}, {0, 0}},
                                           ScreenCase{1, 1, {0, 0}, {39, 29}, {39, 29}},
                                           ScreenCase{2, 1, {0, 0}, {1, 3}, {0, 1}},
                                           ScreenCase{2, 1, {10, 5}, {5, 4}, {12, 7}},
                                           ScreenCase{15, 1, {70, 60}, {29, 14}, {71, 60}},
                                           ScreenCase{1.5, 1, {3, 0}, {4, 3}, {5, 2}},
                                           ScreenCase{1, 2, {20, 0}, {5, 7}, {30, 14}},
                                           // Past the picture's edge the answer lies outside it.
                                           ScreenCase{1, 4, {0, 0}, {39, 29}, {156, 116}}),
                         [](const testing::TestParamInfo<ScreenCase> &info) {
                             const ScreenCase &c = info.param;
                             return CaseName::join("zoom", c.zoomIn, "to", c.zoomOut, "pan", c.pan.x(), c.pan.y(), "at", c.position.x(),
                                                   c.position.y());
                         });

TEST(PictureView, ShowsThePixelThatScreenToImageNames)
{
    PictureView view;
    setUpPannedView(view, 3, 1, {45, 30});
    view.CenterOn(20, 7);
    const QImage shown = view.grab().toImage();
    for (const QPoint &point : {QPoint(0, 0), QPoint(2, 2), QPoint(3, 0), QPoint(44, 29), QPoint(31, 10)}) {
        // Each column has one colour all the way down, so only the x mapping decides the expected
        // colour.
        const quint32 expected = columnColour(view.ScreenToImageX(point.x()));
        const QRgb pixel = shown.pixel(point);
        // The low byte of columnColour is compared with red, the next with green and the top with
        // blue.
        EXPECT_EQ(pixel, qRgb(int(expected & 0xFF), int((expected >> 8) & 0xFF), int(expected >> 16)))
            << point.x() << "," << point.y();
    }
}

// Where the picture does not reach, the view shows its background; the picture's own pixels,
// at whole or fractional scales, are those the scaled picture has.
TEST(PictureView, PaintsThePictureOverItsBackgroundAtAnyScale)
{
    // Every factor here, 0.5 included, leaves the 100 by 80 picture smaller than the 220 by 170
    // view, so background shows to the right of and below it.
    for (const double zoomIn : {1.0, 1.3, 1.5, 2.0, 0.5}) {
        PictureView view;
        setUpPannedView(view, zoomIn, 1, {220, 170});
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);

        QImage expected(shown.size(), QImage::Format_RGB32);
        QPainter painter(&expected);
        painter.fillRect(expected.rect(), view.palette().color(QPalette::Window));
        const QImage picture = view.Picture().PictureObject().convertToFormat(QImage::Format_RGB32);
        // The reference is drawn with the painter's default render hints; equality means the view
        // scales its picture pixel for pixel as QPainter does.
        painter.drawImage(QRectF(0, 0, 100 * zoomIn, 80 * zoomIn), picture, QRectF(0, 0, 100, 80));
        painter.end();
        EXPECT_EQ(shown, expected) << zoomIn;
    }
}

// What the window shows of a view, read from the window itself: at a whole scale the view
// writes its picture straight into the window's own surface.
QImage shownByWindow(const QWidget &view)
{
    const QWidget *window = view.window();
    const QPoint corner = view.mapTo(window, QPoint(0, 0));
    // Unlike grab, which paints the widget again, this captures the window from the screen, so a
    // part that was not repainted still shows its old pixels.
    return window->screen()
        ->grabWindow(window->winId(), corner.x(), corner.y(), view.width(), view.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The view's picture as a painter draws it over the view's background, scaled and panned.
QImage paintedScaled(const PictureView &view, const QImage &picture)
{
    QImage expected(view.size(), QImage::Format_RGB32);
    QPainter painter(&expected);
    painter.fillRect(expected.rect(), view.palette().color(QPalette::Window));
    const double scale = view.Scale();
    // The pan is in picture pixels, so scaling it gives the offset of the picture's corner in view
    // pixels.
    painter.drawImage(QRectF(-view.Xpan() * scale, -view.Ypan() * scale, picture.width() * scale,
                             picture.height() * scale),
                      picture.convertToFormat(QImage::Format_RGB32));
    return expected;
}

// At whole scales, panned or not, the window shows what a painter draws of the scaled
// picture; a part of the view painted again alone shows the picture as it is then, and the
// rest as it was.
TEST(PictureView, AtAWholeScaleTheWindowShowsThePictureScaled)
{
    for (const int factor : {1, 2, 3}) {
        SCOPED_TRACE(factor);
        QWidget window;
        window.resize(240, 190);
        PictureView view(&window);
        // Offsetting the view inside its window means the captured area comes from the view's own
        // corner, found with mapTo.
        view.move(7, 5);
        fillIndexed(view.Picture(), 100, 80);
        view.SetZoomMode(false);
        view.resize(220, 170);
        view.SetZoomIn(factor);
        view.CenterOn(7, 3);
        window.show();
        // Waits until the window is exposed and has painted, so the capture shows drawn content.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QImage before = view.Picture().PictureObject();
        ASSERT_EQ(shownByWindow(view), paintedScaled(view, before));

        {
            // Blocks the picture's signals, so the view is not told of the new rows and only the
            // repaint below shows them.
            const QSignalBlocker unannounced(&view.Picture());
            for (int y = 0; y < 80; ++y)
                view.Picture().WriteRow(y, std::vector<qint32>(100, (y * 5) & 0xFF));
        }
        const QRect part(5, 7, 31, 13);
        // repaint paints at once and only this rectangle, so the rest of the window keeps the old
        // picture.
        view.repaint(part);
        QImage expected = paintedScaled(view, before);
        // The expected image is the old picture everywhere except the repainted rectangle, which
        // shows the new one.
        QPainter(&expected).drawImage(part.topLeft(), paintedScaled(view, view.Picture().PictureObject()), part);
        EXPECT_EQ(shownByWindow(view), expected);
    }
}

// The view's paint events and the regions they paint.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget &view) { view.installEventFilter(this); }

    std::vector<QRegion> painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent *>(event)->region());
        // Returning false lets every paint event reach the view; the filter only records it.
        return false;
    }
};

// Rows written one by one before the view next paints are painted together, whole, and a
// change after that paint is painted again; so is a picture changed while the view was hidden.
TEST(PictureView, EveryChangeOfThePictureIsPaintedOnceEventsAreLetThrough)
{
    PictureView view;
    fillIndexed(view.Picture(), 40, 30);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    // Installed after the first paint has settled, so only paints caused by later changes are
    // recorded.
    PaintWatch watch(view);
    const auto writeRows = [&view](qint32 index) {
        for (int y = 0; y < 30; ++y)
            view.Picture().WriteRow(y, std::vector<qint32>(40, index));
    };

    // Waits for the next paint and answers whether it painted the whole view.
    const auto nextPaintIsWhole = [&] {
        watch.painted.clear();
        // qWaitFor keeps processing events for up to 20 seconds until a paint arrives; the last
        // painted region must cover the whole view.
        return QTest::qWaitFor([&] { return !watch.painted.empty(); }, 20000)
               && (QRegion(view.rect()) - watch.painted.back()).isEmpty();
    };

    // Thirty rows are written with no event processing between them, and a single whole paint is
    // expected for all of them.
    writeRows(7);
    EXPECT_TRUE(nextPaintIsWhole());
    view.Picture().WriteRow(29, std::vector<qint32>(40, 9));
    EXPECT_TRUE(nextPaintIsWhole());

    view.hide();
    // Rows changed while the view is hidden still lead to a whole paint once it is shown again.
    writeRows(11);
    view.show();
    EXPECT_TRUE(nextPaintIsWhole());
    view.Picture().WriteRow(0, std::vector<qint32>(40, 13));
    EXPECT_TRUE(nextPaintIsWhole());
}

// --- Pointer events in twips ------------------------------------------------------------

TEST(PictureViewPointer, ReportsButtonShiftAndPositionInTwips)
{
    PictureView view;
    view.Picture().CreateImage(8, 100, 100, 0);
    QSignalSpy downs(&view, &PictureView::MouseDown);
    QSignalSpy moves(&view, &PictureView::MouseMove);
    QSignalSpy ups(&view, &PictureView::MouseUp);
    QSignalSpy doubles(&view, &PictureView::DblClick);

    sendMouse(view, QEvent::MouseMove, {10, 20}, Qt::NoButton, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    sendMouse(view, QEvent::MouseMove, {11, 21}, Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
    sendMouse(view, QEvent::MouseButtonRelease, {12, 22}, Qt::RightButton, Qt::NoButton,
              Qt::ShiftModifier | Qt::ControlModifier);
    sendMouse(view, QEvent::MouseButtonRelease, {0, 99}, Qt::LeftButton, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonRelease, {1, 1}, Qt::MiddleButton, Qt::NoButton, Qt::AltModifier);
    sendMouse(view, QEvent::MouseButtonDblClick, {1, 1}, Qt::LeftButton, Qt::LeftButton);

    using Event = QList<QVariant>;
    ASSERT_EQ(moves.count(), 2);
    // Each event carries button, shift state, x and y, and positions come in twips, 15 to a pixel
    // here: 10,20 gives 150,300. A move with no button held reports 0 for both.
    EXPECT_EQ(moves.at(0), (Event{0, 0, 150.0, 300.0}));
    // The move reports the buttons held, not the event's own button, which is NoButton.
    EXPECT_EQ(moves.at(1), (Event{PictureView::RightButton, PictureView::ShiftKey, 165.0, 315.0}));
    ASSERT_EQ(downs.count(), 1);
    // The press sent no extra move: there are two moves, one from each move event.
    EXPECT_EQ(downs.at(0), (Event{PictureView::RightButton, PictureView::ShiftKey, 150.0, 300.0}));
    ASSERT_EQ(ups.count(), 3);
    EXPECT_EQ(ups.at(0),
              (Event{PictureView::RightButton, PictureView::ShiftKey | PictureView::ControlKey, 180.0, 330.0}));
    // 99 pixels give 99 × 15 = 1485 twips.
    EXPECT_EQ(ups.at(1), (Event{PictureView::LeftButton, 0, 0.0, 1485.0}));
    EXPECT_EQ(ups.at(2), (Event{PictureView::MiddleButton, PictureView::AltKey, 15.0, 15.0}));
    // The double click emits DblClick and no MouseDown, since there is still only one press.
    EXPECT_EQ(doubles.count(), 1);
}

// --- Names and accessibility ------------------------------------------------------------

TEST(PictureView, IsFoundByItsControlNameAndDescribesItsPicture)
{
    QWidget window;
    auto *view = new PictureView(&window);
    view->setObjectName(QStringLiteral("Picbuf1"));
    EXPECT_EQ(window.findChild<PictureView *>(QStringLiteral("Picbuf1")), view);
    // Before a picture exists the description reads "No picture"; it follows CreateImage and
    // ConvertDepth as they happen.
    EXPECT_EQ(view->accessibleDescription(), QStringLiteral("No picture"));
    view->Picture().CreateImage(8, 320, 240, 0);
    EXPECT_EQ(view->accessibleDescription(), QStringLiteral("Picture of 320 by 240 pixels, 8 bits per pixel"));
    view->Picture().ConvertDepth(24);
    EXPECT_EQ(view->accessibleDescription(), QStringLiteral("Picture of 320 by 240 pixels, 24 bits per pixel"));
    view->SetTag(QStringLiteral("memo"));
    EXPECT_EQ(view->Tag(), QStringLiteral("memo"));
}

// Readers hear the view as an image, by the name its window gives it.
TEST(PictureView, IsHeardAsAnImageByItsName)
{
    QWidget window;
    auto *view = new PictureView(&window);
    view->setAccessibleName(QStringLiteral("Thermal Image"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(accessible, nullptr);
    // The accessible role is Graphic, and the name is the one set on the widget.
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Thermal Image"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("No picture"));
}

TEST(PictureView, DescribesItsPictureInTheProgramsNewLanguage)
{
    QWidget window;
    auto *view = new PictureView(&window);
    view->Picture().CreateImage(8, 320, 240, 0);
    // Qt tells every window of the language change once control is back in the event loop.
    ProgramLanguage::SetOffset(1000);
    // Delivers the queued LanguageChange events now, without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(view->accessibleDescription(), QStringLiteral("Bild von 320 × 240 Pixeln, 8 Bit pro Pixel"));
    // Puts the language back and delivers the change, so later tests see the English text.
    ProgramLanguage::SetOffset(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(view->accessibleDescription(), QStringLiteral("Picture of 320 by 240 pixels, 8 bits per pixel"));
}
