#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The file names of one folder listing in their order, held in one text: a card dump's
// thousands of names take a few allocations rather than one each, and a copy shares them.
// A name becomes a string of its own only when it is asked for.
class ListedNames
{
public:
    // Where a name lies in the text.
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    ListedNames() = default;
    // The names are the spans of text, in the order given.
    ListedNames(QString text, std::vector<Span> spans);

    int count() const { return m_names ? int(m_names->spans.size()) : 0; }
    bool isEmpty() const { return count() == 0; }
    // The name at index; an empty text outside 0 … count() − 1.
    QString at(int index) const;
    QStringList toStringList() const;

private:
    struct Names
    {
        QString text;
        std::vector<Span> spans;
    };

    std::shared_ptr<const Names> m_names;
};
