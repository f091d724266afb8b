#pragma once

#include "platform/widgets/DrawnLooks.h"

#include <QPixmap>
#include <QPushButton>

class QStyleOptionButton;

// The 3-D command button: a caption or a picture, a tool-tip and a text colour. The text
// colour is a 32-bit value (red in the lowest byte) that reads back exactly as it was set, so
// that a window may keep a state in it (the view's range-mode button is red, 192, or green,
// 49152). A click raises QAbstractButton::clicked; so does Enter while the button has the
// focus, in any window. Screen readers read the caption, or the tool-tip of a picture-only
// button, and their Press action clicks it.
class ThreeDButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(quint32 foreColor READ foreColor WRITE setForeColor)

public:
    static constexpr quint32 defaultColor = 0x80000012u; // the desktop's button text

    explicit ThreeDButton(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 color);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look
    {
        StyledLook styled;
        qint64 pictureKey = 0;
        QSize pictureSize;

        bool operator==(const Look &other) const = default;
    };

    void nameFromToolTip();
    Look lookOf(const QStyleOptionButton &option) const;

    QPixmap m_picture;
    quint32 m_foreColor = defaultColor;
    // A click repaints the button pressed and released; hovered and focused, it has a look more.
    DrawnLooks<Look> m_drawn{4};
};
