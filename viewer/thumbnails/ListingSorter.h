#pragma once

#include "viewer/thumbnails/ListedNames.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Gathers the names of a listing and gives them back in the browser's order: by their
// case-folded form, code unit by code unit, and names that fold alike by their own code units.
// Made for card dumps of thousands of names: a name of plain ASCII is folded on its bytes,
// and the order comes from radix passes over the first folded code units of each name, held
// as two numbers, so that only names alike that far are compared whole.
class ListingSorter
{
public:
    // A name of plain ASCII, as the directory holds it.
    void addAscii(QByteArrayView name);
    void add(const QString &name);

    ListedNames sorted() &&;

private:
    // A name's first folded code units as two numbers that order as the units do, and its
    // place among the names added.
    struct Key
    {
        std::uint64_t first = 0;
        std::uint64_t next = 0;
        int index = 0;
    };

    std::vector<Key> keys() const;
    std::uint64_t packedUnits(const ListedNames::Span &folded, int word) const;
    bool comesBefore(const Key &a, const Key &b) const;
    void orderAlikeKeys(std::vector<Key> &keys) const;

    QString m_text;
    std::vector<ListedNames::Span> m_spans;
    std::u16string m_folded;
    std::vector<ListedNames::Span> m_foldedSpans;
    // Every folded code unit is below 256: eight of them fit a number, not four.
    bool m_narrow = true;
};
