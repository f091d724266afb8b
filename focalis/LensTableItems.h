#pragma once

#include <QString>

#include <optional>

// Reads the lens table as a sequence of items: items are separated by commas or line
// ends, blanks and empty lines before an item are skipped, a text in double quotes keeps
// its commas (whatever follows the closing quote up to the next separator is dropped),
// an unquoted item loses its trailing blanks.
class LensTableItems
{
public:
    explicit LensTableItems(QString text);

    // The next item, or nullopt once the text is used up.
    std::optional<QString> next();

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atLineEnd() const;
    void skipSeparator();
    QString readQuoted();
    QString readPlain();

    QString m_text;
    qsizetype m_pos = 0;
};
