#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A file dialog's filter in the classic form: pairs of description and patterns separated by
// "|", several patterns of one pair separated by ";" ("JPEG Images (*.JPG)|*.JPG|All Files
// *.*|*.*"). Patterns match file names without regard to case, as the camera's files carry
// upper-case names on some cards and lower-case ones on others; "*.*" matches every name,
// also one without a dot.
class FileDialogFilter
{
public:
    struct Entry
    {
        QString description;
        QStringList patterns;
    };

    FileDialogFilter() = default;
    explicit FileDialogFilter(const QString &filterText);

    const QList<Entry> &entries() const { return m_entries; }
    qsizetype count() const { return m_entries.size(); }

    // Whether name matches a pattern of the entry at the 1-based index (false outside).
    bool matches(const QString &name, int index) const;

    // The entries as Qt's file dialogs take them: the description as given, followed by the
    // patterns in parentheses, spelt so that they match either case.
    QStringList qtNameFilters() const;

    static QString caseBlindPattern(const QString &pattern);

private:
    QList<Entry> m_entries;
};
