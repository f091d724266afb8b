#include "platform/TextShapes.h"

TextShapes::TextShapes(const QFont &font) : m_font(font), m_metrics(font), m_pixelMetrics(font) {}

int TextShapes::pixelAdvance(const QString &line)
{
    return qRound(this->line(line).advance());
}

const ShapedTextLine &TextShapes::line(const QString &text)
{
    auto found = m_lines.find(text);
    if (found == m_lines.end())
        found = m_lines.try_emplace(text, text, m_font).first;
    return found->second;
}
