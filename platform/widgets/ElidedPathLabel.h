#pragma once

#include <QLabel>

// A one-line label for a path that may be longer than its room: the text is the path
// shortened in its middle to the label's own width, so both its start and its file or
// folder name stay in sight; the whole path is the tool-tip, the accessible name and the
// accessible description. The label never asks for the room of the whole path.
class ElidedPathLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedPathLabel(QWidget *parent = nullptr);

    void setPath(const QString &path);
    QString path() const { return m_path; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPath();
    int edgeWidth() const;
    int textRoom() const;

    QString m_path;
};
