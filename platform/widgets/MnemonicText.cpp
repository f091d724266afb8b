/*
 * Drops each mnemonic ampersand and keeps the character after it; a trailing lone ampersand stays.
 */
#include "platform/widgets/MnemonicText.h"

QString withoutMnemonic(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}
