#pragma once

#include "platform/widgets/DrawnLooks.h"

#include <QGroupBox>

class QStyleOptionGroupBox;

// The 3-D frame: a captioned group around other controls. Screen readers read the caption
// as a group's title.
class ThreeDFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit ThreeDFrame(QWidget *parent = nullptr);

    QString caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look
    {
        StyledLook styled;
        int captionAlignment = 0;
        QColor captionColour;
        QStyle::SubControls parts;
        QStyle::SubControls activeParts;

        bool operator==(const Look &other) const = default;
    };

    Look lookOf(const QStyleOptionGroupBox &option) const;

    // The buttons inside a frame repaint at every press and release, and the frame beneath them.
    DrawnLooks<Look> m_drawn{1};
};
