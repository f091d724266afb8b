#include "platform/widgets/ElidedPathLabel.h"

#include <algorithm>

ElidedPathLabel::ElidedPathLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidedPathLabel::setPath(const QString &path)
{
    m_path = path;
    setToolTip(path);
    setAccessibleName(path);
    setAccessibleDescription(path);
    showPath();
}

QSize ElidedPathLabel::sizeHint() const
{
    return minimumSizeHint();
}

// Room for the ellipsis alone: the label shortens the path to whatever width it gets.
QSize ElidedPathLabel::minimumSizeHint() const
{
    return {edgeWidth() + fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), QLabel::minimumSizeHint().height()};
}

void ElidedPathLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showPath();
}

void ElidedPathLabel::showPath()
{
    setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, textRoom()));
}

// Frame, margins and, on both sides to be safe, the indent (a framed label without one of
// its own indents by half an x).
int ElidedPathLabel::edgeWidth() const
{
    int indentWidth = indent();
    if (indentWidth < 0)
        indentWidth = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return width() - contentsRect().width() + 2 * margin() + 2 * indentWidth;
}

int ElidedPathLabel::textRoom() const
{
    return std::max(0, width() - edgeWidth());
}
