/*
 * Draws a PictureBuffer scaled by ZoomIn / ZoomOut into the area beside its own scroll bars, and
 * turns pointer events into signals with twip positions and bit masks. Changes of zoom, mode,
 * picture size or widget size run through followZoomedSize or resizeEvent into layoutScrollBars,
 * which places the bars and clamps the pan. applyPan is the one place the pan is set, and it
 * writes the bar values with their signals blocked so they do not feed back. Painting writes
 * blocks at whole scales and otherwise draws a true-colour copy scaled. pictureChanged drops both
 * caches and gathers repaints until the next paint.
 */
#include "platform/widgets/PictureView.h"

#include "common/PlatformMessage.h"
#include "platform/widgets/OwnAccessibleInterface.h"

#include <QAccessibleWidget>
#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

double validFactor(double factor)
{
    // NaN, infinities, zero and negatives become 1, so Scale always divides by a positive finite
    // factor.
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

// Press and release pass the one button that changed, a move passes all held; any other button
// adds no bit.
int buttonMask(Qt::MouseButtons buttons)
{
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= PictureView::LeftButton;
    if (buttons & Qt::RightButton)
        mask |= PictureView::RightButton;
    if (buttons & Qt::MiddleButton)
        mask |= PictureView::MiddleButton;
    return mask;
}

// Modifiers other than these three add no bit.
int shiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= PictureView::ShiftKey;
    if (modifiers & Qt::ControlModifier)
        mask |= PictureView::ControlKey;
    if (modifiers & Qt::AltModifier)
        mask |= PictureView::AltKey;
    return mask;
}

// Positions are in logical pixels as Qt reports them: 2.5 pixels give 37.5 twips.
double twips(double pixels)
{
    return pixels * PictureView::TwipsPerPixel;
}

// Heard as an image (Qt would make a plain widget a mere area), by its accessible name.
QAccessibleInterface *pictureAccessible(PictureView *view)
{
    return new QAccessibleWidget(view, QAccessible::Graphic);
}

} // namespace

PictureView::PictureView(QWidget *parent)
    : QWidget(parent)
    , m_horizontalBar(new QScrollBar(Qt::Horizontal, this))
    , m_verticalBar(new QScrollBar(Qt::Vertical, this))
{
    useOwnAccessibleInterface<PictureView, pictureAccessible>();
    m_horizontalBar->setObjectName(QStringLiteral("horizontalScrollBar"));
    m_verticalBar->setObjectName(QStringLiteral("verticalScrollBar"));
    // Hidden until layoutScrollBars shows them as the mode asks; the default mode shows neither.
    m_horizontalBar->hide();
    m_verticalBar->hide();
    // Tracking is on, so MouseMove fires with no button held as well.
    setMouseTracking(true);
    // The view paints every pixel of its rect, which paintEvent keeps by filling whatever the
    // picture leaves uncovered.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_picture, &PictureBuffer::PictureChanged, this, &PictureView::pictureChanged);
    // A bar the user moves pans through applyPan, which clamps the value and writes it back to the
    // bar.
    connect(m_horizontalBar, &QScrollBar::valueChanged, this, [this](int x) { applyPan(x, m_ypan); });
    connect(m_verticalBar, &QScrollBar::valueChanged, this, [this](int y) { applyPan(m_xpan, y); });
    updateAccessibleDescription();
}

void PictureView::SetScrollBarNames(const QString &horizontal, const QString &vertical)
{
    m_horizontalBar->setAccessibleName(horizontal);
    m_verticalBar->setAccessibleName(vertical);
}

void PictureView::SetZoomIn(double factor)
{
    m_zoomIn = validFactor(factor);
    followZoomedSize();
}

void PictureView::SetZoomOut(double factor)
{
    m_zoomOut = validFactor(factor);
    followZoomedSize();
}

void PictureView::SetZoomMode(bool followPicture)
{
    m_zoomMode = followPicture;
    followZoomedSize();
}

