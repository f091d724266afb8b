#pragma once

#include <QWidget>

#include <functional>

// A vertical slider with two handles over a temperature scale (degrees Celsius). The top of
// the track is the upper limit, the bottom the lower one; the low handle sits below (or on)
// the high handle. The image's data range is marked beside the track.
//
// Screen readers find the two handles as the slider's two children, each with its value.
//
// Programmatic calls never raise Changed or Moving: the callers run their own handler after
// setting the values. Changed is raised when a drag or a key step has ended, Moving while a
// handle is dragged.
class RangeSlider : public QWidget
{
    Q_OBJECT

public:
    explicit RangeSlider(QWidget *parent = nullptr);

    // Refuses (answers false, changes nothing) a non-finite pair or min > max; equal ends
    // are a scale of one value (a uniform image). The handles and the data range are pulled
    // inside the new limits.
    bool SetLimits(double minimum, double maximum, bool redraw);
    double MinLimit() const { return m_minLimit; }
    double MaxLimit() const { return m_maxLimit; }

    // Refuses a non-finite pair or minimum > maximum; the marked range is clipped to the limits.
    bool SetDataRange(double dataMinimum, double dataMaximum, bool redraw);
    double DataMin() const { return m_dataMin; }
    double DataMax() const { return m_dataMax; }

    // Refuses a non-finite pair, low > high, or a value outside the limits.
    bool SetValues(double low, double high, bool redraw);
    double LowValue() const { return m_low; }
    double HighValue() const { return m_high; }

    // "low – high" as screen readers read the handles; values are shown through text (one
    // decimal of the scale's own unit unless set), so the window can show its display unit.
    QString HandlesText() const;
    QString ValueText(double value) const;
    void SetValueText(std::function<QString(double)> text);

    // Moves one handle as the user's key step does (kept inside the limits and on its side of
    // the other handle) and raises Moving and Changed; screen readers set a handle through it.
    void MoveHandleByUser(bool highHandle, double value);

    // The names screen readers read for the two handles ("Minimum Range", "Maximum Range").
    void SetHandleNames(const QString &lowName, const QString &highName);
    QString LowHandleName() const { return m_lowName; }
    QString HighHandleName() const { return m_highName; }

    // Ends a series of calls made without redraw.
    void Commit();
    void Redraw();

    // Handle positions in widget pixels (for tests and accessibility).
    int pixelOfValue(double value) const;
    double valueOfPixel(int y) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Changed();
    void Moving();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Handle { None, Low, High };

    int trackTop() const;
    int trackBottom() const;
    Handle handleNear(int y) const;
    void moveHandle(Handle handle, double value);
    void valuesChanged();

    double m_minLimit = 0.0;
    double m_maxLimit = 100.0;
    double m_dataMin = 0.0;
    double m_dataMax = 0.0;
    double m_low = 0.0;
    double m_high = 100.0;
    Handle m_dragged = Handle::None;
    std::function<QString(double)> m_valueText;
    QString m_lowName;
    QString m_highName;
};
