/*
 * Joins the three build-time version numbers with dots into one string.
 */
#include "viewer/view/ViewerVersion.h"

QString ViewerVersion::text()
{
    return QStringLiteral("%1.%2.%3")
        .arg(PYRELLE_VERSION_MAJOR)
        .arg(PYRELLE_VERSION_MINOR)
        .arg(PYRELLE_VERSION_REVISION);
}
