/*
 * Keeps a line box's text to Windows-1252 characters within a length limit. The constructor takes
 * over the box's limit, validator and key events. validate filters and cuts every edit itself. The
 * event filter runs validate on a trial copy to refuse a typed key before the box edits.
 */
#include "platform/widgets/Windows1252Validator.h"

#include "common/Windows1252.h"
#include "platform/widgets/TypedText.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// QLineEdit's own "no limit".
constexpr int UnlimitedLength = 32767;

} // namespace

Windows1252Validator::Windows1252Validator(int maxLength, QLineEdit *box)
    : QValidator(box), m_maxLength(std::max(0, maxLength))
{
    box->setMaxLength(UnlimitedLength);
    box->setValidator(this);
    box->installEventFilter(this);
}

QValidator::State Windows1252Validator::validate(QString &input, int &position) const
{
    QString kept = KeepWindows1252(input);
    int at = kept.size() == input.size() ? position : int(KeepWindows1252(input.left(position)).size());
    // What came last ends at the cursor: its end is cut, as a length limit cuts a paste.
    if (const int excess = int(kept.size()) - m_maxLength; excess > 0) {
        // With limit 5, kept "abcdefg" and the cursor at 5 after a paste of "cde", the excess is 2
        // and from is 3: "de" goes, leaving "abcfg" with the cursor at 3.
        const int from = std::max(0, at - excess);
        kept.remove(from, at - from);
        kept.truncate(m_maxLength);
        at = std::min(from, m_maxLength);
    }
    if (kept != input) {
        input = kept;
        position = at;
    }
    // validate rewrites the input itself, so nothing is ever left Intermediate or Invalid.
    return Acceptable;
}

bool Windows1252Validator::takesWhole(const QLineEdit &box, const QString &typed) const
{
    const int start = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    QString after = box.text();
    // With no selection the length is 0, so typed is inserted at the cursor.
    after.replace(start, box.selectionLength(), typed);
    const QString whole = after;
    int position = start + int(typed.size());
    validate(after, position);
    return after == whole;
}

bool Windows1252Validator::eventFilter(QObject *watched, QEvent *event)
{
    const auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::KeyPress && !box->isReadOnly()) {
        const QString typed = TypedText(*static_cast<QKeyEvent *>(event));
        if (!typed.isEmpty() && !takesWhole(*box, typed)) {
            // The key is swallowed, so the box never sees it.
            event->accept();
            return true;
        }
    }
    return QValidator::eventFilter(watched, event);
}
