#include "platform/widgets/RangeSlider.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int handleHalfHeight = 5;
constexpr int trackMargin = handleHalfHeight + 2;
constexpr int handleGrabDistance = 8;
constexpr double dragStep = 0.1; // handles snap to tenths of a degree while dragged

double snapped(double value)
{
    return std::round(value / dragStep) * dragStep;
}

QString plainValueText(double value)
{
    return QString::number(value, 'f', 1);
}

// Lets screen readers and tests read the two handles as "low to high".
class RangeSliderAccessible : public QAccessibleWidget
{
public:
    explicit RangeSliderAccessible(RangeSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            auto *slider = static_cast<RangeSlider *>(widget());
            return slider->HandlesText();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *rangeSliderAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RangeSlider") && object && object->isWidgetType())
        return new RangeSliderAccessible(static_cast<RangeSlider *>(object));
    return nullptr;
}

bool finitePair(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

} // namespace

RangeSlider::RangeSlider(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(rangeSliderAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void RangeSlider::SetValueText(std::function<QString(double)> text)
{
    m_valueText = std::move(text);
}

QString RangeSlider::HandlesText() const
{
    const auto text = m_valueText ? m_valueText : plainValueText;
    return text(m_low) + QStringLiteral(" – ") + text(m_high);
}

bool RangeSlider::SetLimits(double minimum, double maximum, bool redraw)
{
    if (!finitePair(minimum, maximum) || minimum > maximum)
        return false;
    m_minLimit = minimum;
    m_maxLimit = maximum;
    m_low = std::clamp(m_low, m_minLimit, m_maxLimit);
    m_high = std::clamp(m_high, m_low, m_maxLimit);
    m_dataMin = std::clamp(m_dataMin, m_minLimit, m_maxLimit);
    m_dataMax = std::clamp(m_dataMax, m_dataMin, m_maxLimit);
    if (redraw)
        Redraw();
    return true;
}

bool RangeSlider::SetDataRange(double dataMinimum, double dataMaximum, bool redraw)
{
    if (!finitePair(dataMinimum, dataMaximum) || dataMinimum > dataMaximum)
        return false;
    m_dataMin = std::clamp(dataMinimum, m_minLimit, m_maxLimit);
    m_dataMax = std::clamp(dataMaximum, m_dataMin, m_maxLimit);
    if (redraw)
        Redraw();
    return true;
}

bool RangeSlider::SetValues(double low, double high, bool redraw)
{
    if (!finitePair(low, high) || low > high || low < m_minLimit || high > m_maxLimit)
        return false;
    m_low = low;
    m_high = high;
    valuesChanged();
    if (redraw)
        Redraw();
    return true;
}

void RangeSlider::Commit()
{
    Redraw();
}

void RangeSlider::Redraw()
{
    update();
}

int RangeSlider::trackTop() const
{
    return trackMargin;
}

int RangeSlider::trackBottom() const
{
    return std::max(trackTop() + 1, height() - 1 - trackMargin);
}

int RangeSlider::pixelOfValue(double value) const
{
    const double span = m_maxLimit - m_minLimit;
    // A scale with equal ends (a uniform image) puts every value at its middle.
    const double share = span > 0 ? (value - m_minLimit) / span : 0.5;
    const double y = trackBottom() - share * (trackBottom() - trackTop());
    return int(std::lround(std::clamp(y, double(trackTop()), double(trackBottom()))));
}

double RangeSlider::valueOfPixel(int y) const
{
    const int clampedY = std::clamp(y, trackTop(), trackBottom());
    const double share = double(trackBottom() - clampedY) / double(trackBottom() - trackTop());
    return m_minLimit + share * (m_maxLimit - m_minLimit);
}

QSize RangeSlider::sizeHint() const
{
    return {32, 200};
}

QSize RangeSlider::minimumSizeHint() const
{
    return {24, 4 * trackMargin};
}

RangeSlider::Handle RangeSlider::handleNear(int y) const
{
    const int toHigh = std::abs(y - pixelOfValue(m_high));
    const int toLow = std::abs(y - pixelOfValue(m_low));
    if (std::min(toHigh, toLow) > handleGrabDistance)
        return Handle::None;
    if (toHigh == toLow) // handles on one spot: the pointer's side decides
        return y < pixelOfValue(m_high) ? Handle::High : Handle::Low;
    return toHigh < toLow ? Handle::High : Handle::Low;
}

void RangeSlider::moveHandle(Handle handle, double value)
{
    value = std::clamp(value, m_minLimit, m_maxLimit);
    if (handle == Handle::High)
        m_high = std::max(value, m_low);
    else if (handle == Handle::Low)
        m_low = std::min(value, m_high);
    valuesChanged();
    update();
}

void RangeSlider::valuesChanged()
{
    QAccessibleValueChangeEvent event(this, HandlesText());
    QAccessible::updateAccessibility(&event);
}

void RangeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int centre = width() / 2;
    const QRect track(centre - 3, trackTop(), 6, trackBottom() - trackTop());
    painter.fillRect(track, palette().color(QPalette::Dark));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(track.topRight(), track.bottomRight());
    painter.drawLine(track.bottomLeft(), track.bottomRight());

    if (m_dataMax > m_dataMin) {
        const QRect data(centre + 6, pixelOfValue(m_dataMax), 3, pixelOfValue(m_dataMin) - pixelOfValue(m_dataMax));
        painter.fillRect(data, palette().color(QPalette::Mid));
    }

    const QRect selected(centre - 2, pixelOfValue(m_high), 4, pixelOfValue(m_low) - pixelOfValue(m_high));
    painter.fillRect(selected, palette().color(QPalette::Highlight));

    const auto drawHandle = [&](double value, bool pointsUp) {
        const int y = pixelOfValue(value);
        const QRect body(centre - 11, y - handleHalfHeight, 22, 2 * handleHalfHeight);
        painter.fillRect(body, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(body.topLeft(), body.topRight());
        painter.drawLine(body.topLeft(), body.bottomLeft());
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawLine(body.bottomLeft(), body.bottomRight());
        painter.drawLine(body.topRight(), body.bottomRight());
        painter.setPen(palette().color(QPalette::ButtonText));
        const int tipY = pointsUp ? y - 2 : y + 2;
        painter.drawLine(centre - 3, y, centre, tipY);
        painter.drawLine(centre, tipY, centre + 3, y);
    };
    drawHandle(m_low, false);
    drawHandle(m_high, true);

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void RangeSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragged = handleNear(int(event->position().y()));
}

void RangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged == Handle::None)
        return;
    moveHandle(m_dragged, snapped(valueOfPixel(int(event->position().y()))));
    emit Moving();
}

void RangeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_dragged == Handle::None)
        return;
    m_dragged = Handle::None;
    emit Changed();
}

// Up and Down step the high handle by a tenth of a degree, Page Up and Page Down by a tenth of
// the scale; with Shift held they move the low handle.
void RangeSlider::keyPressEvent(QKeyEvent *event)
{
    const Handle handle = event->modifiers().testFlag(Qt::ShiftModifier) ? Handle::Low : Handle::High;
    double step = 0.0;
    switch (event->key()) {
    case Qt::Key_Up: step = dragStep; break;
    case Qt::Key_Down: step = -dragStep; break;
    case Qt::Key_PageUp: step = (m_maxLimit - m_minLimit) / 10.0; break;
    case Qt::Key_PageDown: step = -(m_maxLimit - m_minLimit) / 10.0; break;
    default: QWidget::keyPressEvent(event); return;
    }
    const double from = handle == Handle::High ? m_high : m_low;
    moveHandle(handle, from + step);
    emit Moving();
    emit Changed();
}
