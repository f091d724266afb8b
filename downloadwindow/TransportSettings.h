#pragma once

#include <QString>

// portlink.conf, the transport library's settings in the config folder, as the download
// window sees it. The library reads it itself when the camera is connected and, where it is
// no settings file, goes on with its defaults without a word: the window tells the user.
namespace TransportSettings {

QString filePath();

// The message that tells the user the file was not read and why; empty when it was read or
// there is none.
QString refusalMessage(const QString &path = filePath());

} // namespace TransportSettings
