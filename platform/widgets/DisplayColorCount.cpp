/*
 * Reads the primary screen's bit depth and turns it into a colour count with GetColorCount.
 */
#include "platform/widgets/DisplayColorCount.h"

#include "common/ColorCount.h"

#include <QGuiApplication>
#include <QScreen>

float GetDisplayColorCount()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0.0f;
    return GetColorCount(screen->depth());
}
