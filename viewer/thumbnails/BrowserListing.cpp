#include "viewer/thumbnails/BrowserListing.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace BrowserListing {

QStringList extensionsFor(int typeIndex)
{
    static const std::array<QStringList, TypeCount> extensions = {
        QStringList{QStringLiteral("BMP"), QStringLiteral("TIF"), QStringLiteral("JPG"), QStringLiteral("TXI"),
                    QStringLiteral("TMP"), QStringLiteral("SIT"), QStringLiteral("RTI")},
        QStringList{QStringLiteral("BMP")}, QStringList{QStringLiteral("TIF")}, QStringList{QStringLiteral("JPG")},
        QStringList{QStringLiteral("SIT")}, QStringList{QStringLiteral("TXI")}, QStringList{QStringLiteral("TMP")},
        QStringList{QStringLiteral("RTI")}};
    return extensions[std::size_t(typeIndex >= 0 && typeIndex < TypeCount ? typeIndex : AllImages)];
}

QStringList list(const QString &folder, int typeIndex)
{
    QStringList patterns;
    for (const QString &extension : extensionsFor(typeIndex))
        patterns << QStringLiteral("*.") + extension;
    // Names are compared without regard to case, and sorted here rather than by QDir, which
    // would look at every file's details first.
    QStringList names = QDir(folder).entryList(patterns, QDir::Files, QDir::Unsorted);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace BrowserListing
