#pragma once

#include <QString>

class QKeyEvent;

// The text a key press types into a text box: none for keys that only edit, move or run a
// shortcut, whose text is a control character if anything. A character outside the basic
// plane comes as its two halves.
QString TypedText(const QKeyEvent &event);
