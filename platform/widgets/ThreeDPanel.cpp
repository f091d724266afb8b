#include "platform/widgets/ThreeDPanel.h"

#include "platform/ColorValue.h"
#include "platform/widgets/OwnAccessibleInterface.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int twipsPerPixel = 15;

// Reads a panel as a label, a flood panel as a progress bar, and a panel that takes clicks
// as a button whose Press and ShowMenu actions are the left and right button.
class ThreeDPanelAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ThreeDPanelAccessible(ThreeDPanel *panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        if (isFlood())
            return QAccessible::ProgressBar;
        return panel()->takesClicks() ? QAccessible::Button : QAccessible::StaticText;
    }

    QStringList actionNames() const override
    {
        if (!panel()->takesClicks())
            return QAccessibleWidget::actionNames();
        return {pressAction(), showMenuAction()};
    }

    void doAction(const QString &action) override
    {
        if (!panel()->takesClicks() || !panel()->isEnabled())
            return;
        if (action == pressAction())
            emit panel()->mouseDown(1, 0, 0, 0);
        else if (action == showMenuAction())
            emit panel()->mouseDown(2, 0, 0, 0);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && panel()->accessibleName().isEmpty())
            return panel()->caption();
        if (kind == QAccessible::Value && isFlood())
            return QString::number(panel()->floodPercent()) + QLatin1Char('%');
        return QAccessibleWidget::text(kind);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && isFlood())
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return panel()->floodPercent(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    ThreeDPanel *panel() const { return static_cast<ThreeDPanel *>(widget()); }
    bool isFlood() const { return panel()->floodType() != ThreeDPanel::FloodType::None; }
};

QAccessibleInterface *panelAccessible(ThreeDPanel *panel)
{
    return new ThreeDPanelAccessible(panel);
}

int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

int toTwips(qreal pixels)
{
    return int(std::lround(pixels * twipsPerPixel));
}

Qt::Alignment qtAlignment(ThreeDPanel::Alignment alignment)
{
    const int code = int(alignment);
    const Qt::Alignment horizontal = code < 3 ? Qt::AlignLeft : code < 6 ? Qt::AlignRight : Qt::AlignHCenter;
    const int row = code % 3;
    const Qt::Alignment vertical = row == 0 ? Qt::AlignTop : row == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return horizontal | vertical;
}

} // namespace

ThreeDPanel::ThreeDPanel(QWidget *parent)
    : QWidget(parent)
{
    useOwnAccessibleInterface<ThreeDPanel, panelAccessible>();
    setMouseTracking(true); // the windows clear their read-out when the pointer merely passes
    // The panel fills all of itself, so a change to it (a caption, the flood bar) repaints the
    // panel alone rather than the window beneath it too.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThreeDPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    updateChange();
    announceNameChange();
    emit captionChanged(m_caption);
}

