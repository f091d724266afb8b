#pragma once

#include "platform/PictureBuffer.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Writes the pictures of converted images in threads of their own, while the download run
// fetches the next image from the camera; two images are written at a time, so that the wait
// for one file to reach the disk overlaps the writing of the next. The pictures may be made
// there too, one image at a time. Each picture is written as
// the picture buffer writes it (beside the target, synced, renamed over it). A downloaded SIT
// file that is not to be kept is removed only once all of its pictures were written.
class PictureSaveQueue
{
public:
    PictureSaveQueue() = default;
    ~PictureSaveQueue(); // writes what was queued first
    PictureSaveQueue(const PictureSaveQueue &) = delete;
    PictureSaveQueue &operator=(const PictureSaveQueue &) = delete;

    // The pictures of one image and the SIT file to remove once every one of them is written
    // (empty: keep it). Waits while a few images are still waiting, so that a slow disk holds
    // back the run rather than filling memory.
    void add(std::vector<PictureBuffer::SaveOrder> pictures, const QString &removeWhenWritten = {});
    // The same for pictures that make gives in a thread of the queue; nothing from make (the
    // image could not be converted) counts as pictures not written; make may say why in its
    // text. Makers run one at a time.
    using PictureMaker = std::function<std::optional<std::vector<PictureBuffer::SaveOrder>>(QString *whyNot)>;
    void add(PictureMaker make, const QString &removeWhenWritten = {});
    // Waits until everything queued is written; answers how many of the images queued since
    // the last call have a picture that was not made or not written, and leaves in
    // *firstWhyNotMade why the first of them was not made, when its maker said, and in
    // *firstWhyNotWritten why the first picture that the disk refused was not written.
    int finish(QString *firstWhyNotMade = nullptr, QString *firstWhyNotWritten = nullptr);

private:
    struct Image
    {
        std::vector<PictureBuffer::SaveOrder> pictures;
        PictureMaker make; // when set, gives the pictures
        QString removeWhenWritten;
    };
    static constexpr std::size_t MostWaiting = 3;
    static constexpr int Writers = 2;

    void queue(Image image);
    void writeQueued();
    bool write(const Image &image, QString *whyNotMade, QString *whyNotWritten);

    std::mutex m_making; // a conversion's working file has one name: one image made at a time
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Image> m_waiting;
    int m_writing = 0; // images being written now
    bool m_stopping = false;
    int m_imagesNotWritten = 0;
    QString m_firstWhyNotMade;
    QString m_firstWhyNotWritten;
    std::vector<std::thread> m_writers;
};
