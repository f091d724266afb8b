/*
 * Builds two hashes from static tables: texts by id, decoded from UTF-8, and table ids by platform
 * message; a missing id gives an empty text or 0, and ids() sorts the keys, as hash order is
 * unspecified.
 */
#include "common/StringTable.h"

#include <algorithm>

StringTable::StringTable(std::span<const StringEntry> entries, std::span<const PlatformMessageId> platformIds)
{
    m_texts.reserve(qsizetype(entries.size()));
    for (const StringEntry &entry : entries)
        m_texts.insert(entry.id, QString::fromUtf8(entry.text));
    for (const PlatformMessageId &platformId : platformIds)
        m_platformIds.insert(int(platformId.message), platformId.id);
}

QString StringTable::text(int id) const
{
    return m_texts.value(id);
}

bool StringTable::contains(int id) const
{
    return m_texts.contains(id);
}

QList<int> StringTable::ids() const
{
    QList<int> sorted = m_texts.keys();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

int StringTable::platformMessageId(PlatformMessage message) const
{
    return m_platformIds.value(int(message));
}
