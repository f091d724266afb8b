#pragma once

#include <QPixmap>

// The calculator's logo picture (270 by 93 pixels), drawn rather than shipped.
QPixmap FocalisLogo();
