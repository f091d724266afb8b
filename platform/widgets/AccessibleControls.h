#pragma once

// Makes every control's screen-reader action run what a click runs. Qt's own Toggle action on
// a check box or an option only flips its check mark: the window's click handler never runs,
// so the window would show a choice that it has not acted on. A list box is named by its
// purpose and its entries are chosen by their action as by a click; a menu item's Press
// answers the reader before its command runs, as a click does; a plain widget or dialog that
// is a window reads as a frame or a dialog and shows readers only the controls it shows.
// Each program calls Install() once, after its QApplication is made and before its first
// window.
namespace AccessibleControls {

void Install();

} // namespace AccessibleControls
