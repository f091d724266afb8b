#pragma once

#include "platform/SubfolderListing.h"

#include <QByteArray>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Asks the file system about folders one request after the other in a thread of its own, so
// that a slow card or share never holds up the window: it reads their subfolders, and finds
// how far a path leads through folders. Each request is answered by a signal, in the thread
// of this object, in the order asked.
class SubfolderReader : public QObject
{
    Q_OBJECT

public:
    explicit SubfolderReader(QObject *parent = nullptr);
    // Waits for the request under way, if any; the requests still waiting are dropped.
    ~SubfolderReader() override;

    // ticket comes back with the answer, to tell which request it answers.
    void read(const QByteArray &folder, quint64 ticket);
    // Finds how many of path's components lead to folders, links followed; the first from
    // components are taken as folders without asking.
    void check(const QByteArray &path, int from, quint64 ticket);

signals:
    // readable is false, and subfolders empty, when the folder could not be read.
    void subfoldersRead(const QByteArray &folder, quint64 ticket, const QList<Subfolder> &subfolders, bool readable);
    // The first folders components of path are folders: all of them when path leads to one.
    void pathChecked(const QByteArray &path, quint64 ticket, int folders);

private:
    struct Request
    {
        QByteArray path;
        quint64 ticket = 0;
        int checkFrom = -1; // a read when negative
    };

    void serve();
    void answer(const Request &request, const FolderNameOrder &order);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Request> m_waiting;
    bool m_stopping = false;
    std::thread m_thread;
};
