#pragma once

#include <QWidget>

// A straight line drawn on its parent between two points given in twips of the parent's
// client area, one pixel wide, in a 32-bit colour (red in the lowest byte). Lines stand
// beneath the parent's other controls, as lines drawn on a window's surface do. Mouse
// events pass through to the parent.
class LineControl : public QWidget
{
    Q_OBJECT

public:
    explicit LineControl(QWidget *parent = nullptr);

    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    void SetPoints(double x1, double y1, double x2, double y2);
    void SetY1(double y) { SetPoints(m_x1, y, m_x2, m_y2); }
    void SetY2(double y) { SetPoints(m_x1, m_y1, m_x2, y); }

    quint32 BorderColor() const { return m_colour; }
    void SetBorderColor(quint32 colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    quint32 m_colour = 0;
};
