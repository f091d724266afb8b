#pragma once

#include <QString>

class ImageView;
class SitAttachmentLoader;
struct ViewerState;

struct OpenOutcome
{
    bool opened = false;
    QString message; // why the file did not open, for the caller to show; empty otherwise
};

// Opens the image named by state.image.gImagePath (set by the caller with gImageName,
// gOpenBusy, gLoading and gBusy): resets the view, reads the file with the reader its
// extension chooses, and finishes the image for every kind: sizes, range controls, unit
// options, legend, palette, zoom and the range mode that maps the temperatures. A file
// that cannot be opened leaves the program without an image and answers why. An empty
// path changes nothing but the two flags.
OpenOutcome OpenCurrentImage(ViewerState &state, ImageView &view, SitAttachmentLoader *attachments = nullptr);

// The state without an image, as File > Close leaves it.
void ShowNoImage(ViewerState &state, ImageView &view);
