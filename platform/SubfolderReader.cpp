/*
 * Answers folder questions on one worker thread: read() and check() queue a Request under m_lock
 * and wake the thread, serve() takes requests front first, and answer() does the file system work
 * there. answer() then posts the signal through a queued call, so it is emitted in this object's
 * thread. The destructor sets m_stopping, drops what still waits and joins the thread.
 */
#include "platform/SubfolderReader.h"

#include "platform/FolderNameOrder.h"

#include <algorithm>

#include <sys/stat.h>

namespace {

bool isFolder(const QByteArray &path)
{
    struct stat facts {};
    return ::stat(path.constData(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

// How many of path's components lead to folders, counting the first from as folders.
int foldersLeadingTo(const QByteArray &path, int from)
{
    const QList<QByteArray> names = path.split('/');
    QByteArray prefix;
    int folders = 0;
    for (const QByteArray &name : names) {
        if (name.isEmpty())
            continue;
        prefix += '/' + name;
        // The first from components count without a stat: with path "/a/b/c", from 1 and /a/b no
        // folder, a counts, /a/b fails and the answer is 1.
        if (folders >= from && !isFolder(prefix))
            break;
        ++folders;
    }
    return folders;
}

} // namespace

// m_thread is the last member declared, so the lock, queue and flag that serve() uses are built
// before the thread starts.
SubfolderReader::SubfolderReader(QObject *parent) : QObject(parent), m_thread([this] { serve(); }) {}

SubfolderReader::~SubfolderReader()
{
    {
        const std::lock_guard locked(m_lock);
        m_stopping = true;
        m_waiting.clear();
    }
    m_wake.notify_one();
    m_thread.join();
}

void SubfolderReader::read(const QByteArray &folder, quint64 ticket)
{
    {
        const std::lock_guard locked(m_lock);
        m_waiting.push_back({folder, ticket});
    }
    m_wake.notify_one();
}

void SubfolderReader::check(const QByteArray &path, int from, quint64 ticket)
{
    {
        const std::lock_guard locked(m_lock);
        // Clamped to zero because a negative checkFrom marks a read.
        m_waiting.push_back({path, ticket, std::max(from, 0)});
    }
    m_wake.notify_one();
}

void SubfolderReader::serve()
{
    const FolderNameOrder order;
    for (;;) {
        Request request;
        {
            std::unique_lock locked(m_lock);
            m_wake.wait(locked, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping)
                return;
            request = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        answer(request, order);
    }
}

// Answered in this object's thread; an answer still queued when the object goes is dropped
// with it.
void SubfolderReader::answer(const Request &request, const FolderNameOrder &order)
{
    if (request.checkFrom >= 0) {
        QMetaObject::invokeMethod(
            this,
            [this, request, folders = foldersLeadingTo(request.path, request.checkFrom)] {
                emit pathChecked(request.path, request.ticket, folders);
            },
            Qt::QueuedConnection);
        return;
    }
    std::optional<QList<Subfolder>> subfolders = SubfolderListing::read(request.path, order);
    QMetaObject::invokeMethod(
        this,
        [this, request, readable = subfolders.has_value(), found = std::move(subfolders).value_or(QList<Subfolder>())] {
            emit subfoldersRead(request.path, request.ticket, found, readable);
        },
        Qt::QueuedConnection);
}
