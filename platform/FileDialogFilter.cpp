/*
 * Splits a "|"-separated filter into entries of a description and its patterns once, then matches
 * names against one entry or spells the entries as Qt name filters.
 */
#include "platform/FileDialogFilter.h"

#include <QRegularExpression>

FileDialogFilter::FileDialogFilter(const QString &filterText)
{
    const QStringList parts = filterText.split(QLatin1Char('|'));
    // Parts are taken in pairs, so a trailing description without patterns, as in "A|*.a|B", makes
    // no entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        Entry entry;
        entry.description = parts.at(i);
        // Empty pieces between semicolons are skipped.
        for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            entry.patterns.append(pattern.trimmed());
        m_entries.append(entry);
    }
}

bool FileDialogFilter::matches(const QString &name, int index) const
{
    if (index < 1 || index > m_entries.size())
        return false;
    for (const QString &pattern : m_entries.at(index - 1).patterns) {
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
            return true;
        // The wildcard expression is anchored to the whole name and matched without regard to
        // case.
        const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        if (expression.match(name).hasMatch())
            return true;
    }
    return false;
}

QStringList FileDialogFilter::qtNameFilters() const
{
    QStringList filters;
    for (const Entry &entry : m_entries) {
        QStringList patterns;
        for (const QString &pattern : entry.patterns)
            patterns.append(caseBlindPattern(pattern));
        filters.append(entry.description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

QString FileDialogFilter::caseBlindPattern(const QString &pattern)
{
    // A literal "*.*" would leave out names without a dot, while "*" lists them all.
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    QString blind;
    // Each letter becomes a bracket of both its cases, so "*.jpg" becomes "*.[Jj][Pp][Gg]".
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper)
            blind.append(c);
        else
            blind.append(QLatin1Char('[') + upper + lower + QLatin1Char(']'));
    }
    return blind;
}
