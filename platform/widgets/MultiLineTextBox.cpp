/*
 * Holds the box to its limit and its character rule on every way text comes in. Keys are checked
 * before Qt handles them. Input-method commits and pastes are cut to the part that is held and
 * fits. Any other change is corrected afterwards in the textChanged handler. room() measures what
 * the selection may grow into and fitting() cuts text to it. replaceText sets m_cutting so that
 * its own rewrite neither rechecks itself nor raises Change.
 */
#include "platform/widgets/MultiLineTextBox.h"

#include "common/Windows1252.h"
#include "platform/widgets/TypedText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <climits>

namespace {

// Turns each kind of line break into "\n", CRLF first so that it becomes one break rather than
// two, so counting and filtering see breaks as the box holds them.
QString withPlainBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The text a key would insert: a break for Enter, else what it types.
QString typedText(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    return TypedText(event);
}

} // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // The character rule runs before the limit, so the limit counts only what stays. While
    // replaceText rewrites, both checks and Change are skipped, and the outer run of this handler
    // raises Change once.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        keepHeldCharacters();
        keepWithinLimit();
        if (!m_cutting)
            emit Change();
    });
}

void MultiLineTextBox::setText(const QString &text)
{
    QString plain = text;
    // Each CRLF becomes a single break; the textChanged handler then applies the character rule
    // and the limit to what was set.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(plain);
}

void MultiLineTextBox::setMaxLength(int length)
{
    // A negative length becomes 0, no limit; a smaller limit cuts the text already in the box at
    // once.
    m_maxLength = std::max(0, length);
    keepWithinLimit();
}

void MultiLineTextBox::setWindows1252Only(bool only)
{
    m_windows1252Only = only;
    keepHeldCharacters();
}

QString MultiLineTextBox::held(const QString &text) const
{
    return m_windows1252Only ? KeepWindows1252(text) : text;
}

int MultiLineTextBox::countedLength(const QString &text)
{
    // Each "\n" counts twice, as CR LF: "ab\ncd" has size 5 and counts 6.
    return int(text.size() + text.count(QLatin1Char('\n')));
}

int MultiLineTextBox::room() const
{
    if (m_maxLength <= 0)
        return INT_MAX;
    const QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    const QString selected = text.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    // The selection will be replaced, so its count is given back: limit 10, text counting 9 with 3
    // of it selected leaves room 4.
    return m_maxLength - countedLength(text) + countedLength(selected);
}

QString MultiLineTextBox::fitting(const QString &text, int room)
{
    QString kept;
    int counted = 0;
    for (const QChar c : text) {
        const int width = c == QLatin1Char('\n') ? 2 : 1;
        // Stops at the first character that would overflow instead of skipping to later ones: room
        // 3 and "a\nb" give "a\n", and room 2 gives "a".
        if (counted + width > room)
            break;
        kept.append(c);
        counted += width;
    }
    return kept;
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        const QString typed = typedText(*event);
        // A key whose text would lose a character or run past the room is swallowed whole and
        // accepted, so it goes nowhere else; keys that type nothing, and every key in a read-only
        // box, go to Qt.
        if (!typed.isEmpty() && (held(typed) != typed || countedLength(typed) > room())) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = withPlainBreaks(event->commitString());
    const QString allowed = fitting(held(commit), room());
    // An unchanged commit goes through as it came, with its preedit and replacement intact; a
    // read-only box gets the event unfiltered too.
    if (isReadOnly() || allowed == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Otherwise a copy keeps the preedit and its attributes but commits only the held part that
    // fits.
    QInputMethodEvent fitted(event->preeditString(), event->attributes());
    fitted.setCommitString(allowed, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&fitted);
    event->accept();
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    // With neither rule on, or with no text to take, the paste is left to Qt as it came.
    if (!source || !source->hasText() || (m_maxLength <= 0 && !m_windows1252Only)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData fitted;
    // Only the plain text is kept, its breaks made "\n" before it is filtered and cut to the room.
    fitted.setText(fitting(held(withPlainBreaks(source->text())), room()));
    QPlainTextEdit::insertFromMimeData(&fitted);
}

// What reaches the text by any other way (set by code, a screen reader's edit) loses the
// characters the box refuses.
void MultiLineTextBox::keepHeldCharacters()
{
    if (m_cutting || !m_windows1252Only)
        return;
    const QString text = toPlainText();
    const QString kept = held(text);
    if (kept != text)
        replaceText(kept);
}

// A text set by code that runs past the limit is cut at its end.
void MultiLineTextBox::keepWithinLimit()
{
    if (m_cutting || m_maxLength <= 0)
        return;
    const QString text = toPlainText();
    if (countedLength(text) <= m_maxLength)
        return;
    // Keeps the start of the text: a limit of 5 on "ab\ncd" keeps "ab\nc".
    replaceText(fitting(text, m_maxLength));
}

void MultiLineTextBox::replaceText(const QString &kept)
{
    // Set for the whole rewrite, so the textChanged that setPlainText raises neither refilters nor
    // raises Change.
    m_cutting = true;
    // Taken before the text is replaced and clamped, since the kept text may end before the old
    // cursor position.
    const int cursorAt = std::min(textCursor().position(), int(kept.size()));
    setPlainText(kept);
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursorAt);
    setTextCursor(cursor);
    m_cutting = false;
}
