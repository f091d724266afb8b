/*
 * Keeps the folder tree as Nodes owned through unique_ptr under an invisible root whose single row
 * is "/". Each node's children are kept sorted by m_order, and each child's row field tracks its
 * position, so lookups binary-search. Reads and path checks go to SubfolderReader tagged with a
 * ticket from m_serial. The replies come back through takeSubfolders and takeCheck, which drop any
 * reply that is out of date by comparing its ticket with a node's askedAt or born. SubfolderWatch
 * signals about folders already read lead to reads again or to checks. Rows always change through
 * insertChildren and removeChildren, which keep the view told and the row numbers current.
 */
#include "platform/FolderTreeModel.h"

#include "platform/NativePath.h"
#include "platform/SubfolderReader.h"
#include "platform/SubfolderWatch.h"

#include <QAbstractFileIconProvider>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// "/a//b/" splits into "", "a", "", "b", ""; dropping the empties leaves "a", "b", and "/" gives
// no names at all.
QList<QByteArray> namesOf(const QByteArray &path)
{
    QList<QByteArray> names = path.split('/');
    names.removeAll(QByteArray());
    return names;
}

} // namespace

struct FolderTreeModel::Node
{
    // The name's bytes as on disk, used for reader paths and for matching the reader's listings.
    QByteArray name;
    // The decoded name that is shown and that sorting and childNamed use.
    QString text;
    Node *parent = nullptr;
    // The node's position in its parent's children, used by rowIndex; numberRows keeps it current.
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;
    // The m_serial value when the row was made; a reply with an older ticket may not know this
    // row.
    quint64 born = 0;
    quint64 askedAt = 0; // the request of the read under way
    // Set once a listing has been applied; an unread node claims to have children.
    bool read = false;
    bool reading = false;
    bool readAgain = false; // changed while a read was under way
    bool watched = false;
};

FolderTreeModel::FolderTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Node>()), m_reader(new SubfolderReader(this)),
      m_watch(new SubfolderWatch(this))
{
    // The invisible root has no folder of its own to read; its one child "/" is made here.
    m_root->read = true;
    auto top = std::make_unique<Node>();
    top->name = "/";
    top->text = QStringLiteral("/");
    top->parent = m_root.get();
    m_top = top.get();
    m_root->children.push_back(std::move(top));
    connect(m_reader, &SubfolderReader::subfoldersRead, this, &FolderTreeModel::takeSubfolders);
    connect(m_reader, &SubfolderReader::pathChecked, this, &FolderTreeModel::takeCheck);
    connect(m_watch, &SubfolderWatch::subfoldersChanged, this,
            [this](const QByteArray &folder) { readAgainIfShown(folder, QByteArray()); });
    connect(m_watch, &SubfolderWatch::otherEntryCame, this, &FolderTreeModel::checkArrival);
    connect(m_watch, &SubfolderWatch::otherEntryLeft, this, &FolderTreeModel::readAgainIfShown);
}

FolderTreeModel::~FolderTreeModel() = default;