void PictureView::SetScrollBarMode(int mode)
{
    // Out-of-range modes are clamped to 0..3, so showsHorizontalBar and showsVerticalBar test only
    // the two known bits.
    m_scrollBarMode = std::clamp(mode, int(NoScrollBars), int(BothScrollBars));
    followZoomedSize();
}

void PictureView::SetXpan(int x)
{
    applyPan(x, m_ypan);
}

void PictureView::SetYpan(int y)
{
    applyPan(m_xpan, y);
}

void PictureView::CenterOn(int x, int y)
{
    applyPan(x, y);
}

int PictureView::ScreenToImageX(int position) const
{
    // Divides by the scale and floors before adding the pan, so positions left of the view give
    // columns before the pan: at scale 2 with Xpan 10, position 5 gives column 12 and position -1
    // gives column 9.
    return int(std::floor(position / Scale())) + m_xpan;
}

int PictureView::ScreenToImageY(int position) const
{
    return int(std::floor(position / Scale())) + m_ypan;
}

QSize PictureView::ShownSize() const
{
    if (m_picture.IsEmpty())
        return {0, 0};
    // Rounded, but at least 1 pixel: a picture 3 wide at scale 0.1 shows 1 wide.
    return {std::max(1, int(std::lround(m_picture.ImageWidth() * Scale()))),
            std::max(1, int(std::lround(m_picture.ImageHeight() * Scale())))};
}

void PictureView::Refresh()
{
    update();
}

QSize PictureView::sizeHint() const
{
    // The extents of the shown bars are added, so a ZoomMode resize leaves the whole zoomed
    // picture inside pictureArea.
    QSize size = ShownSize();
    if (showsVerticalBar())
        size.rwidth() += scrollBarExtent();
    if (showsHorizontalBar())
        size.rheight() += scrollBarExtent();
    return size;
}

void PictureView::paintEvent(QPaintEvent *event)
{
    // Cleared first, so any picture change from here on asks for another update.
    m_paintDue = false;
    QPainter painter(this);
    const QRect area = pictureArea();
    const QColor background = palette().color(QPalette::Window);
    if (m_picture.IsEmpty() || area.isEmpty()) {
        painter.fillRect(rect(), background);
        return;
    }
    const double scale = Scale();
    // Picture columns to draw, from the pan to the picture's edge, but only as many as fill the
    // area plus one for a partly shown last pixel: area 101 wide at scale 2 gives ceil(50.5) + 1 =
    // 52.
    const double columns = std::min<double>(m_picture.ImageWidth() - m_xpan, std::ceil(area.width() / scale) + 1);
    const double rows = std::min<double>(m_picture.ImageHeight() - m_ypan, std::ceil(area.height() / scale) + 1);
    if (columns <= 0 || rows <= 0) {
        painter.fillRect(rect(), background);
        return;
    }
    // The picture is opaque: only the whole pixels it leaves uncovered are filled first.
    const QRect covered =
        QRect(area.left(), area.top(), int(std::floor(columns * scale)), int(std::floor(rows * scale))) & area;
    // Everything else in rect(), the scroll bar strips included, gets the window colour.
    for (const QRect &uncovered : QRegion(rect()).subtracted(covered))
        painter.fillRect(uncovered, background);
    painter.setClipRect(area);
    // Whole scales take the block path, limited to what this paint needs; other scales draw the
    // true-colour copy scaled in one call.
    if (const int factor = wholeScale()) {
        paintBlocks(painter, area, event->region() & covered, factor);
        return;
    }
    painter.drawImage(QRectF(area.left(), area.top(), columns * scale, rows * scale), shownPicture(),
                      QRectF(m_xpan, m_ypan, columns, rows));
}

