#pragma once

#include "platform/FolderNameOrder.h"
#include "platform/SubfolderListing.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <memory>
#include <vector>

class SubfolderReader;
class SubfolderWatch;

// The folders of the file system as one tree of one column, "/" its only top row. A folder's
// subfolders are read when the view opens it (or a caller asks for them), in a thread of
// their own, and sorted by FolderNameOrder; until then the folder counts as having some.
// Folders whose names start with a dot are left out, unless one lies on a path asked for.
// A folder once read is watched, so that subfolders coming and going show without a word.
// The window's thread never asks the file system: what a path leads to is found in the
// reading thread too, and a row that leads to no folder goes.
// Paths are folder texts (NativePath): a name that is not valid UTF-8 keeps its bytes.
class FolderTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit FolderTreeModel(QObject *parent = nullptr);
    ~FolderTreeModel() override;

    // The row of the folder at path (a full path), made at once with the rows leading to it
    // while their folders are not read yet. Rows so made are checked in the reading thread,
    // and go when no folder is found there; invalid only for a path that is not full.
    QModelIndex indexOf(const QString &path);
    // The folder of a row as a folder text ending in "/"; empty for no row.
    QString pathOf(const QModelIndex &index) const;
    // Whether the row's subfolders are read and shown, with no reading of them under way.
    bool isRead(const QModelIndex &index) const;
    // Reads every folder read so far anew.
    void refresh();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // The subfolders of folder (a folder text ending in "/") are read and shown.
    void folderRead(const QString &folder);
    // The rows of these folders (folder texts ending in "/"), and the rows below them, are
    // about to go: the folders were found gone, renamed or removed. Told before the rows go,
    // so that a view's choice among them is known lost before it moves to a neighbour.
    void foldersGoing(const QStringList &folders);

private:
    struct Node;

    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex rowIndex(const Node *node) const;
    Node *nodeAt(const QByteArray &folder) const;
    Node *childNamed(const Node &parent, const QString &text) const;
    int rowFor(const Node &parent, const QString &text) const;
    Node *addChild(Node &parent, const Subfolder &subfolder);
    static QByteArray folderBytes(const Node &node);
    static QByteArray childBytes(const Node &parent, const QByteArray &name);

    void read(Node &node);
    void takeSubfolders(const QByteArray &folder, quint64 ticket, const QList<Subfolder> &subfolders, bool readable);
    void takeCheck(const QByteArray &path, quint64 ticket, int folders);
    void checkArrival(const QByteArray &folder, const QByteArray &name);
    void removeGone(Node &node, const QList<Subfolder> &subfolders, quint64 askedAt);
    void addNew(Node &node, const QList<Subfolder> &subfolders);
    void insertChildren(Node &parent, int row, const Subfolder *first, const Subfolder *last);
    void removeChildren(Node &parent, int first, int last);
    void forgetWatches(Node &node);
    static void numberRows(Node &parent, int from);
    void readAgainIfShown(const QByteArray &folder, const QByteArray &name);

    std::unique_ptr<Node> m_root;
    Node *m_top;
    FolderNameOrder m_order;
    SubfolderReader *m_reader;
    SubfolderWatch *m_watch;
    // Counts requests and made rows: a read asked before a row was made may not know it.
    quint64 m_serial = 0;
    mutable QIcon m_folderIcon;
};
