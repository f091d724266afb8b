/*
 * Wraps one non-blocking inotify queue. watch() adds a kernel watch per folder name, and forget()
 * drops a name, removing the kernel watch only with its last name. m_folders maps each watch
 * descriptor to its names and m_watches maps each name to its descriptor; both are kept in step.
 * When the queue is readable, readEvents() drains it and tell() turns each event into one signal
 * per name. If inotify_init1 fails, watch() does nothing and no signal is emitted.
 */
#include "platform/SubfolderWatch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// IN_ONLYDIR makes the watch fail on anything that is not a folder.
constexpr quint32 EntryChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr quint32 Arrivals = IN_CREATE | IN_MOVED_TO;
constexpr quint32 Departures = IN_DELETE | IN_MOVED_FROM;

} // namespace

SubfolderWatch::SubfolderWatch(QObject *parent) : QObject(parent), m_queue(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_queue < 0)
        return;
    m_notifier = new QSocketNotifier(m_queue, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SubfolderWatch::readEvents);
}

SubfolderWatch::~SubfolderWatch()
{
    if (m_queue >= 0)
        ::close(m_queue);
}

void SubfolderWatch::watch(const QByteArray &folder)
{
    if (m_queue < 0 || m_watches.contains(folder))
        return;
    // Two names of one folder (a link and its target) share the kernel's watch.
    const int watch = ::inotify_add_watch(m_queue, folder.constData(), EntryChanges);
    if (watch < 0)
        return;
    // inotify_add_watch returns the existing descriptor for a folder already watched, so a second
    // name joins that descriptor's list.
    m_folders[watch].append(folder);
    m_watches.insert(folder, watch);
}

// The kernel's watch goes with the last name it is known by.
void SubfolderWatch::forget(const QByteArray &folder)
{
    const auto found = m_watches.constFind(folder);
    if (found == m_watches.cend())
        return;
    const int watch = found.value();
    m_watches.erase(found);
    QList<QByteArray> &names = m_folders[watch];
    names.removeOne(folder);
    if (!names.isEmpty())
        return;
    ::inotify_rm_watch(m_queue, watch);
    m_folders.remove(watch);
}

void SubfolderWatch::readEvents()
{
    alignas(inotify_event) char events[16 * 1024];
    for (;;) {
        const ssize_t length = ::read(m_queue, events, sizeof events);
        // EINTR retries; EAGAIN from the non-blocking queue, or an empty read, means the queue is
        // drained.
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return;
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            std::memcpy(&event, events + at, sizeof event);
            const char *const named = events + at + sizeof event; // NUL-padded; none for the folder itself
            const QByteArray name = event.len == 0 ? QByteArray() : QByteArray(named, qstrnlen(named, event.len));
            at += ssize_t(sizeof event + event.len);
            // An overflow means events were lost, so every watched name is reported as changed.
            if (event.mask & IN_Q_OVERFLOW) {
                for (const QByteArray &folder : std::as_const(m_watches).keys())
                    emit subfoldersChanged(folder);
                continue;
            }
            const QList<QByteArray> folders = m_folders.value(event.wd);
            // IN_IGNORED comes when the kernel dropped the watch, as when the folder is deleted or
            // inotify_rm_watch ran, so both maps forget it.
            if (event.mask & IN_IGNORED) {
                m_folders.remove(event.wd);
                for (const QByteArray &folder : folders)
                    m_watches.remove(folder);
                continue;
            }
            for (const QByteArray &folder : folders)
                tell(folder, event.mask, name);
        }
    }
}

void SubfolderWatch::tell(const QByteArray &folder, quint32 mask, const QByteArray &name)
{
    // IN_ISDIR is tested first, so only entries that are not folders reach otherEntryCame and
    // otherEntryLeft.
    if (mask & (IN_ISDIR | IN_DELETE_SELF | IN_MOVE_SELF))
        emit subfoldersChanged(folder);
    else if (mask & Arrivals)
        emit otherEntryCame(folder, name);
    else if (mask & Departures)
        emit otherEntryLeft(folder, name);
}
