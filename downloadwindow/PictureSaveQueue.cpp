#include "downloadwindow/PictureSaveQueue.h"

#include "platform/BackgroundWork.h"
#include "platform/NativePath.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

// Two writers finish in either order; the images are told in the order they came.
template<typename Told>
void handOver(std::vector<std::pair<std::size_t, Told>> &images, std::vector<Told> *told)
{
    std::sort(images.begin(), images.end(), [](const auto &first, const auto &second) { return first.first < second.first; });
    if (told) {
        told->clear();
        for (auto &[order, image] : images)
            told->push_back(std::move(image));
    }
    images.clear();
}

bool holdsPictures(const std::vector<PictureBuffer::SaveOrder> &pictures)
{
    return !pictures.empty();
}

} // namespace

PictureSaveQueue::PictureSaveQueue(std::function<void()> prepareWriter) : m_prepareWriter(std::move(prepareWriter))
{
    for (int i = 0; i < Writers; ++i)
        m_writers.emplace_back([this] { writeQueued(); });
}

PictureSaveQueue::~PictureSaveQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_all();
    for (std::thread &writer : m_writers)
        writer.join();
}

void PictureSaveQueue::add(std::vector<PictureBuffer::SaveOrder> pictures, const QString &image,
                           bool removeImageWhenWritten)
{
    queue({std::move(pictures), {}, image, removeImageWhenWritten});
}

void PictureSaveQueue::add(PictureMaker make, const QString &image, bool removeImageWhenWritten)
{
    queue({{}, std::move(make), image, removeImageWhenWritten});
}

void PictureSaveQueue::queue(Image image)
{
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, [&] { return hasRoomFor(image); });
    image.order = m_queued++;
    if (holdsPictures(image.pictures))
        ++m_picturesWaiting;
    m_waiting.push_back(std::move(image));
    lock.unlock();
    m_work.notify_one();
}

bool PictureSaveQueue::hasRoomFor(const Image &image) const
{
    if (holdsPictures(image.pictures))
        return m_picturesWaiting < MostWaitingPictures;
    return m_waiting.size() - m_picturesWaiting < MostWaitingToMake;
}

int PictureSaveQueue::finish(std::vector<NotConverted> *notConverted, std::vector<NotConfirmed> *notConfirmed)
{
    std::unique_lock lock(m_mutex);
    m_finishing = true;
    m_work.notify_all(); // the images held for the next are written now
    m_room.wait(lock, [this] { return m_preparing == 0 && m_waiting.empty() && m_writing == 0; });
    m_finishing = false;
    const int count = int(m_notConverted.size());
    handOver(m_notConverted, notConverted);
    handOver(m_notConfirmed, notConfirmed);
    m_queued = 0;
    return count;
}

// Held, an image's pictures wait for those of the next image; at the end of a run no more
// come once none waits to be made.
bool PictureSaveQueue::holdsForNextImage() const
{
    const bool nextComes = !(m_finishing || m_stopping) || !m_waiting.empty() || m_beingMade > 0;
    return nextComes && m_held.size() < ImagesWrittenTogether;
}

void PictureSaveQueue::writeQueued()
{
    BackgroundWork::enterThread();
    if (m_prepareWriter)
        m_prepareWriter();
    std::unique_lock lock(m_mutex);
    --m_preparing;
    m_room.notify_all();
    for (;;) {
        m_work.wait(lock, [this] { return !m_waiting.empty() || m_stopping || (!m_held.empty() && !holdsForNextImage()); });
        if (m_waiting.empty() && m_held.empty())
            return; // stopping, with nothing left to write
        if (!m_waiting.empty()) {
            Image image = std::move(m_waiting.front());
            m_waiting.pop_front();
            if (holdsPictures(image.pictures))
                --m_picturesWaiting;
            ++m_writing;
            ++m_beingMade;
            lock.unlock();
            m_room.notify_all();
            NotConverted failure{image.name, {}, {}, {}};
            const bool made = make(image, &failure);
            lock.lock();
            --m_beingMade;
            // An image without pictures has nothing to sync: it goes with those held at once.
            const bool nothingToSync = made && !holdsPictures(image.pictures);
            if (made)
                m_held.push_back(std::move(image));
            else
                tell(image, false, std::move(failure), {image.name, {}, false});
            if (m_held.empty() || (!nothingToSync && holdsForNextImage()))
                continue;
        }
        std::vector<Image> images = std::move(m_held);
        m_held.clear();
        lock.unlock();
        write(std::move(images));
        lock.lock();
    }
}

bool PictureSaveQueue::make(Image &image, NotConverted *failure)
{
    if (!image.make)
        return true;
    std::optional<std::vector<PictureBuffer::SaveOrder>> made;
    {
        const std::lock_guard making(m_making);
        made = image.make(&failure->whyNotMade, &failure->whyNotRead);
    }
    image.make = nullptr;
    if (!made)
        return false;
    image.pictures = std::move(*made);
    BackgroundWork::giveWay();
    return true;
}

void PictureSaveQueue::write(std::vector<Image> images)
{
    std::vector<PictureBuffer::SaveOrder> pictures; // each a share of its image's picture
    for (const Image &image : images)
        pictures.insert(pictures.end(), image.pictures.begin(), image.pictures.end());
    // Together, so that the disk syncs the images' folder once for them all.
    const std::vector<PictureFile::WriteOutcome> outcomes = PictureBuffer::SaveOrder::writeTogether(pictures);
    pictures.clear();
    std::span<const PictureFile::WriteOutcome> left(outcomes);
    for (Image &image : images) {
        NotConverted failure{image.name, {}, {}, {}};
        NotConfirmed doubt{image.name, {}, false};
        const bool written = settle(image, left.first(image.pictures.size()), &failure, &doubt);
        left = left.subspan(image.pictures.size());
        image.pictures.clear(); // its memory goes before the images are told
        const std::lock_guard lock(m_mutex);
        tell(image, written, std::move(failure), std::move(doubt));
    }
}

bool PictureSaveQueue::settle(const Image &image, std::span<const PictureFile::WriteOutcome> outcomes,
                              NotConverted *failure, NotConfirmed *doubt)
{
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const PictureFile::WriteOutcome &outcome = outcomes[i];
        if (outcome.written)
            continue;
        if (outcome.failure == WholeFileWriter::Failure::NotConfirmed)
            doubt->pictures.append(image.pictures[i].fileName + QStringLiteral("\r\n") + outcome.error);
        else
            failure->whyNotWritten.append(outcome.error);
    }
    const bool written = failure->whyNotWritten.isEmpty();
    // A picture that may yet be lost keeps the image it was made from.
    doubt->imageKept = written && image.removeWhenWritten && !doubt->pictures.isEmpty();
    if (written && image.removeWhenWritten && !image.name.isEmpty() && !doubt->imageKept)
        ::unlink(NativePath::encode(image.name).constData()); // the name's own bytes
    return written;
}

// Called with the queue's mutex held, for an image taken from the queue.
void PictureSaveQueue::tell(const Image &image, bool converted, NotConverted failure, NotConfirmed doubt)
{
    --m_writing;
    if (!converted)
        m_notConverted.emplace_back(image.order, std::move(failure));
    if (!doubt.pictures.isEmpty())
        m_notConfirmed.emplace_back(image.order, std::move(doubt));
    m_room.notify_all();
}