void ThreeDPanel::setAlignment(Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void ThreeDPanel::setBevelOuter(Bevel bevel)
{
    m_bevelOuter = bevel;
    update();
}

void ThreeDPanel::setBevelInner(Bevel bevel)
{
    m_bevelInner = bevel;
    update();
}

void ThreeDPanel::setBevelWidth(int pixels)
{
    m_bevelWidth = std::clamp(pixels, 0, 30);
    update();
}

void ThreeDPanel::setForeColor(quint32 color)
{
    m_foreColor = color;
    update();
}

void ThreeDPanel::setBackColor(quint32 color)
{
    m_backColor = color;
    update();
}

void ThreeDPanel::setFloodType(FloodType type)
{
    m_floodType = type;
    update();
}

void ThreeDPanel::setFloodColor(quint32 color)
{
    m_floodColor = color;
    update();
}

void ThreeDPanel::setFloodPercent(double percent)
{
    const double held = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    const int whole = int(std::nearbyint(held));
    if (whole == m_floodPercent)
        return;
    m_floodPercent = whole;
    // Progress is set from inside long handlers that may let no events through, so a shown
    // bar paints its new state itself, but no oftener than a screen can show it: a bar moved
    // row by row would otherwise repaint a hundred times for one picture.
    if (isVisible() && m_floodPaintDue.hasExpired()) {
        repaint();
        m_floodPaintDue.start(FloodPaintInterval);
    } else {
        updateChange();
    }
    announceValueChange();
    emit floodPercentChanged(m_floodPercent);
}

QSize ThreeDPanel::sizeHint() const
{
    const int frame = 2 * (m_bevelWidth * 2 + 2);
    const QSize text = fontMetrics().size(Qt::TextSingleLine, m_caption.isEmpty() ? QStringLiteral("0") : m_caption);
    return text + QSize(frame + 8, frame + 4);
}

// Only the lines that meet the painted part are drawn: a control repainted beside the bevel
// (a button pressed on the panel) leaves every line outside it, and the painter would walk
// each one to clip it away.
void ThreeDPanel::drawBevel(QPainter &painter, QRect &area, Bevel bevel, const QRect &painted) const
{
    if (bevel == Bevel::None || m_bevelWidth == 0)
        return;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = bevel == Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == Bevel::Raised ? dark : light;
    const auto drawLine = [&](QPoint from, QPoint to, const QColor &colour) {
        if (!QRect(from, to).normalized().intersects(painted))
            return;
        painter.setPen(colour);
        painter.drawLine(from, to);
    };
    for (int i = 0; i < m_bevelWidth && area.width() > 1 && area.height() > 1; ++i) {
        drawLine(area.topLeft(), area.topRight(), topLeft);
        drawLine(area.topLeft(), area.bottomLeft(), topLeft);
        drawLine(area.bottomLeft(), area.bottomRight(), bottomRight);
        drawLine(area.topRight(), area.bottomRight(), bottomRight);
        area.adjust(1, 1, -1, -1);
    }
}

QRect ThreeDPanel::innerArea() const
{
    QRect area = rect();
    const int outer = m_bevelOuter == Bevel::None ? 0 : m_bevelWidth;
    const int inner = m_bevelInner == Bevel::None ? 0 : m_bevelWidth;
    const int gap = m_bevelInner == Bevel::None ? 0 : 1;
    const int margin = outer + gap + inner;
    return area.adjusted(margin, margin, -margin, -margin);
}

QRect ThreeDPanel::captionArea() const
{
    return innerArea().adjusted(2, 0, -2, 0);
}

// Painted now, or at the end of the frame the panel last painted in (see setPaintsOncePerFrame).
void ThreeDPanel::updateChange()
{
    if (!m_oncePerFrame || !m_painted.isValid() || m_painted.hasExpired(FloodPaintInterval)) {
        update();
        return;
    }
    if (!m_frameEnd) {
        m_frameEnd = new QTimer(this);
        m_frameEnd->setSingleShot(true);
        connect(m_frameEnd, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }
    if (!m_frameEnd->isActive())
        m_frameEnd->start(int(FloodPaintInterval - m_painted.elapsed()));
}

void ThreeDPanel::paintEvent(QPaintEvent *event)
{
    m_painted.start();
    QPainter painter(this);
    const QColor back = ColorValue::toQColor(m_backColor);
    painter.fillRect(rect(), back.isValid() ? back : palette().color(QPalette::Button));

    QRect area = rect();
    // On a screen scaled by a fraction (1.25, 1.5) a line covers parts of two rows (or columns)
    // of the device's pixels, and the device's clip takes in each pixel that the painted part
    // covers in part: a line next to the part may paint within it too.
    const QRect painted = event->rect().adjusted(-1, -1, 1, 1);
    drawBevel(painter, area, m_bevelOuter, painted);
    if (m_bevelInner != Bevel::None) {
        area.adjust(1, 1, -1, -1);
        drawBevel(painter, area, m_bevelInner, painted);
    }

    if (m_floodType == FloodType::LeftToRight && m_floodPercent > 0) {
        QRect bar = innerArea();
        bar.setWidth(bar.width() * m_floodPercent / 100);
        const QColor flood = ColorValue::toQColor(m_floodColor);
        painter.fillRect(bar, flood.isValid() ? flood : palette().color(QPalette::Highlight));
    }

    if (!m_caption.isEmpty()) {
        const QColor fore = ColorValue::toQColor(m_foreColor);
        painter.setPen(fore.isValid() ? fore : palette().color(QPalette::ButtonText));
        painter.drawText(captionArea(), int(qtAlignment(m_alignment)) | Qt::TextSingleLine,
                         m_caption);
    }
}

void ThreeDPanel::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), toTwips(event->position().x()),
                   toTwips(event->position().y()));
    QWidget::mousePressEvent(event);
}

void ThreeDPanel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), toTwips(event->position().x()),
                   toTwips(event->position().y()));
    QWidget::mouseMoveEvent(event);
}

void ThreeDPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void ThreeDPanel::announceNameChange()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// A screen reader takes a value change only with the new value in the event itself.
void ThreeDPanel::announceValueChange()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(this, m_floodPercent);
    QAccessible::updateAccessibility(&event);
}
