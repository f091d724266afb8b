#include "downloadwindow/PictureSaveQueue.h"

#include "platform/NativePath.h"

#include <unistd.h>

#include <utility>

PictureSaveQueue::~PictureSaveQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread &writer : m_writers)
        writer.join();
}

void PictureSaveQueue::add(std::vector<PictureBuffer::SaveOrder> pictures, const QString &removeWhenWritten)
{
    queue({std::move(pictures), {}, removeWhenWritten});
}

void PictureSaveQueue::add(PictureMaker make, const QString &removeWhenWritten)
{
    queue({{}, std::move(make), removeWhenWritten});
}

void PictureSaveQueue::queue(Image image)
{
    std::unique_lock lock(m_mutex);
    while (m_writers.size() < std::size_t(Writers))
        m_writers.emplace_back([this] { writeQueued(); });
    m_changed.wait(lock, [this] { return m_waiting.size() < MostWaiting; });
    m_waiting.push_back(std::move(image));
    lock.unlock();
    m_changed.notify_all();
}

int PictureSaveQueue::finish(QString *firstWhyNotMade, QString *firstWhyNotWritten)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_waiting.empty() && m_writing == 0; });
    if (firstWhyNotMade)
        *firstWhyNotMade = m_firstWhyNotMade;
    if (firstWhyNotWritten)
        *firstWhyNotWritten = m_firstWhyNotWritten;
    m_firstWhyNotMade.clear();
    m_firstWhyNotWritten.clear();
    return std::exchange(m_imagesNotWritten, 0);
}

void PictureSaveQueue::writeQueued()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
        if (m_waiting.empty())
            return; // stopping, with nothing left to write
        const Image image = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_writing;
        lock.unlock();
        m_changed.notify_all();
        QString whyNotMade;
        QString whyNotWritten;
        const bool written = write(image, &whyNotMade, &whyNotWritten);
        lock.lock();
        --m_writing;
        if (!written)
            ++m_imagesNotWritten;
        if (m_firstWhyNotMade.isEmpty())
            m_firstWhyNotMade = whyNotMade;
        if (m_firstWhyNotWritten.isEmpty())
            m_firstWhyNotWritten = whyNotWritten;
        m_changed.notify_all();
    }
}

bool PictureSaveQueue::write(const Image &image, QString *whyNotMade, QString *whyNotWritten)
{
    std::optional<std::vector<PictureBuffer::SaveOrder>> made;
    if (image.make) {
        const std::lock_guard making(m_making);
        made = image.make(whyNotMade);
        if (!made)
            return false;
    }
    bool written = true;
    for (const PictureBuffer::SaveOrder &picture : made ? *made : image.pictures) {
        QString error;
        written = picture.write(&error) && written;
        if (whyNotWritten->isEmpty())
            *whyNotWritten = error;
    }
    if (written && !image.removeWhenWritten.isEmpty())
        ::unlink(NativePath::encode(image.removeWhenWritten).constData()); // the name's own bytes
    return written;
}
