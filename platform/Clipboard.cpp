#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
QClipboard *systemClipboard()
{
    // Without an application object there is no clipboard; the commands then change nothing.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

void Clipboard::clear()
{
    if (QClipboard *clipboard = systemClipboard())
        clipboard->clear();
}

void Clipboard::setImage(const QImage &image)
{
    if (QClipboard *clipboard = systemClipboard())
        clipboard->setImage(image);
}

QImage Clipboard::image()
{
    QClipboard *clipboard = systemClipboard();
    return clipboard ? clipboard->image() : QImage();
}
