#pragma once

#include <QString>

// English, German and Spanish word exactly one thing in the singular and every other count,
// none included, in the plural. Gives the text for count, its markers still to be filled.
inline QString CountedText(qint64 count, const QString &one, const QString &many)
{
    return count == 1 ? one : many;
}
