/*
 * Writes a palette file into the folder, binds the image core to the frame, shows it, then pumps
 * events for up to 5000 ms until the frame's open timer starts. The timer is stopped at once, so
 * the open runs only when open() calls the timer's handler directly.
 */
#include "bench/viewer/ViewerOnImage.h"

#include "tools/palettes/PaletteRamps.h"
#include "viewer/mainwindow/ImageCoreServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

ViewerOnImage::ViewerOnImage(const QString &folder, const QString &path) : m_path(path)
{
    QFile palettes(QDir(folder).filePath(QStringLiteral("palette.dta")));
    if (palettes.open(QIODevice::WriteOnly))
        palettes.write(PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes()));
    palettes.close();
    UseImageCore(services, state, *frame, palettes.fileName());
    state.gDefaultUnit = state.gTempUnit = QStringLiteral("C");
    state.gDefaultPalette = 10;
    state.gStartFile = path;
    frame->Show();
    // The view starts the frame's open timer once it is ready.
    QElapsedTimer waited;
    waited.start();
    while (!frame->Timer1->isActive() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    m_due = frame->Timer1->isActive();
    // Stopped so the open runs only through open(), never on its own.
    frame->Timer1->stop();
}

void ViewerOnImage::open()
{
    // Set before each call so every open() names the same file.
    state.gStartFile = m_path;
    frame->Timer1_Timer();
    QCoreApplication::processEvents(); // the window paints what the open changed
}
