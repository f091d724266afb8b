/*
 * Words a platform message through the function the running program installed, putting the
 * arguments in place of its %1 to %9 markers in one pass; without one, the text is the message's
 * number and arguments joined by blanks.
 */
#include "common/PlatformMessage.h"

#include <utility>

namespace {

PlatformWording installedWording = nullptr;

// One pass over the template, so that an argument holding "%2" (a path may) stays as it is.
QString withArguments(const QString &wording, const QStringList &args)
{
    QString text;
    text.reserve(wording.size());
    for (qsizetype i = 0; i < wording.size(); ++i) {
        const QChar c = wording[i];
        if (c == QLatin1Char('%') && i + 1 < wording.size() && wording[i + 1].isDigit()) {
            // One digit only: "%12" is argument 1 followed by "2", and %0 or a marker with no
            // argument stays as written.
            const int index = wording[i + 1].digitValue() - 1;
            if (index >= 0 && index < args.size()) {
                text += args[index];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace

PlatformWording SetPlatformWording(PlatformWording wording)
{
    return std::exchange(installedWording, wording);
}

QString PlatformText(PlatformMessage message, const QStringList &args)
{
    if (!installedWording)
        return (QStringList{QLatin1Char('#') + QString::number(int(message))} + args).join(QLatin1Char(' '));
    return withArguments(installedWording(message), args);
}
