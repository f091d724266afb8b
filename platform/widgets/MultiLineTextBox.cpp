#include "platform/widgets/MultiLineTextBox.h"

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        keepWithinLimit();
        if (!m_cutting)
            emit Change();
    });
}

void MultiLineTextBox::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(plain);
}

void MultiLineTextBox::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    keepWithinLimit();
}

int MultiLineTextBox::countedLength(const QString &text)
{
    return int(text.size() + text.count(QLatin1Char('\n')));
}

void MultiLineTextBox::keepWithinLimit()
{
    if (m_cutting || m_maxLength <= 0)
        return;
    const QString text = toPlainText();
    if (countedLength(text) <= m_maxLength)
        return;
    QString kept;
    int counted = 0;
    for (const QChar c : text) {
        const int width = c == QLatin1Char('\n') ? 2 : 1;
        if (counted + width > m_maxLength)
            break;
        kept.append(c);
        counted += width;
    }
    m_cutting = true;
    const int cursorAt = std::min(textCursor().position(), int(kept.size()));
    setPlainText(kept);
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursorAt);
    setTextCursor(cursor);
    m_cutting = false;
}
