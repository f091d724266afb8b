#include "platform/widgets/FolderList.h"

#include "platform/FileFacts.h"
#include "platform/FolderPlaces.h"
#include "platform/widgets/ElidedPathLabel.h"
#include "platform/widgets/FolderIcons.h"

#include <QAccessible>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

FolderList::FolderList(QWidget *parent)
    : QTreeView(parent), m_model(new QFileSystemModel(this)), m_pathLine(new ElidedPathLabel(this))
{
    static FolderIcons icons; // asked from the model's own thread too; it holds nothing
    m_model->setIconProvider(&icons);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_model->setRootPath(QStringLiteral("/"));
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    m_pathLine->setObjectName(QStringLiteral("pathLine"));
    m_pathLine->setAutoFillBackground(true);
    m_pathLine->setIndent(2);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { followCurrentIndex(current); });
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &FolderList::scrollOnceLoaded);
    connect(m_model, &QFileSystemModel::layoutChanged, this, &FolderList::scrollToChosenSoon);
    // Once the user scrolls, the list stays where the user put it.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_scrollPending = false; });
    setPlace(QStringLiteral("/"));
}

bool FolderList::setPath(const QString &path)
{
    if (path.isEmpty() || !FileFacts::isFolder(path))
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
    if (!FileFacts::isFolder(place))
        return;
    m_place = FolderPlaces::folderText(place);
    setPath(m_place);
}

void FolderList::Refresh()
{
    // The model watches the folders it has read; dropping the root makes it read them anew.
    m_model->setRootPath(QString());
    m_model->setRootPath(QStringLiteral("/"));
    if (!FileFacts::isFolder(m_path)) {
        setPath(m_place);
        return;
    }
    showChosen();
}

void FolderList::mousePressEvent(QMouseEvent *event)
{
    m_scrollPending = false;
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void FolderList::wheelEvent(QWheelEvent *event)
{
    m_scrollPending = false;
    QTreeView::wheelEvent(event);
}

void FolderList::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    const QRect area = contentsRect();
    m_pathLine->setGeometry(area.x(), area.y(), area.width(), m_pathLine->sizeHint().height());
}

// The tree's own layout sets the margins for its (hidden) header; the path line takes that room.
void FolderList::updateGeometries()
{
    QTreeView::updateGeometries();
    setViewportMargins(0, m_pathLine->sizeHint().height(), 0, 0);
}

void FolderList::followCurrentIndex(const QModelIndex &current)
{
    if (current.isValid())
        setPath(m_model->filePath(current));
}

void FolderList::showChosen()
{
    const QSignalBlocker quiet(selectionModel());
    const QModelIndex place = m_model->index(m_place);
    if (place != rootIndex()) {
        setRootIndex(place);
        announceNewRows();
    }
    const QModelIndex chosen = m_model->index(m_path);
    setCurrentIndex(chosen);
    expand(chosen);
    scrollTo(chosen);
    m_scrollPending = true;
    showPathLine();
}

// Another place puts other folders in every row; a screen reader that is not told keeps
// reading the rows it knew.
void FolderList::announceNewRows()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent newRows(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&newRows);
}

void FolderList::scrollOnceLoaded(const QString &loadedFolder)
{
    if (m_path.startsWith(FolderPlaces::folderText(loadedFolder)))
        scrollToChosenSoon();
}

// After the model has sorted what it read.
void FolderList::scrollToChosenSoon()
{
    if (!m_scrollPending)
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_scrollPending)
            scrollTo(m_model->index(m_path));
    });
}

// The chosen folder, shortened in its middle where the line is too narrow; the whole path
// stays readable as the tool-tip and for screen readers.
void FolderList::showPathLine()
{
    m_pathLine->setPath(m_path);
    setAccessibleDescription(m_path);
}