// At a whole scale each picture pixel is a square block of screen pixels: the blocks are
// written straight into the window's picture in memory where the painter draws into one
// without scaling, else copied once into a picture of their own and drawn unscaled. Either
// costs a fraction of a scaled drawing of the picture.
void PictureView::paintBlocks(QPainter &painter, const QRect &area, const QRegion &painted, int factor)
{
    // Screen position of picture pixel (0, 0): factor 3, pan (10, 4) and the area at (0, 0) give
    // (-30, -12).
    const QPoint corner = area.topLeft() - QPoint(m_xpan, m_ypan) * factor;
    if (QImage *window = unscaledWindowPicture(painter)) {
        // Shifts view pixels to window pixels, since the window's picture covers the whole window.
        const QPoint offset = painter.deviceTransform().map(QPoint(0, 0));
        bool drawn = true;
        for (const QRect &part : painted)
            drawn = drawn && m_picture.DrawBlocks(*window, part.translated(offset), corner + offset, factor);
        if (drawn)
            return;
    }
    const QRect bounds = painted.boundingRect();
    if (bounds.isEmpty())
        return;
    // The copied blocks are reused only when drawn at the same factor and corner and they already
    // cover what is painted; otherwise they are remade for exactly that area.
    if (!m_blocksValid || m_blocksFactor != factor || m_blocksCorner != corner || !m_blocksArea.contains(bounds)) {
        m_blocks = QImage(bounds.size(), QImage::Format_RGB32);
        // The corner is moved to the copy's own origin, so its pixel (0, 0) is the screen pixel at
        // bounds.topLeft().
        m_picture.DrawBlocks(m_blocks, m_blocks.rect(), corner - bounds.topLeft(), factor);
        m_blocksArea = bounds;
        m_blocksCorner = corner;
        m_blocksFactor = factor;
        m_blocksValid = true;
    }
    painter.drawImage(m_blocksArea.topLeft(), m_blocks);
}

// The picture in memory that the painter draws into, when it is the window's own surface
// and the painter neither scales nor turns: the view's pixels are then its pixels, moved.
QImage *PictureView::unscaledWindowPicture(QPainter &painter) const
{
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    QBackingStore *store = backingStore();
    // Only a backing store that is a QImage qualifies, and only when the painter just translates;
    // any scaling or turning would make view pixels differ from image pixels.
    if (!device || !store || device != store->paintDevice() || device->devType() != QInternal::Image
        || painter.deviceTransform().type() > QTransform::TxTranslate)
        return nullptr;
    return static_cast<QImage *>(device);
}

// The scale as a whole number when it is one, up to a size of block beyond any zoom the
// windows offer; 0 otherwise.
int PictureView::wholeScale() const
{
    constexpr int LargestBlock = 64;
    const double scale = Scale();
    // Written as a negated range test so that a NaN scale fails too: 2.0 gives 2, while 1.5 or 65
    // give 0.
    if (!(scale >= 1.0 && scale <= LargestBlock) || scale != std::floor(scale))
        return 0;
    return int(scale);
}

void PictureView::resizeEvent(QResizeEvent *)
{
    // Bars are placed and the pan clamped to the new size before SizeChanged is raised.
    layoutScrollBars();
    emit SizeChanged();
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(buttonMask(event->button()), shiftMask(event->modifiers()), twips(event->position().x()),
                   twips(event->position().y()));
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()), twips(event->position().x()),
                   twips(event->position().y()));
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(buttonMask(event->button()), shiftMask(event->modifiers()), twips(event->position().x()),
                 twips(event->position().y()));
}

void PictureView::mouseDoubleClickEvent(QMouseEvent *)
{
    emit DblClick();
}

void PictureView::pictureChanged()
{
    // Both caches go stale with any change: the true-colour copy is remade at the next scaled
    // paint, the blocks at the next block paint that copies them.
    m_shownPictureValid = false;
    m_blocksValid = false;
    const QSize pictureSize(m_picture.ImageWidth(), m_picture.ImageHeight());
    // Only a new size or bit depth rewords the description and resizes; new pixels alone only
    // repaint.
    if (pictureSize != m_lastPictureSize || m_picture.BitDepth() != m_lastBitDepth) {
        m_lastPictureSize = pictureSize;
        m_lastBitDepth = m_picture.BitDepth();
        updateAccessibleDescription();
        followZoomedSize();
    }
    // A new picture changes only the picture's area; the scroll bars paint themselves. A
    // picture written row by row changes hundreds of times before the view next paints, and
    // one update covers them all.
    if (!m_paintDue) {
        m_paintDue = true;
        update(pictureArea());
    }
}

