#pragma once

#include "imaging/state/ViewerState.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"

#include <QString>

#include <memory>

// The viewer's frame with its image core, started as the program starts with a file named
// on its command line: the frame shown, its view ready, the open due. Palettes come from a
// palette file written into folder; temperatures are shown in °C through palette 10.
class ViewerOnImage
{
public:
    ViewerOnImage(const QString &folder, const QString &path);

    // Whether the frame came up with the open of the named file due.
    bool due() const { return m_due; }
    // Opens the named file (again) as the frame's start-up open does.
    void open();

    ViewerState state;
    ViewerServices services;
    std::unique_ptr<MainMDI> frame = std::make_unique<MainMDI>(state, services);

private:
    QString m_path;
    bool m_due = false;
};
