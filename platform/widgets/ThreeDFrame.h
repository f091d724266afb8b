#pragma once

#include <QGroupBox>

// The 3-D frame: a captioned group around other controls. Screen readers read the caption
// as a group's title.
class ThreeDFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit ThreeDFrame(QWidget *parent = nullptr);

    QString caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }
};
