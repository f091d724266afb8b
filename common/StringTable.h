#pragma once

#include "common/PlatformMessage.h"

#include <QHash>
#include <QString>

#include <span>

// One text of a program's string table. English texts carry the base id (below 1000),
// German the base id + 1000, Spanish the base id + 2000. Texts are UTF-8.
struct StringEntry
{
    int id;
    const char *text;
};

// The base id of the table's entry that words one of the platform layer's messages.
struct PlatformMessageId
{
    PlatformMessage message;
    int id;
};

class StringTable
{
public:
    StringTable() = default;
    explicit StringTable(std::span<const StringEntry> entries, std::span<const PlatformMessageId> platformIds = {});

    // The text at id, or an empty text when the table has no such entry.
    QString text(int id) const;
    bool contains(int id) const;
    qsizetype size() const { return m_texts.size(); }
    QList<int> ids() const;
    // The base id that words message, or 0 when this table leaves it to the default wording.
    int platformMessageId(PlatformMessage message) const;

private:
    QHash<int, QString> m_texts;
    QHash<int, int> m_platformIds;
};
