/*
 * Draws a two-handle vertical slider, maps values to pixels and back, and moves the handles by
 * mouse, key or screen reader. Every handle move goes through moveHandle, which clamps the value,
 * keeps the low handle at or below the high one, notifies screen readers and repaints. The setters
 * refuse bad input outright. Only user moves raise Moving and Changed. An accessible group with
 * one child per handle reads its values back through the slider's own getters and ValueText.
 */
#include "platform/widgets/RangeSlider.h"

#include "platform/widgets/OwnAccessibleInterface.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int handleHalfHeight = 5;
// Keeps a handle whose centre sits at either end of the track fully inside the widget.
constexpr int trackMargin = handleHalfHeight + 2;
// In pixels: a press farther than this from both handles grabs neither.
constexpr int handleGrabDistance = 8;
constexpr double dragStep = 0.1; // handles snap to tenths of a degree while dragged

double snapped(double value)
{
    // For example, 23.47 becomes 234.7 tenths, rounds to 235 and gives 23.5.
    return std::round(value / dragStep) * dragStep;
}

QString plainValueText(double value)
{
    // Always one fixed decimal, so 20 reads "20.0".
    return QString::number(value, 'f', 1);
}

// One handle of the slider, a child of the slider for screen readers: its name, its value in
// the window's unit, and a value that a screen reader may set as the user's key step does.
class RangeHandleAccessible : public QAccessibleInterface, public QAccessibleValueInterface
{
public:
    RangeHandleAccessible(RangeSlider *slider, QAccessibleInterface *parent, bool high)
        : m_slider(slider), m_parent(parent), m_high(high)
    {
    }

    // The QPointer turns null when the slider is destroyed; every query below then answers empty,
    // zero or an empty state.
    bool isValid() const override { return !m_slider.isNull(); }
    // No QObject of its own: the handle is known to screen readers only through the registration
    // done by its group.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_parent->window(); }
    QAccessibleInterface *parent() const override { return m_parent; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Slider; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return m_high ? m_slider->HighHandleName() : m_slider->LowHandleName();
        if (kind == QAccessible::Value)
            return m_slider->ValueText(value());
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.focusable = true;
        state.disabled = !m_slider->isEnabled();
        state.invisible = !m_slider->isVisible();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // A band as tall as the drawn handle across the slider's full width, at the handle's
        // value, in screen coordinates.
        const int y = m_slider->pixelOfValue(value());
        const QRect local(0, y - handleHalfHeight, m_slider->width(), 2 * handleHalfHeight);
        return QRect(m_slider->mapToGlobal(local.topLeft()), local.size());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
    }

    QVariant currentValue() const override { return isValid() ? value() : 0.0; }
    // Goes through MoveHandleByUser, so a value set by a screen reader is clamped, kept in order
    // and raises Moving and Changed like a key step.
    void setCurrentValue(const QVariant &value) override
    {
        if (isValid() && m_slider->isEnabled() && value.canConvert<double>())
            m_slider->MoveHandleByUser(m_high, value.toDouble());
    }
    QVariant maximumValue() const override { return isValid() ? m_slider->MaxLimit() : 0.0; }
    QVariant minimumValue() const override { return isValid() ? m_slider->MinLimit() : 0.0; }
    QVariant minimumStepSize() const override { return dragStep; }

private:
    double value() const { return m_high ? m_slider->HighValue() : m_slider->LowValue(); }

    QPointer<RangeSlider> m_slider;
    QAccessibleInterface *m_parent;
    bool m_high;
};

// A group of the two handles, each a slider with its value: the group itself has no one value
// to report, so it says "low – high" as its description.
class RangeSliderAccessible : public QAccessibleWidget
{
public:
    explicit RangeSliderAccessible(RangeSlider *slider) : QAccessibleWidget(slider, QAccessible::Grouping)
    {
        // The low handle is child 0 and the high handle child 1.
        for (const bool high : {false, true}) {
            auto *handle = new RangeHandleAccessible(slider, this, high);
            // Registration gives each handle a unique id; the destructor deletes the handles by
            // that id.
            QAccessible::registerAccessibleInterface(handle);
            m_handles.push_back(handle);
        }
    }

    ~RangeSliderAccessible() override
    {
        for (QAccessibleInterface *handle : m_handles)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(handle));
    }

    QString text(QAccessible::Text kind) const override
    {
        // The value is always "low – high"; the description is "low – high" only when the widget
        // has no description set.
        if (kind == QAccessible::Value || (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty()))
            return static_cast<RangeSlider *>(widget())->HandlesText();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return int(m_handles.size()); }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < childCount() ? m_handles[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (std::size_t i = 0; i < m_handles.size(); ++i) {
            if (m_handles[i] == child)
                return int(i);
        }
        return -1;
    }

private:
    std::vector<QAccessibleInterface *> m_handles;
};

QAccessibleInterface *rangeSliderAccessible(RangeSlider *slider)
{
    return new RangeSliderAccessible(slider);
}

bool finitePair(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

} // namespace

