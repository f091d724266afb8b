#include "platform/SubfolderReader.h"

#include "platform/FolderNameOrder.h"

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
        std::optional<QList<Subfolder>> subfolders = SubfolderListing::read(request.folder, order);
        // Answered in this object's thread; an answer still queued when the object goes is
        // dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, request, readable = subfolders.has_value(), found = std::move(subfolders).value_or(QList<Subfolder>())] {
                emit subfoldersRead(request.folder, request.ticket, found, readable);
            },
            Qt::QueuedConnection);
    }
}
