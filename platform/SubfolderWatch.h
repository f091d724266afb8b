#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

class QSocketNotifier;

// Tells when subfolders come into or leave the folders it watches, from the kernel's watch on
// each folder. A folder watched under two names (a link and its target) is told about under
// both. Files leaving are told apart from folders, so that a download into a watched folder
// of thousands of images causes no reading; what came that is no folder itself is told for
// the caller to look at outside the window's thread, since a link among it may lead to a
// folder. A folder that cannot be watched (a network share, the kernel's limit of watches
// reached) is simply not told about.
class SubfolderWatch : public QObject
{
    Q_OBJECT

public:
    explicit SubfolderWatch(QObject *parent = nullptr);
    ~SubfolderWatch() override;

    void watch(const QByteArray &folder);
    void forget(const QByteArray &folder);

signals:
    // A subfolder came or went; or the folder itself went or was renamed, or so much changed
    // that the kernel lost count.
    void subfoldersChanged(const QByteArray &folder);
    // Something that is no folder itself came into folder: a link to a folder may be it.
    void otherEntryCame(const QByteArray &folder, const QByteArray &name);
    // Something that is no folder itself left folder: a link to a folder may have been it.
    void otherEntryLeft(const QByteArray &folder, const QByteArray &name);

private:
    void readEvents();
    void tell(const QByteArray &folder, quint32 mask, const QByteArray &name);

    int m_queue = -1;
    QSocketNotifier *m_notifier = nullptr;
    // The names each kernel watch is known by: one folder reached under several names has
    // one watch.
    QHash<int, QList<QByteArray>> m_folders;
    QHash<QByteArray, int> m_watches;
};
