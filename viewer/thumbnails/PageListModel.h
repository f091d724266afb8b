#pragma once

#include <QAbstractListModel>
#include <QString>

// The page list's items, "n of N" for pages 1 … N (BrowserPages::pageItemText), each made
// when it is read: a card dump has hundreds of pages, and a new listing sets them all at once.
class PageListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // The items of pageCount pages (none for 0), worded with the language's word for "of".
    void setPages(int pageCount, const QString &ofWord);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    int m_pageCount = 0;
    QString m_ofWord;
};
