#include "platform/widgets/LineControl.h"

#include "common/Rounding.h"
#include "platform/ColorValue.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

constexpr double TwipsPerPixel = 15;

int pixels(double twips)
{
    return RoundHalfEvenToInt(twips / TwipsPerPixel, INT_MIN / 2, INT_MAX / 2, 0);
}

} // namespace

LineControl::LineControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
    place();
}

void LineControl::SetPoints(double x1, double y1, double x2, double y2)
{
    // The legend sets its lines again with every frame shown; a line that stays is not redrawn.
    if (x1 == m_x1 && y1 == m_y1 && x2 == m_x2 && y2 == m_y2)
        return;
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void LineControl::SetBorderColor(quint32 colour)
{
    m_colour = colour;
    update();
}

// The widget covers the line's bounding box, one pixel more in each direction.
void LineControl::place()
{
    const int left = std::min(pixels(m_x1), pixels(m_x2));
    const int top = std::min(pixels(m_y1), pixels(m_y2));
    const int right = std::max(pixels(m_x1), pixels(m_x2));
    const int bottom = std::max(pixels(m_y1), pixels(m_y2));
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(ColorValue::toQColor(m_colour));
    const QPoint origin = pos();
    painter.drawLine(QPoint(pixels(m_x1), pixels(m_y1)) - origin, QPoint(pixels(m_x2), pixels(m_y2)) - origin);
}
