#pragma once

#include "platform/FileIdentity.h"
#include "platform/PictureBuffer.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// Writes the pictures of converted images in threads of their own, while the download run
// fetches the next image from the camera; two images are written at a time, so that the wait
// for one file to reach the disk overlaps the writing of the next. The pictures may be made
// there too, one image at a time. Each picture is written as the picture buffer writes it
// (beside the target, synced, renamed over it), an image's pictures together, so that the
// disk syncs their files and folder once for them all. A downloaded SIT file that is not to
// be kept is removed only once all of its pictures were written.
// Its threads start with the queue (the window) and run as background work (BackgroundWork):
// they take short turns and make and write in short steps, so that the run, the camera and the
// terminal's worker, woken on a processor that a picture holds, wait for one turn at most
// rather than for the whole picture; and, as ordinary work, they keep pace with the run on a
// busy machine rather than wait a turn of every other program after each wait on the disk.
class PictureSaveQueue
{
public:
    // One image queued since the last finish whose pictures are not all on disk.
    struct NotConverted
    {
        QString image;             // the SIT file, as named when queued
        QString whyNotRead;        // the maker's reason, when it could not read the image
        QString whyNotMade;        // the maker's reason, when it read the image but made nothing
        QStringList whyNotWritten; // each picture the disk refused, with its path and the reason
    };

    // One image queued since the last finish with pictures in place that the system did not
    // confirm on disk. Its SIT file, when it was to go once its pictures were written, stays.
    struct NotConfirmed
    {
        QString image;
        QStringList pictures; // each picture with its path and the system's reason
        bool imageKept = false;
    };

    // prepareWriter, when given, runs first in each of the queue's threads, which start here
    // (a thread's first picture would otherwise pay for what the thread loads once).
    explicit PictureSaveQueue(std::function<void()> prepareWriter = {});
    ~PictureSaveQueue(); // writes what was queued first
    PictureSaveQueue(const PictureSaveQueue &) = delete;
    PictureSaveQueue &operator=(const PictureSaveQueue &) = delete;

    static constexpr int Writers = 2;
    // Images whose pictures wait in memory; images still to be made (their names and
    // choices, a few kilobytes each)
    static constexpr std::size_t MostWaitingPictures = 3;
    static constexpr std::size_t MostWaitingToMake = 16;

    // The pictures of one image, named by its SIT file; with removeImageWhenWritten that file
    // goes once every picture is written, else it stays. Waits while a few images' pictures
    // are still waiting, so that a slow disk holds back the run rather than filling memory.
    void add(std::vector<PictureBuffer::SaveOrder> pictures, const QString &image = {},
             bool removeImageWhenWritten = false);
    // The same for pictures that make gives in a thread of the queue; nothing from make (the
    // image could not be converted) counts as pictures not written; make may say why in its
    // texts, whyNotRead when the image could not be read. Makers run one at a time. An image
    // to make holds no picture while it waits: more of them may wait, so that the run goes on
    // downloading while the threads are busy.
    using PictureMaker =
        std::function<std::optional<std::vector<PictureBuffer::SaveOrder>>(QString *whyNot, QString *whyNotRead)>;
    void add(PictureMaker make, const QString &image = {}, bool removeImageWhenWritten = false);
    // Waits until the threads are prepared and everything queued is written; answers how many
    // of the images queued since the last call have a picture that was not made or not
    // written, and leaves each of them in *notConverted, in the order they were queued; the
    // images with pictures in place that the system did not confirm on disk in *notConfirmed,
    // in the same order.
    int finish(std::vector<NotConverted> *notConverted = nullptr, std::vector<NotConfirmed> *notConfirmed = nullptr);

private:
    struct Image
    {
        std::vector<PictureBuffer::SaveOrder> pictures;
        PictureMaker make; // when set, gives the pictures
        QString name;
        bool removeWhenWritten = false;
        // The downloaded image as it was queued: only that file goes once its pictures exist.
        std::optional<FileIdentity> downloaded;
        std::size_t order = 0; // its place among the images queued since the last finish
    };
    void queue(Image image);
    bool hasRoomFor(const Image &image) const;
    void writeQueued();
    // Writes the image's pictures; false, with what kept them from the disk in *failure,
    // when one was not made or not written. The pictures in place that the system did not
    // confirm on disk go into *doubt.
    bool write(const Image &image, NotConverted *failure, NotConfirmed *doubt);

    std::mutex m_making; // a conversion's working file has one name: one image made at a time
    std::function<void()> m_prepareWriter;
    std::mutex m_mutex;
    std::condition_variable m_work; // an image waits to be written, or the queue stops
    std::condition_variable m_room; // an image was taken or written
    std::deque<Image> m_waiting;
    std::size_t m_picturesWaiting = 0; // waiting images that hold their pictures
    int m_preparing = Writers; // threads not yet prepared
    int m_writing = 0; // images being written now
    bool m_stopping = false;
    std::size_t m_queued = 0; // images queued since the last finish
    std::vector<std::pair<std::size_t, NotConverted>> m_notConverted;
    std::vector<std::pair<std::size_t, NotConfirmed>> m_notConfirmed;
    std::vector<std::thread> m_writers;
};
