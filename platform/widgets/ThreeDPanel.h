#pragma once

#include "platform/CoarseDeadline.h"

#include <QElapsedTimer>
#include <QWidget>

// The 3-D panel of the windows: a bevelled area with a caption, that may hold other controls
// and may show a flood (progress) bar. Colours are 32-bit values, red in the lowest byte; a
// value with the top bit set is a system colour and leaves the desktop's own colour. Screen
// readers and tests read the caption as they read a label's text, and the flood percentage
// as a progress bar's value.
class ThreeDPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(int floodPercent READ floodPercent NOTIFY floodPercentChanged)

public:
    // Caption placement, numbered as the windows are described: 2 is bottom left, 7 the
    // middle, 8 bottom centre.
    enum class Alignment {
        LeftTop = 0, LeftMiddle = 1, LeftBottom = 2,
        RightTop = 3, RightMiddle = 4, RightBottom = 5,
        CenterTop = 6, CenterMiddle = 7, CenterBottom = 8
    };
    enum class Bevel { None = 0, Inset = 1, Raised = 2 };
    enum class FloodType { None = 0, LeftToRight = 1 };

    static constexpr quint32 defaultColor = 0x8000000Fu; // the button face of the desktop
    static constexpr quint32 defaultFloodColor = 0xFF0000u; // blue

    explicit ThreeDPanel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);

    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevelInner(Bevel bevel);
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int pixels);

    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 color);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color);

    FloodType floodType() const { return m_floodType; }
    void setFloodType(FloodType type);
    quint32 floodColor() const { return m_floodColor; }
    void setFloodColor(quint32 color);
    int floodPercent() const { return m_floodPercent; }
    // Takes the computed share as it comes: it is rounded to the nearest whole percent (a
    // half to the even one) and held within 0 to 100; a value that is not a number counts 0.
    void setFloodPercent(double percent);

    // A panel whose caption and bar change faster than a screen shows them (a download's
    // status, one file after another) paints their changes no oftener than once a screen
    // frame; the last change is always painted.
    void setPaintsOncePerFrame(bool once) { m_oncePerFrame = once; }

    // Free text that a window keeps with the panel (the browser keeps a file's comment here).
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // A panel that takes clicks (a thumbnail cell) offers assistive technologies a Press
    // action (the left button) and a ShowMenu action (the right button).
    bool takesClicks() const { return m_takesClicks; }
    void setTakesClicks(bool takes) { m_takesClicks = takes; }

    QSize sizeHint() const override;

    // Where the caption is drawn: inside the bevels, less a small margin at each side.
    QRect captionArea() const;

signals:
    // Button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; position in twips
    // from the panel's top left corner.
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);
    void doubleClicked();
    void captionChanged(const QString &caption);
    void floodPercentChanged(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void drawBevel(class QPainter &painter, QRect &area, Bevel bevel, const QRect &painted) const;
    QRect innerArea() const;
    void announceNameChange();
    void announceValueChange();
    void updateChange();

    QString m_caption;
    QString m_tag;
    Alignment m_alignment = Alignment::CenterMiddle;
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
    int m_bevelWidth = 1;
    quint32 m_foreColor = 0;
    quint32 m_backColor = defaultColor;
    FloodType m_floodType = FloodType::None;
    quint32 m_floodColor = defaultFloodColor;
    int m_floodPercent = 0;
    static constexpr qint64 FloodPaintInterval = 16; // ms, about one frame of the screen
    CoarseDeadline m_floodPaintDue; // a screen frame after the bar last painted itself
    QElapsedTimer m_painted; // since the panel last painted
    class QTimer *m_frameEnd = nullptr; // paints a change held back to the end of a frame
    bool m_oncePerFrame = false;
    bool m_takesClicks = false;
};
