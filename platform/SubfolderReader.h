#pragma once

#include "platform/SubfolderListing.h"

#include <QByteArray>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Reads the subfolders of folders one after the other in a thread of its own, so that a slow
// card or share never holds up the window. Each read is answered by subfoldersRead, in the
// thread of this object, in the order asked.
class SubfolderReader : public QObject
{
    Q_OBJECT

public:
    explicit SubfolderReader(QObject *parent = nullptr);
    // Waits for the read under way, if any; the reads still waiting are dropped.
    ~SubfolderReader() override;

    // ticket comes back with the answer, to tell which request it answers.
    void read(const QByteArray &folder, quint64 ticket);

signals:
    // readable is false, and subfolders empty, when the folder could not be read.
    void subfoldersRead(const QByteArray &folder, quint64 ticket, const QList<Subfolder> &subfolders, bool readable);

private:
    struct Request
    {
        QByteArray folder;
        quint64 ticket = 0;
    };

    void serve();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Request> m_waiting;
    bool m_stopping = false;
    std::thread m_thread;
};
