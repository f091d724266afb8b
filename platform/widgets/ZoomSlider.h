#pragma once

#include <QSlider>

// The view's vertical zoom slider: whole steps between Min and Max, the highest at the top.
// Change is raised whenever the value changes (by the user at the end of a drag, by a key or
// click, or by code setting the value); Scroll is raised with the thumb's position while it
// is dragged.
class ZoomSlider : public QSlider
{
    Q_OBJECT

public:
    explicit ZoomSlider(QWidget *parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Value() const { return value(); }
    int LargeChange() const { return pageStep(); }
    void setMin(int min) { setMinimum(min); }
    void setMax(int max) { setMaximum(max); }
    void setLargeChange(int step) { setPageStep(step); }

signals:
    void Change();
    void Scroll(int position);
};
