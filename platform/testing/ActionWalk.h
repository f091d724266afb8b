#pragma once

#include "platform/testing/WindowTextFit.h"

#include <QString>
#include <QStringList>

#include <functional>

// The screen-reader walk of a window: for every control that a click or a key changes (buttons,
// check boxes, options, panels that take clicks, sliders and scroll bars, and the entries of
// list boxes), its screen-reader action (Press, Toggle, SetValue; Press on the entry that the
// click chose) runs on one freshly opened window and the
// user's own click or key on another, and the two windows must end alike: the same captions,
// check marks, values, lists and dialogs. A window whose action runs another handler than the
// click, or none, shows up as a difference.
namespace ActionWalk {

// "control Option1, Toggle: List1 reads "SEQ_1.TXI" after the action, "SEQ_1.BMP" after a click"
QStringList differences(const std::function<WindowTextFit::OpenedWindow()> &open);

// One test failure for each difference, naming the window and the language.
void ExpectActionsMatchClicks(const std::function<WindowTextFit::OpenedWindow()> &open, const QString &window,
                              const QString &language);

} // namespace ActionWalk
