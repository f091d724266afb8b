#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// What the windows ask of the image core (open pipeline, palettes) and of the download
// window. The program sets each hook at start-up; a hook left empty does nothing, except
// the download window, which tells the user that it is not part of this build, and the
// end of the program, which ends the process.
struct ViewerServices
{
    // Opens the image named by the state's gImagePath (the open pipeline); clears gLoading
    // and gBusy when it ends.
    std::function<void()> openCurrentImage;

    // Reads the palette table and answers the names of the palettes the list offers.
    std::function<QStringList()> loadPalettes;

    // Applies palette index p of the table to the view's pictures and colour bars.
    std::function<void(int p)> applyPalette;

    // Shows the image browser modally; returns when it has closed.
    std::function<void()> showImageBrowser;

    // Shows the camera download window modally over the given window.
    std::function<void(QWidget &owner)> showDownloadWindow;

    // Ends the process at once with the given code.
    std::function<void(int code)> endProgram;
};
