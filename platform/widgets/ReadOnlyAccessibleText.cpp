/*
 * Serves screen readers the text given by readText, read afresh on every call, as one plain run
 * with nothing selected and the cursor always at 0.
 */
#include "platform/widgets/ReadOnlyAccessibleText.h"

#include <QPoint>
#include <QRect>

#include <algorithm>

void ReadOnlyAccessibleText::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ReadOnlyAccessibleText::selectionCount() const
{
    return 0;
}

void ReadOnlyAccessibleText::addSelection(int, int) {}

void ReadOnlyAccessibleText::removeSelection(int) {}

void ReadOnlyAccessibleText::setSelection(int, int, int) {}

int ReadOnlyAccessibleText::cursorPosition() const
{
    return 0;
}

void ReadOnlyAccessibleText::setCursorPosition(int) {}

// Offsets outside the text are held to it, as readers may ask for a range past its end.
QString ReadOnlyAccessibleText::text(int startOffset, int endOffset) const
{
    const QString whole = readText();
    // Offsets are held inside the text: for "abc", 1 to 10 gives "bc", and a start past the end
    // gives an empty string.
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
    const qsizetype end = std::clamp<qsizetype>(endOffset, start, whole.size());
    return whole.mid(start, end - start);
}

int ReadOnlyAccessibleText::characterCount() const
{
    return int(readText().size());
}

QRect ReadOnlyAccessibleText::characterRect(int) const
{
    return {};
}

int ReadOnlyAccessibleText::offsetAtPoint(const QPoint &) const
{
    // -1 answers that no character lies at any point.
    return -1;
}

void ReadOnlyAccessibleText::scrollToSubstring(int, int) {}

// One run without attributes of its own.
QString ReadOnlyAccessibleText::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