void PictureView::followZoomedSize()
{
    // An empty picture, or ZoomMode off, leaves the size as it is.
    if (m_zoomMode && !m_picture.IsEmpty() && size() != sizeHint())
        resize(sizeHint());
    // A hidden view gets its resize event only when shown; lay out and clamp now.
    layoutScrollBars();
}

void PictureView::layoutScrollBars()
{
    const QRect area = pictureArea();
    const int extent = scrollBarExtent();
    // The bars sit just outside pictureArea, along its bottom and its right edge.
    m_horizontalBar->setGeometry(area.left(), area.bottom() + 1, area.width(), extent);
    m_verticalBar->setGeometry(area.right() + 1, area.top(), extent, area.height());
    m_horizontalBar->setVisible(showsHorizontalBar());
    m_verticalBar->setVisible(showsVerticalBar());
    // Blocked so that a setRange clamping a bar's value does not call applyPan halfway through;
    // the applyPan below clamps and writes the values.
    const QSignalBlocker blockHorizontal(m_horizontalBar);
    const QSignalBlocker blockVertical(m_verticalBar);
    m_horizontalBar->setRange(0, maximumXpan());
    m_verticalBar->setRange(0, maximumYpan());
    // A page is the image pixels in view, at least 1: an area 300 wide at scale 2 gives 150.
    m_horizontalBar->setPageStep(std::max(1, int(area.width() / Scale())));
    m_verticalBar->setPageStep(std::max(1, int(area.height() / Scale())));
    applyPan(m_xpan, m_ypan);
}

void PictureView::applyPan(int x, int y)
{
    // The maxima are never below 0, so each clamp has a valid range.
    m_xpan = std::clamp(x, 0, maximumXpan());
    m_ypan = std::clamp(y, 0, maximumYpan());
    const QSignalBlocker blockHorizontal(m_horizontalBar);
    const QSignalBlocker blockVertical(m_verticalBar);
    m_horizontalBar->setValue(m_xpan);
    m_verticalBar->setValue(m_ypan);
    // Only the picture's area is repainted; the bars repaint themselves.
    update(pictureArea());
}

QRect PictureView::pictureArea() const
{
    QRect area = rect();
    if (showsVerticalBar())
        area.setWidth(std::max(0, area.width() - scrollBarExtent()));
    if (showsHorizontalBar())
        area.setHeight(std::max(0, area.height() - scrollBarExtent()));
    return area;
}

int PictureView::scrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// With ZoomMode on the whole picture is shown from its corner: nothing to pan.
int PictureView::maximumXpan() const
{
    if (m_zoomMode)
        return 0;
    // Image columns beyond the visible width, rounded up so the last partly hidden pixel can be
    // reached: image 100 wide, area 101 at scale 2 shows 50.5, so the pan goes up to 50.
    const double hidden = m_picture.ImageWidth() - pictureArea().width() / Scale();
    return std::max(0, int(std::ceil(hidden)));
}

int PictureView::maximumYpan() const
{
    if (m_zoomMode)
        return 0;
    const double hidden = m_picture.ImageHeight() - pictureArea().height() / Scale();
    return std::max(0, int(std::ceil(hidden)));
}

// The program's language changed: the description is worded again in it.
void PictureView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateAccessibleDescription();
    QWidget::changeEvent(event);
}

void PictureView::updateAccessibleDescription()
{
    if (m_picture.IsEmpty())
        setAccessibleDescription(PlatformText(PlatformMessage::NoPicture));
    else
        setAccessibleDescription(PlatformText(PlatformMessage::PictureDescription,
                                              {QString::number(m_picture.ImageWidth()),
                                               QString::number(m_picture.ImageHeight()),
                                               QString::number(m_picture.BitDepth())}));
}

const QImage &PictureView::shownPicture() const
{
    if (!m_shownPictureValid) {
        // Made at most once between picture changes, the first time a scaled paint needs it; the
        // members are mutable so a const call can fill them.
        m_picture.TrueColourCopy(m_shownPicture);
        m_shownPictureValid = true;
    }
    return m_shownPicture;
}
