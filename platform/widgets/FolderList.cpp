#include "platform/widgets/FolderList.h"

#include "platform/FolderPlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSignalBlocker>

FolderList::FolderList(QWidget *parent) : QTreeView(parent), m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_model->setRootPath(QStringLiteral("/"));
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { followCurrentIndex(current); });
    setPlace(QStringLiteral("/"));
}

bool FolderList::setPath(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    const QString folder = FolderPlaces::folderText(path);
    if (!folder.startsWith(m_place))
        m_place = QStringLiteral("/");
    const bool changed = folder != m_path;
    m_path = folder;
    showChosen();
    if (changed)
        emit Change();
    return true;
}

void FolderList::setPlace(const QString &place)
{
    if (!QFileInfo(place).isDir())
        return;
    m_place = FolderPlaces::folderText(place);
    setPath(m_place);
}

void FolderList::Refresh()
{
    // The model watches the folders it has read; dropping the root makes it read them anew.
    m_model->setRootPath(QString());
    m_model->setRootPath(QStringLiteral("/"));
    if (!QFileInfo(m_path).isDir()) {
        setPath(m_place);
        return;
    }
    showChosen();
}

void FolderList::followCurrentIndex(const QModelIndex &current)
{
    if (current.isValid())
        setPath(m_model->filePath(current));
}

void FolderList::showChosen()
{
    const QSignalBlocker quiet(selectionModel());
    setRootIndex(m_model->index(m_place));
    const QModelIndex chosen = m_model->index(m_path);
    setCurrentIndex(chosen);
    expand(chosen);
    scrollTo(chosen);
}
