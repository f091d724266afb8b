#pragma once

#include <QImage>

// The system clipboard as the copy commands use it: emptied, or given one picture as a
// bitmap. Picture buffers put their own pictures there themselves; this serves the fixed
// pictures and the clearing that comes first.
class Clipboard
{
public:
    static void clear();
    static void setImage(const QImage &image);
    // The picture on the clipboard, a null image when it holds none.
    static QImage image();
};
