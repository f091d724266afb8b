/*
 * Measures the full name first, then drops one character at a time with "..." appended until the
 * width falls below the limit.
 */
#include "viewer/thumbnails/CaptionFit.h"

namespace CaptionFit {

QString fit(const QString &name, int limitTwips, const std::function<int(const QString &)> &width)
{
    if (width(name) <= limitTwips)
        return name;
    const QString ellipsis = QStringLiteral("...");
    for (qsizetype kept = name.size() - 1; kept > 0; --kept) {
        const QString shortened = name.left(kept) + ellipsis;
        if (width(shortened) < limitTwips)
            return shortened;
    }
    return ellipsis;
}

} // namespace CaptionFit
