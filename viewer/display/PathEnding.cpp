/*
 * Delegates to QString::endsWith with case-insensitive comparison.
 */
#include "viewer/display/PathEnding.h"

bool PathEndsWith(const QString &path, QStringView ending)
{
    return path.endsWith(ending, Qt::CaseInsensitive);
}
