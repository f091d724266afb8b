#pragma once

#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointer>

class QPainter;

// A label whose text changes often over a backdrop that stays, such as a counter inside a
// frame the platform style draws at some cost. Whenever it is painted whole over a backdrop
// just painted, it keeps the backdrop's pixels as the window painted them; a new text given
// through showText is then painted over those pixels, the label standing opaque for that
// one paint, and nothing beneath it paints again.
//
// Where anything but its own windows stands beneath it, or the window paints in some other
// way than into a picture in memory, it is an ordinary label. A widget beneath it that
// paints while it shows a new text over the kept pixels has it painted again over the
// fresh backdrop.
class BackdropLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BackdropLabel(QWidget *parent = nullptr);

    // Shows text as setText does, painting it over the kept backdrop where one is kept.
    void showText(const QString &text);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void watchWidgetsBeneath();
    bool standsAloneOverItsWindows() const;
    const QImage *windowPicture(const QPainter &painter) const;
    void keepBackdrop(const QPaintEvent &event, const QPainter &painter, const QImage &window);
    void forgetBackdrop();

    QImage m_backdrop; // device pixels beneath the label, as last painted
    bool m_backdropTouched = false; // something beneath painted while the label stood opaque
    QList<QPointer<QWidget>> m_watched; // the widgets beneath, from its parent to its window
};
