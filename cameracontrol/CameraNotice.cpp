/*
 * Writes a Qt log warning for each card entry left out, escaping folder and name so that control
 * and non-ASCII bytes stay visible.
 */
#include "cameracontrol/CameraNotice.h"

#include <QDebug>
#include <QString>

#include <cstdio>

namespace {

QString escaped(std::string_view text)
{
    QString shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Each byte outside printable ASCII becomes a lowercase \xNN escape, so multi-byte UTF-8
        // names also show as escapes.
        if (byte < 0x20 || byte >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += QLatin1String(hex);
        } else {
            shown += QLatin1Char(c);
        }
    }
    return shown;
}

} // namespace

namespace CameraNotice {

void entryLeftOut(std::string_view folder, std::string_view name, std::string_view why)
{
    qWarning().noquote() << QStringLiteral("camera control: \"%1\" in %2 left out of the card listing: %3")
                                .arg(escaped(name), escaped(folder), QString::fromLatin1(why.data(), qsizetype(why.size())));
}

} // namespace CameraNotice
