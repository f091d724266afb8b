#pragma once

#include <QString>

class MainMDI;
class SitAttachmentLoader;
struct ViewerServices;
struct ViewerState;

// Connects the frame's hooks to the image core: opening goes down the open road (a file that
// does not open is explained in a message box and leaves no image open), the palette table
// is read from paletteFile (palette.dta shipped beside the program when empty) and a palette
// choice colours the picture and both colour bars. The sound note and the visible-light
// picture of SIT images go to attachments, when given.
void UseImageCore(ViewerServices &services, ViewerState &state, MainMDI &frame, const QString &paletteFile = {},
                  SitAttachmentLoader *attachments = nullptr);