QModelIndex FolderTreeModel::indexOf(const QString &path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    Node *node = m_top;
    int depth = 0;
    // The depth of the first row made for this path, or -1 when every row already existed. For
    // example, "/home/u/x" with only "/home" shown makes "u" at depth 1 and "x" below it, so
    // firstMade is 1.
    int firstMade = -1;
    for (const QStringView text : QStringView(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        Node *child = childNamed(*node, text.toString());
        if (!child) {
            child = addChild(*node, {NativePath::encode(text), text.toString()});
            if (firstMade < 0)
                firstMade = depth;
        }
        node = child;
        ++depth;
    }
    if (firstMade >= 0)
        m_reader->check(folderBytes(*node), firstMade, ++m_serial);
    return rowIndex(node);
}

QString FolderTreeModel::pathOf(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    if (!node)
        return {};
    QString path;
    // Texts are gathered from the node up to "/": "u" under "home" gives "/home/u/", and "/"
    // itself gives "/".
    for (; node != m_top; node = node->parent)
        path.prepend(node->text + QLatin1Char('/'));
    return path.prepend(QLatin1Char('/'));
}

bool FolderTreeModel::isRead(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return node && node->read && !node->reading;
}

void FolderTreeModel::refresh()
{
    // Depth-first walk with an explicit stack. A node already being read only gets readAgain set,
    // so each node has at most one read outstanding.
    std::vector<Node *> pending{m_top};
    while (!pending.empty()) {
        Node *node = pending.back();
        pending.pop_back();
        if (node->read)
            read(*node);
        for (const auto &child : node->children)
            pending.push_back(child.get());
    }
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (!node || column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[std::size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeOf(child);
    return node ? rowIndex(node->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const Node *node = parent.isValid() ? nodeOf(parent) : m_root.get();
    return node ? int(node->children.size()) : 0;
}

int FolderTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeOf(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole)
        return node->text;
    if (role == Qt::DecorationRole) {
        // The icon is fetched on first use and cached in a mutable member.
        if (m_folderIcon.isNull())
            m_folderIcon = QAbstractFileIconProvider().icon(QAbstractFileIconProvider::Folder);
        return m_folderIcon;
    }
    return {};
}

// The tree's header stays hidden: a screen reader that asks finds nothing to read there.
QVariant FolderTreeModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex &index) const
{
    return nodeOf(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool FolderTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    const Node *node = parent.isValid() ? nodeOf(parent) : m_root.get();
    // Knowing for sure would mean reading every folder shown.
    return node && (!node->read || !node->children.empty());
}

bool FolderTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    // The reading flag keeps a view that asks repeatedly from sending a second request.
    return node && !node->read && !node->reading;
}

void FolderTreeModel::fetchMore(const QModelIndex &parent)
{
    if (Node *node = nodeOf(parent); node && !node->read && !node->reading)
        read(*node);
}

FolderTreeModel::Node *FolderTreeModel::nodeOf(const QModelIndex &index) const
{
    // An index from another model yields null, so a foreign index never reaches a Node cast.
    return index.isValid() && index.model() == this ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

QModelIndex FolderTreeModel::rowIndex(const Node *node) const
{
    // The invisible root maps to the invalid index, which is how views address the top level.
    return node && node != m_root.get() ? createIndex(node->row, 0, const_cast<Node *>(node)) : QModelIndex();
}

FolderTreeModel::Node *FolderTreeModel::nodeAt(const QByteArray &folder) const
{
    Node *node = m_top;
    for (const QByteArray &name : folder.split('/')) {
        if (name.isEmpty())
            continue;
        // Each byte name is decoded to text because children are looked up by text. Any missing
        // component gives null.
        node = childNamed(*node, NativePath::decode(name));
        if (!node)
            return nullptr;
    }
    return node;
}

FolderTreeModel::Node *FolderTreeModel::childNamed(const Node &parent, const QString &text) const
{
    const int row = rowFor(parent, text);
    // lower_bound lands on the first child not ordered before text. Because FolderNameOrder is
    // total, a child with equal text can only be there, so one comparison confirms it.
    return row < int(parent.children.size()) && parent.children[std::size_t(row)]->text == text
               ? parent.children[std::size_t(row)].get()
               : nullptr;
}

// Where a child of that name is, or would go.
int FolderTreeModel::rowFor(const Node &parent, const QString &text) const
{
    const auto found = std::lower_bound(parent.children.begin(), parent.children.end(), text,
                                        [this](const std::unique_ptr<Node> &child, const QString &wanted) {
                                            return m_order(child->text, wanted);
                                        });
    return int(found - parent.children.begin());
}

FolderTreeModel::Node *FolderTreeModel::addChild(Node &parent, const Subfolder &subfolder)
{
    const int row = rowFor(parent, subfolder.text);
    insertChildren(parent, row, &subfolder, &subfolder + 1);
    return parent.children[std::size_t(row)].get();
}

QByteArray FolderTreeModel::folderBytes(const Node &node)
{
    QByteArray path;
    // The walk stops below "/" (whose parent, the root, has no parent), so "/" contributes no
    // name. "home" → "u" gives "/home/u", and "/" alone gives "/".
    for (const Node *at = &node; at->parent && at->parent->parent; at = at->parent)
        path.prepend('/' + at->name);
    return path.isEmpty() ? QByteArray("/") : path;
}

QByteArray FolderTreeModel::childBytes(const Node &parent, const QByteArray &name)
{
    const QByteArray folder = folderBytes(parent);
    // Avoids "//name" when the parent is "/".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

void FolderTreeModel::read(Node &node)
{
    if (node.reading) {
        // Only one read is outstanding per node; takeSubfolders issues the second one when this
        // one finishes.
        node.readAgain = true;
        return;
    }
    node.reading = true;
    node.readAgain = false;
    node.askedAt = ++m_serial;
    m_reader->read(folderBytes(node), node.askedAt);
}

void FolderTreeModel::takeSubfolders(const QByteArray &folder, quint64 ticket, const QList<Subfolder> &subfolders,
                                     bool readable)
{
    Node *node = nodeAt(folder);
    // A node removed and made anew at the same path has another askedAt, so a reply to the old
    // node is dropped.
    if (!node || !node->reading || node->askedAt != ticket)
        return;
    node->reading = false;
    // Taken before the listing is applied, so a change in whether the expander should show can be
    // detected.
    const bool hadChildren = hasChildren(rowIndex(node));
    if (readable) {
        removeGone(*node, subfolders, ticket);
        addNew(*node, subfolders);
        if (!node->watched) {
            m_watch->watch(folder);
            node->watched = true;
        }
    } else {
        // A folder that cannot be read keeps the rows leading to a folder asked for; one that
        // is gone goes once the check finds so.
        m_reader->check(folder, 0, ++m_serial);
    }
    node->read = true;
    if (hadChildren != hasChildren(rowIndex(node)))
        emit dataChanged(rowIndex(node), rowIndex(node)); // the view draws its branch anew
    // The listing may already be stale, so folderRead waits for the repeated read.
    if (node->readAgain)
        read(*node);
    else
        emit folderRead(pathOf(rowIndex(node)));
}

// Removes the rows of folders not in subfolders, save those made after the read was asked.
void FolderTreeModel::removeGone(Node &node, const QList<Subfolder> &subfolders, quint64 askedAt)
{
    QSet<QByteArray> listed;
    listed.reserve(subfolders.size());
    for (const Subfolder &subfolder : subfolders)
        listed.insert(subfolder.name);
    // Walks from the bottom so that removing a run never shifts rows not yet visited, and removes
    // each run of neighbours with one call. With rows 1 and 2 gone out of 0–4, rows 4 and 3 are
    // kept, rows 1–2 go together, and the walk resumes at 0.
    for (int row = int(node.children.size()) - 1; row >= 0;) {
        const auto gone = [&](int at) {
            const Node &child = *node.children[std::size_t(at)];
            // A row born after the read was asked, such as one made by indexOf, is kept even
            // though the listing lacks it.
            return child.born < askedAt && !listed.contains(child.name);
        };
        if (!gone(row)) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && gone(first - 1))
            --first;
        removeChildren(node, first, row);
        row = first - 1;
    }
}

// Inserts the rows of the folders new in subfolders (in order), each run of neighbours at once.
// Hidden folders are left out, save those already shown.
void FolderTreeModel::addNew(Node &node, const QList<Subfolder> &subfolders)
{
    QHash<QByteArray, const Node *> shown;
    shown.reserve(qsizetype(node.children.size()));
    for (const auto &child : node.children)
        shown.insert(child->name, child.get());
    const auto isNew = [&shown](const Subfolder &subfolder) {
        return !subfolder.isHidden() && !shown.contains(subfolder.name);
    };
    int row = 0;
    const Subfolder *const listed = subfolders.constData() + subfolders.size();
    for (const Subfolder *at = subfolders.constData(); at != listed;) {
        // An existing row moves the cursor just past itself, so that later new names are placed
        // after it.
        if (const Node *existing = shown.value(at->name)) {
            row = existing->row + 1;
            ++at;
            continue;
        }
        if (!isNew(*at)) {
            ++at;
            continue;
        }
        // Advances the cursor past children ordered before the new name; the listing is taken to
        // be in m_order order.
        const auto before = [&](int r, const Subfolder &subfolder) {
            return r < int(node.children.size()) && m_order(node.children[std::size_t(r)]->text, subfolder.text);
        };
        while (before(row, *at))
            ++row;
        const Subfolder *end = at + 1;
        // The run grows while the next listed folder is new and still goes before the child at the
        // cursor. Each run becomes one insertChildren call.
        while (end != listed && isNew(*end)
               && (row >= int(node.children.size()) || m_order(end->text, node.children[std::size_t(row)]->text)))
            ++end;
        insertChildren(node, row, at, end);
        row += int(end - at);
        at = end;
    }
}

// What the worker found of a path: a row on it that leads to no folder (made before the check
// was asked) goes; a folder reached at its end that its read parent does not show yet (a link
// that came) is read in.
void FolderTreeModel::takeCheck(const QByteArray &path, quint64 ticket, int folders)
{
    const QList<QByteArray> names = namesOf(path);
    Node *node = m_top;
    for (int depth = 0; depth < names.size(); ++depth) {
        Node *child = childNamed(*node, NativePath::decode(names[depth]));
        // folders counts the leading names found to be folders, so the name at that depth leads to
        // no folder. Its row goes only if it was made before the check was asked.
        if (depth == folders) {
            if (child && child->born < ticket)
                removeChildren(*node, child->row, child->row);
            return;
        }
        if (!child) {
            // The last name is a folder that its read parent does not show, such as a link that
            // came; a hidden name stays left out.
            if (depth == names.size() - 1 && node->read && !names[depth].startsWith('.'))
                read(*node);
            return;
        }
        node = child;
    }
}

// Something that is no folder came into a folder read: a link to a folder among it is a row.
// A hidden entry becomes none (the partial file of every download or save is one): it is
// looked at only where it takes the place of a row shown.
void FolderTreeModel::checkArrival(const QByteArray &folder, const QByteArray &name)
{
    const Node *node = nodeAt(folder);
    if (!node || !node->read)
        return;
    if (name.startsWith('.') && !childNamed(*node, NativePath::decode(name)))
        return;
    const QByteArray path = childBytes(*node, name);
    // namesOf(path).size() - 1 is the depth of the entry itself: "/a" with "l" gives "/a/l", two
    // names, depth 1.
    m_reader->check(path, int(namesOf(path).size()) - 1, ++m_serial);
}

void FolderTreeModel::insertChildren(Node &parent, int row, const Subfolder *first, const Subfolder *last)
{
    // beginInsertRows must precede the change, with last = row + count - 1.
    beginInsertRows(rowIndex(&parent), row, row + int(last - first) - 1);
    std::vector<std::unique_ptr<Node>> made;
    made.reserve(std::size_t(last - first));
    for (auto at = first; at != last; ++at) {
        auto child = std::make_unique<Node>();
        child->name = at->name;
        child->text = at->text;
        child->parent = &parent;
        // Each row gets its own serial, later than every ticket issued before it.
        child->born = ++m_serial;
        made.push_back(std::move(child));
    }
    parent.children.insert(parent.children.begin() + row, std::make_move_iterator(made.begin()),
                           std::make_move_iterator(made.end()));
    // Rows from the insertion point on have shifted and need renumbering.
    numberRows(parent, row);
    endInsertRows();
}

void FolderTreeModel::removeChildren(Node &parent, int first, int last)
{
    QStringList going;
    // Paths are taken while the rows still exist, because pathOf walks the parent chain.
    for (int row = first; row <= last; ++row)
        going << pathOf(rowIndex(parent.children[std::size_t(row)].get()));
    emit foldersGoing(going);
    beginRemoveRows(rowIndex(&parent), first, last);
    // Watches under the subtree are dropped before the erase destroys the nodes that folderBytes
    // walks.
    for (int row = first; row <= last; ++row)
        forgetWatches(*parent.children[std::size_t(row)]);
    parent.children.erase(parent.children.begin() + first, parent.children.begin() + last + 1);
    numberRows(parent, first);
    endRemoveRows();
}

void FolderTreeModel::forgetWatches(Node &node)
{
    if (node.watched)
        m_watch->forget(folderBytes(node));
    for (const auto &child : node.children)
        forgetWatches(*child);
}

void FolderTreeModel::numberRows(Node &parent, int from)
{
    for (std::size_t row = std::size_t(from); row < parent.children.size(); ++row)
        parent.children[row]->row = int(row);
}

// A watched folder changed: read it again, unless only something left that is not shown.
void FolderTreeModel::readAgainIfShown(const QByteArray &folder, const QByteArray &name)
{
    Node *node = nodeAt(folder);
    if (!node || !node->read)
        return;
    // A departing entry that has no row changes nothing shown.
    if (name.isNull() || childNamed(*node, NativePath::decode(name)))
        read(*node);
}