RangeSlider::RangeSlider(QWidget *parent) : QWidget(parent)
{
    useOwnAccessibleInterface<RangeSlider, rangeSliderAccessible>();
    setFocusPolicy(Qt::StrongFocus);
    // Fixed width, and as tall as the layout allows.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void RangeSlider::MoveHandleByUser(bool highHandle, double value)
{
    // A non-finite value is ignored and no signal is raised.
    if (!std::isfinite(value))
        return;
    moveHandle(highHandle ? Handle::High : Handle::Low, value);
    emit Moving();
    emit Changed();
}

void RangeSlider::SetHandleNames(const QString &lowName, const QString &highName)
{
    m_lowName = lowName;
    m_highName = highName;
}

void RangeSlider::SetValueText(std::function<QString(double)> text)
{
    m_valueText = std::move(text);
}

QString RangeSlider::HandlesText() const
{
    return ValueText(m_low) + QStringLiteral(" – ") + ValueText(m_high);
}

QString RangeSlider::ValueText(double value) const
{
    return m_valueText ? m_valueText(value) : plainValueText(value);
}

bool RangeSlider::SetLimits(double minimum, double maximum, bool redraw)
{
    if (!finitePair(minimum, maximum) || minimum > maximum)
        return false;
    m_minLimit = minimum;
    m_maxLimit = maximum;
    // The low handle is clamped first, so that the high handle can then be held at or above it.
    // With limits 10 to 20, handles at 5 and 8 both end at 10.
    m_low = std::clamp(m_low, m_minLimit, m_maxLimit);
    m_high = std::clamp(m_high, m_low, m_maxLimit);
    // The data range is pulled in the same way, minimum first.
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
    // With limits 0 to 100, a data range of -5 to 50 is stored as 0 to 50; 120 to 150 becomes 100
    // to 100, which paintEvent does not draw.
    m_dataMin = std::clamp(dataMinimum, m_minLimit, m_maxLimit);
    m_dataMax = std::clamp(dataMaximum, m_dataMin, m_maxLimit);
    if (redraw)
        Redraw();
    return true;
}

bool RangeSlider::SetValues(double low, double high, bool redraw)
{
    // Out-of-range values are refused as a whole rather than clamped.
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
    // The bottom stays at least one pixel below the top, so valueOfPixel never divides by zero on
    // a very short widget. At a height of 200 the track runs from 7 to 192.
    return std::max(trackTop() + 1, height() - 1 - trackMargin);
}

int RangeSlider::pixelOfValue(double value) const
{
    const double span = m_maxLimit - m_minLimit;
    // A scale with equal ends (a uniform image) puts every value at its middle.
    const double share = span > 0 ? (value - m_minLimit) / span : 0.5;
    // Larger values are higher up. With limits 0 to 100 and a height of 200, the value 25 gives
    // 192 − 0.25 × 185 = 145.75, which rounds to 146.
    const double y = trackBottom() - share * (trackBottom() - trackTop());
    // A value outside the limits is drawn at the nearer end of the track.
    return int(std::lround(std::clamp(y, double(trackTop()), double(trackBottom()))));
}

double RangeSlider::valueOfPixel(int y) const
{
    // A pointer above or below the track gives the upper or lower limit.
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
    // Four margins high: 28 pixels.
    return {24, 4 * trackMargin};
}

RangeSlider::Handle RangeSlider::handleNear(int y) const
{
    const int toHigh = std::abs(y - pixelOfValue(m_high));
    const int toLow = std::abs(y - pixelOfValue(m_low));
    if (std::min(toHigh, toLow) > handleGrabDistance)
        return Handle::None;
    // When both handles are on one pixel, a press above it takes the high handle and a press on it
    // or below takes the low one, so they can still be pulled apart.
    if (toHigh == toLow) // handles on one spot: the pointer's side decides
        return y < pixelOfValue(m_high) ? Handle::High : Handle::Low;
    return toHigh < toLow ? Handle::High : Handle::Low;
}

void RangeSlider::moveHandle(Handle handle, double value)
{
    // Clamped to the limits first, then to the other handle: a high handle moved below the low one
    // stops on it.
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
    // The event carries "low – high", the same text the group reports as its value.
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
        // The data range is marked to the right of the track, from the pixel of its maximum down
        // to that of its minimum, and only when it is not empty.
        const QRect data(centre + 6, pixelOfValue(m_dataMax), 3, pixelOfValue(m_dataMin) - pixelOfValue(m_dataMax));
        painter.fillRect(data, palette().color(QPalette::Mid));
    }

    // The highlighted band spans the track between the two handles.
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
        // The high handle's arrow points up and the low handle's points down, 2 pixels off its
        // centre line.
        const int tipY = pointsUp ? y - 2 : y + 2;
        painter.drawLine(centre - 3, y, centre, tipY);
        painter.drawLine(centre, tipY, centre + 3, y);
    };
    drawHandle(m_low, false);
    // The high handle is drawn last, so it lies on top where the two overlap.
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
    // A press away from both handles sets None, so the moves that follow are ignored.
    m_dragged = handleNear(int(event->position().y()));
}

void RangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged == Handle::None)
        return;
    // While dragged, a handle moves in steps of a tenth and raises only Moving; Changed follows on
    // release.
    moveHandle(m_dragged, snapped(valueOfPixel(int(event->position().y()))));
    emit Moving();
}

void RangeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of another button, or one without a drag, leaves everything as it is.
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
    // A tenth of the span: 10 on a scale of 0 to 100, and zero when the limits are equal.
    case Qt::Key_PageUp: step = (m_maxLimit - m_minLimit) / 10.0; break;
    case Qt::Key_PageDown: step = -(m_maxLimit - m_minLimit) / 10.0; break;
    // Other keys go to QWidget and raise no signal.
    default: QWidget::keyPressEvent(event); return;
    }
    const double from = handle == Handle::High ? m_high : m_low;
    // The step starts from the handle's current value; moveHandle clamps the result.
    moveHandle(handle, from + step);
    emit Moving();
    emit Changed();
}
