#pragma once

#include <QPixmap>

// The pictures of the frame's tool buttons, drawn at run time (32 by 32 pixels).
namespace ToolButtonPictures {

enum class Kind { Preferences, Download, Open, SaveBmp, Thumbnails, BlackHot, PlaySound, EmbedSound, VisibleLight };

QPixmap picture(Kind kind);

} // namespace ToolButtonPictures
