/*
 * Keeps only the page count and the word for "of"; each row's text is built by BrowserPages when a
 * view reads it.
 */
#include "viewer/thumbnails/PageListModel.h"

#include "viewer/thumbnails/BrowserPages.h"

#include <algorithm>

void PageListModel::setPages(int pageCount, const QString &ofWord)
{
    beginResetModel();
    // A negative count gives no rows rather than a negative row count.
    m_pageCount = std::max(pageCount, 0);
    m_ofWord = ofWord;
    endResetModel();
}

int PageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_pageCount;
}

QVariant PageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return BrowserPages::pageItemText(index.row() + 1, m_pageCount, m_ofWord);
}
