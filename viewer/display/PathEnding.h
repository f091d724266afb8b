#pragma once

#include <QString>
#include <QStringView>

// Image kinds are told by the last characters of the path, compared without regard to
// letter case: paths keep the case the user or the file system gave them.
bool PathEndsWith(const QString &path, QStringView ending);
