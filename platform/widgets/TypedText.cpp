/*
 * Returns a key press's text only when none of its characters is a control character; otherwise
 * empty.
 */
#include "platform/widgets/TypedText.h"

#include <QKeyEvent>

#include <algorithm>

QString TypedText(const QKeyEvent &event)
{
    const QString text = event.text();
    const bool typesText = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
    return typesText ? text : QString();
}
