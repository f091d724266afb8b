#include "downloadwindow/PictureSaveQueue.h"

#include "platform/BackgroundWork.h"
#include "platform/NameEntry.h"
#include "platform/NativePath.h"
#include "platform/PathWalk.h"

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

// The file a name holds now, links not followed; nothing when the name holds none.
std::optional<FileIdentity> entryOf(const QString &name, bool wanted)
{
    if (!wanted || name.isEmpty())
        return std::nullopt;
    const std::optional<NameEntry> entry = NameEntry::of(name);
    return entry ? std::optional(entry->file) : std::nullopt;
}

// Removes the downloaded image from the folder its name leads to by the shared-folder rule,
// and only while the name still holds the file downloaded: a file put in its place since
// stays, and so does the image where its folder cannot be reached.
void removeDownloaded(const QString &name, const FileIdentity &downloaded)
{
    const PathWalk::Landing place = PathWalk::toName(NativePath::encode(name).toStdString());
    if (!place.reached())
        return;
    int error = 0;
    NameEntry::removeIfStill(place.folder.get(), QByteArray::fromStdString(place.name), downloaded, &error);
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
    queue({std::move(pictures), {}, image, removeImageWhenWritten, entryOf(image, removeImageWhenWritten)});
}

void PictureSaveQueue::add(PictureMaker make, const QString &image, bool removeImageWhenWritten)
{
    queue({{}, std::move(make), image, removeImageWhenWritten, entryOf(image, removeImageWhenWritten)});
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
    m_room.wait(lock, [this] { return m_preparing == 0 && m_waiting.empty() && m_writing == 0; });
    const int count = int(m_notConverted.size());
    handOver(m_notConverted, notConverted);
    handOver(m_notConfirmed, notConfirmed);
    m_queued = 0;
    return count;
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
        m_work.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
        if (m_waiting.empty())
            return; // stopping, with nothing left to write
        const Image image = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (holdsPictures(image.pictures))
            --m_picturesWaiting;
        ++m_writing;
        lock.unlock();
        m_room.notify_all();
        NotConverted failure{image.name, {}, {}, {}};
        NotConfirmed doubt{image.name, {}, false};
        const bool written = write(image, &failure, &doubt);
        lock.lock();
        --m_writing;
        if (!written)
            m_notConverted.emplace_back(image.order, std::move(failure));
        if (!doubt.pictures.isEmpty())
            m_notConfirmed.emplace_back(image.order, std::move(doubt));
        m_room.notify_all();
    }
}

bool PictureSaveQueue::write(const Image &image, NotConverted *failure, NotConfirmed *doubt)
{
    std::optional<std::vector<PictureBuffer::SaveOrder>> made;
    if (image.make) {
        const std::lock_guard making(m_making);
        made = image.make(&failure->whyNotMade, &failure->whyNotRead);
        if (!made)
            return false;
    }
    const std::vector<PictureBuffer::SaveOrder> &pictures = made ? *made : image.pictures;
    BackgroundWork::giveWay();
    // Together, so that the disk syncs the image's files and their folder once for them all.
    const std::vector<PictureFile::WriteOutcome> outcomes = PictureBuffer::SaveOrder::writeTogether(pictures);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PictureFile::WriteOutcome &outcome = outcomes[i];
        if (outcome.written)
            continue;
        if (outcome.failure == WholeFileWriter::Failure::NotConfirmed)
            doubt->pictures.append(pictures[i].fileName + QStringLiteral("\r\n") + outcome.error);
        else
            failure->whyNotWritten.append(outcome.error);
    }
    const bool written = failure->whyNotWritten.isEmpty();
    // A picture that may yet be lost keeps the image it was made from.
    doubt->imageKept = written && image.removeWhenWritten && !doubt->pictures.isEmpty();
    if (written && image.removeWhenWritten && image.downloaded && !doubt->imageKept)
        removeDownloaded(image.name, *image.downloaded);
    return written;
}
