#include "platform/widgets/FolderList.h"

#include "common/PlatformMessage.h"
#include "platform/Dialogs.h"
#include "platform/FolderPlaces.h"
#include "platform/FolderTreeModel.h"
#include "platform/widgets/ElidedPathLabel.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <utility>

FolderList::FolderList(QWidget *parent)
    : QTreeView(parent), m_model(new FolderTreeModel(this)), m_pathLine(new ElidedPathLabel(this))
{
    setModel(m_model);
    connect(m_model, &FolderTreeModel::foldersGoing, this, &FolderList::noteFoldersGoing);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { m_rowsGoing = false; });
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    m_pathLine->setObjectName(QStringLiteral("pathLine"));
    m_pathLine->setAutoFillBackground(true);
    m_pathLine->setIndent(2);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { followCurrentIndex(current); });
    connect(m_model, &FolderTreeModel::folderRead, this, &FolderList::scrollOnceLoaded);
    // Once the user scrolls, the list stays where the user put it.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_scrollPending = false; });
    showChosen();
}

bool FolderList::setPath(const QString &path)
{
    if (!isFullPath(path))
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
    setPlaceAndPath(place, place);
}

void FolderList::setPlaceAndPath(const QString &place, const QString &path)
{
    if (!isFullPath(place))
        return;
    m_place = FolderPlaces::folderText(place);
    if (!setPath(path))
        showChosen();
}

void FolderList::clearPath()
{
    m_path.clear();
    showChosen();
}

// A chosen folder found gone on the way is told, as when the watch finds it gone.
void FolderList::Refresh()
{
    m_model->refresh();
    showChosen();
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Choosing the current folder again shows it opened, as a new choice does.
        followCurrentIndex(currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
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

// While rows go, the tree moves its current row off them by itself: that is no choice.
void FolderList::followCurrentIndex(const QModelIndex &current)
{
    if (current.isValid() && !m_rowsGoing)
        setPath(m_model->pathOf(current));
}

bool FolderList::isFullPath(const QString &path)
{
    return path.startsWith(QLatin1Char('/'));
}

// A chosen folder that went (renamed or removed outside the program, or on a card taken out)
// leaves no folder chosen, never a neighbour in its place: what is copied, moved or downloaded
// goes only into a folder the user chose. The tree lets go of its row before the row goes, so
// that it never moves its selection on to a neighbour.
void FolderList::noteFoldersGoing(const QStringList &folders)
{
    m_rowsGoing = true;
    const bool lost = !m_path.isEmpty()
                      && std::any_of(folders.begin(), folders.end(),
                                     [this](const QString &folder) { return m_path.startsWith(folder); });
    if (!lost)
        return;
    const QString lostPath = std::exchange(m_path, QString());
    m_scrollPending = false;
    {
        const QSignalBlocker quiet(selectionModel());
        setCurrentIndex(QModelIndex());
        clearSelection();
    }
    showPathLine();
    viewport()->update();
    // Told once the model has done with its rows: the change's handlers and the message
    // each let events through.
    QTimer::singleShot(0, this, [this, lostPath] {
        emit Change();
        Dialogs::current().messageBox(PlatformText(PlatformMessage::ChosenFolderGone, {lostPath}), MsgBoxButtons::Ok,
                                      MsgBoxIcon::Exclamation);
    });
}

void FolderList::showChosen()
{
    const QSignalBlocker quiet(selectionModel());
    const QModelIndex place = m_model->indexOf(m_place);
    if (place != rootIndex()) {
        setRootIndex(place);
        announceNewRows();
    }
    const QModelIndex chosen = m_model->indexOf(m_path);
    setCurrentIndex(chosen);
    m_scrollPending = chosen.isValid();
    showPathLine();
    if (!chosen.isValid()) {
        clearSelection();
        viewport()->update();
        return;
    }
    // Read at once, not when the view next lays itself out: the chosen folder shows opened.
    if (m_model->canFetchMore(chosen))
        m_model->fetchMore(chosen);
    expand(chosen);
    scrollTo(chosen);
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

void FolderList::scrollOnceLoaded(const QString &readFolder)
{
    if (m_path.startsWith(readFolder))
        scrollToChosenSoon();
}

// After the view has laid out the rows that came.
void FolderList::scrollToChosenSoon()
{
    if (!m_scrollPending)
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_scrollPending)
            scrollTo(m_model->indexOf(m_path));
    });
}

// The chosen folder, shortened in its middle where the line is too narrow; the whole path
// stays readable as the tool-tip and for screen readers.
void FolderList::showPathLine()
{
    m_pathLine->setPath(m_path);
    setAccessibleDescription(m_path);
}
