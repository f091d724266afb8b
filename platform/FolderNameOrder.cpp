/*
 * Orders folder names by a case-blind collation that reads digit runs as numbers, and breaks
 * collation ties by plain text comparison.
 */
#include "platform/FolderNameOrder.h"

FolderNameOrder::FolderNameOrder()
{
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

bool FolderNameOrder::operator()(const QString &first, const QString &second) const
{
    const int collated = m_collator.compare(first, second);
    return collated != 0 ? collated < 0 : first < second;
}
