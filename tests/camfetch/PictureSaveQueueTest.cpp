#include "downloadwindow/PictureSaveQueue.h"

#include "platform/BackgroundWork.h"
#include "platform/PictureBuffer.h"
#include "platform/testing/ThreadScheduling.h"
#include "platform/testing/UnconfirmedFolderSync.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// What a thread of this one's made background work has, whatever this kernel grants.
ThreadScheduling backgroundScheduling()
{
    ThreadScheduling seen;
    std::thread([&] {
        BackgroundWork::enterThread();
        seen = ThreadScheduling::ofThisThread();
    }).join();
    return seen;
}

PictureBuffer::SaveOrder bitmapOrder(const QString &path)
{
    PictureBuffer picture;
    picture.CreateImage(8, 4, 2, 0);
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    picture.SetFileName(path);
    return picture.PendingSave();
}

// Pictures made in the queue's threads: made one image at a time, written whole, and a SIT
// file that is not kept goes only with pictures made and written.
TEST(PictureSaveQueue, MakesOneImageAtATimeAndKeepsTheSitOfAnImageNotMade)
{
    QTemporaryDir dir;
    const QString made = dir.filePath("IMG0001.SIT");
    const QString notMade = dir.filePath("IMG0002.SIT");
    for (const QString &sit : {made, notMade})
        QFile(sit).open(QIODevice::WriteOnly);

    std::atomic<int> making{0};
    std::atomic<bool> overlapped{false};
    const auto maker = [&](std::optional<QString> picturePath, const QString &reason = {},
                           const QString &unread = {}) {
        return [&, picturePath, reason, unread](QString *whyNot,
                                                QString *whyNotRead) -> std::optional<std::vector<PictureBuffer::SaveOrder>> {
            overlapped = overlapped || making.fetch_add(1) > 0;
            // Gives the other writer every turn to start a maker beside this one.
            for (int turn = 0; turn < 1000; ++turn)
                std::this_thread::yield();
            making.fetch_sub(1);
            if (!picturePath) {
                *whyNot = reason;
                *whyNotRead = unread;
                return std::nullopt;
            }
            return std::vector<PictureBuffer::SaveOrder>{bitmapOrder(*picturePath)};
        };
    };

    PictureSaveQueue queue;
    queue.add(maker(dir.filePath("IMG0001.bmp")), made, true);
    for (int i = 0; i < 4; ++i)
        queue.add(maker(dir.filePath(QStringLiteral("MORE%1.bmp").arg(i))));
    EXPECT_EQ(queue.finish(), 0);
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(QFile::exists(dir.filePath("IMG0001.bmp")));
    EXPECT_FALSE(QFile::exists(made));

    const QString reason = QStringLiteral("VELNORVIS.JPG\r\nFile too large");
    queue.add(maker(std::nullopt, reason), notMade, true);
    queue.add(maker(dir.filePath("IMG0003.bmp")));
    const QString unread = QStringLiteral("No such file or directory");
    queue.add(maker(std::nullopt, {}, unread), dir.filePath("IMG0004.SIT"));
    std::vector<PictureSaveQueue::NotConverted> notConverted;
    EXPECT_EQ(queue.finish(&notConverted), 2); // the run ends telling of two images not converted
    ASSERT_EQ(notConverted.size(), 2u); // each named, in the order they were queued
    EXPECT_EQ(notConverted[0].image, notMade);
    EXPECT_EQ(notConverted[0].whyNotMade, reason);
    EXPECT_TRUE(notConverted[0].whyNotRead.isEmpty());
    EXPECT_EQ(notConverted[1].image, dir.filePath("IMG0004.SIT"));
    EXPECT_TRUE(notConverted[1].whyNotMade.isEmpty());
    EXPECT_EQ(notConverted[1].whyNotRead, unread);
    EXPECT_TRUE(QFile::exists(notMade));
    EXPECT_EQ(queue.finish(&notConverted), 0); // each finish answers for what was queued since the last
    EXPECT_TRUE(notConverted.empty());
}

// Without SIT output the downloaded image goes once its pictures exist, but only the file
// downloaded: another file put under its name meanwhile stays.
TEST(PictureSaveQueue, OnlyTheDownloadedImageGoesOnceItsPicturesExist)
{
    QTemporaryDir dir;
    const QString sit = dir.filePath("IMG0001.SIT");
    const QString other = dir.filePath("OTHER.SIT");
    for (const QString &path : {sit, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path.toUtf8());
    }
    const auto replacingMaker = [&](QString *, QString *) -> std::optional<std::vector<PictureBuffer::SaveOrder>> {
        // Another image renamed over the downloaded one while its pictures are made.
        if (std::rename(QFile::encodeName(other).constData(), QFile::encodeName(sit).constData()) != 0)
            return std::nullopt;
        return std::vector<PictureBuffer::SaveOrder>{bitmapOrder(dir.filePath("IMG0001.bmp"))};
    };

    PictureSaveQueue queue;
    queue.add(replacingMaker, sit, true);
    EXPECT_EQ(queue.finish(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("IMG0001.bmp")));
    QFile kept(sit);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), other.toUtf8());
}

// Every picture the disk refuses is told with its image, whichever writer met it and however
// many there are; the image's SIT file stays.
TEST(PictureSaveQueue, EveryPictureThatIsNotWrittenIsToldWithItsImage)
{
    QTemporaryDir dir;
    PictureSaveQueue saves;
    QStringList images;
    for (int i = 1; i <= 5; ++i) {
        const QString sit = dir.filePath(QStringLiteral("IMG000%1.SIT").arg(i));
        QFile(sit).open(QIODevice::WriteOnly);
        images << sit;
        const QString bmp = dir.filePath(QStringLiteral("IMG000%1.bmp").arg(i));
        QDir().mkpath(bmp); // a folder stands where the BMP goes
        saves.add({bitmapOrder(bmp), bitmapOrder(dir.filePath(QStringLiteral("IMG000%1.jpg").arg(i)))}, sit, true);
    }
    std::vector<PictureSaveQueue::NotConverted> notConverted;
    EXPECT_EQ(saves.finish(&notConverted), 5);
    ASSERT_EQ(notConverted.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(notConverted[i].image, images[i]);
        ASSERT_EQ(notConverted[i].whyNotWritten.size(), 1) << i;
        EXPECT_TRUE(notConverted[i].whyNotWritten[0].contains(QStringLiteral("IMG000%1.bmp").arg(i + 1)));
        EXPECT_TRUE(QFile::exists(images[i]));
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("IMG000%1.jpg").arg(i + 1))));
    }
}

// An image's pictures are written together: with their folder's sync failing, each is in
// place and told as unconfirmed with the system's reason, in order, and the image they were
// made from stays, though it was to go once they were written.
TEST(PictureSaveQueue, PicturesInPlaceUnconfirmedAreToldAndKeepTheirImage)
{
    QTemporaryDir dir;
    const QString sit = dir.filePath("IMG0001.SIT");
    QFile(sit).open(QIODevice::WriteOnly);
    const QString bmp = dir.filePath("IMG0001.bmp"), jpeg = dir.filePath("IMG0001.jpg");
    std::vector<PictureSaveQueue::NotConverted> notConverted;
    std::vector<PictureSaveQueue::NotConfirmed> notConfirmed;
    {
        UnconfirmedFolderSync unconfirmed;
        PictureSaveQueue saves;
        PictureBuffer::SaveOrder jpegOrder = bitmapOrder(jpeg);
        jpegOrder.picture = jpegOrder.picture.convertToFormat(QImage::Format_RGB32);
        jpegOrder.fileFormat = PictureBuffer::JpegFormat;
        saves.add({bitmapOrder(bmp), jpegOrder}, sit, true);
        EXPECT_EQ(saves.finish(&notConverted, &notConfirmed), 0);
    }
    EXPECT_TRUE(notConverted.empty());
    ASSERT_EQ(notConfirmed.size(), 1u);
    EXPECT_EQ(notConfirmed[0].image, sit);
    EXPECT_TRUE(notConfirmed[0].imageKept);
    const QString reason = QString::fromLocal8Bit(std::strerror(EIO));
    EXPECT_EQ(notConfirmed[0].pictures, (QStringList{bmp + "\r\n" + reason, jpeg + "\r\n" + reason}));
    EXPECT_TRUE(QFile::exists(sit));
    EXPECT_TRUE(QFile::exists(bmp));
    EXPECT_TRUE(QFile::exists(jpeg));
}

// The threads start with the queue, as the window is made, and prepare while nothing is
// queued: a run that starts later finds them ready, and finish waits for them.
TEST(PictureSaveQueue, TheThreadsArePreparedBeforeAnyImageIsQueued)
{
    std::mutex mutex;
    int prepared = 0;
    bool inTheBackground = true;
    const ThreadScheduling background = backgroundScheduling();
    PictureSaveQueue queue([&] {
        const std::lock_guard lock(mutex);
        ++prepared;
        inTheBackground = inTheBackground && ThreadScheduling::ofThisThread() == background;
    });
    EXPECT_EQ(queue.finish(), 0);
    const std::lock_guard lock(mutex);
    EXPECT_EQ(prepared, PictureSaveQueue::Writers);
    EXPECT_TRUE(inTheBackground);
}

// Images still to be made wait in a bounded number: while no maker may finish, the run's adds
// stop once every writer holds an image and the waiting room is full, and go on one at a time
// as images are made. The threads run as background work, each prepared once, and the images
// not converted come back counted and in the order they were queued, whichever thread made
// them.
TEST(PictureSaveQueue, ImagesToMakeWaitInABoundedNumberAndAreToldInOrder)
{
    constexpr int Images = 40;
    const int held = PictureSaveQueue::Writers + int(PictureSaveQueue::MostWaitingToMake);
    QTemporaryDir dir;
    std::mutex mutex;
    std::condition_variable changed;
    int permits = 0; // makers that may finish
    int added = 0;
    int prepared = 0;
    bool inTheBackground = true;
    const ThreadScheduling background = backgroundScheduling();
    PictureSaveQueue queue([&] {
        const std::lock_guard lock(mutex);
        ++prepared;
    });
    const auto maker = [&](int image) {
        return [&, image](QString *whyNot, QString *) -> std::optional<std::vector<PictureBuffer::SaveOrder>> {
            std::unique_lock lock(mutex);
            inTheBackground = inTheBackground && ThreadScheduling::ofThisThread() == background;
            changed.wait(lock, [&] { return permits > 0; });
            --permits;
            if (image % 3 == 0) {
                *whyNot = QString::number(image);
                return std::nullopt;
            }
            return std::vector<PictureBuffer::SaveOrder>{bitmapOrder(dir.filePath(QStringLiteral("P%1.bmp").arg(image)))};
        };
    };
    std::thread run([&] {
        for (int image = 0; image < Images; ++image) {
            queue.add(maker(image), QString::number(image));
            const std::lock_guard lock(mutex);
            ++added;
            changed.notify_all();
        }
    });
    for (int made = 0; made < Images; ++made) {
        std::unique_lock lock(mutex);
        const int most = std::min(Images, made + held);
        changed.wait(lock, [&] { return added >= most; });
        EXPECT_EQ(added, most) << made << " images made";
        ++permits;
        changed.notify_all();
    }
    run.join();
    std::vector<PictureSaveQueue::NotConverted> notConverted;
    EXPECT_EQ(queue.finish(&notConverted), (Images + 2) / 3);
    ASSERT_EQ(notConverted.size(), std::size_t((Images + 2) / 3));
    for (std::size_t i = 0; i < notConverted.size(); ++i) {
        EXPECT_EQ(notConverted[i].image, QString::number(3 * i));
        EXPECT_EQ(notConverted[i].whyNotMade, QString::number(3 * i));
    }
    const std::lock_guard lock(mutex);
    EXPECT_EQ(prepared, PictureSaveQueue::Writers);
    EXPECT_TRUE(inTheBackground);
}

// Pictures counted while they live: each over memory of its own, which goes with the last
// copy of its picture.
class LivePictures
{
public:
    PictureBuffer::SaveOrder bitmapOrder(const QString &path)
    {
        constexpr int Width = 4, Height = 2;
        auto *pixels = new uchar[Width * Height * 4]();
        ++m_live;
        PictureBuffer::SaveOrder order;
        order.picture = QImage(pixels, Width, Height, Width * 4, QImage::Format_RGB32, &LivePictures::release, pixels);
        order.fileName = path;
        order.fileFormat = PictureBuffer::BmpFormat;
        return order;
    }
    int live() const { return m_live; }

private:
    static void release(void *pixels)
    {
        delete[] static_cast<uchar *>(pixels);
        --m_live;
    }

    static inline std::atomic<int> m_live{0};
};

// Images whose pictures are made wait in memory in a bounded number: while the disk holds the
// writers (here makers that may not finish yet), the run's adds stop once MostWaitingPictures
// images' pictures wait, and go on as the writers take them; the pictures in memory never
// outnumber those waiting and those being written, however many images come.
TEST(PictureSaveQueue, ImagesHoldingPicturesWaitInABoundedNumber)
{
    constexpr int Groups = 6;
    constexpr int InAGroup = int(PictureSaveQueue::MostWaitingPictures);
    QTemporaryDir dir;
    LivePictures pictures;
    std::mutex mutex;
    std::condition_variable changed;
    int permits = 0; // makers that may finish
    int added = 0;
    int mostLive = 0; // pictures in memory as an add returned
    PictureSaveQueue queue;
    const auto holdTheWriter = [&](QString *, QString *) -> std::optional<std::vector<PictureBuffer::SaveOrder>> {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return permits > 0; });
        --permits;
        return std::vector<PictureBuffer::SaveOrder>{};
    };
    const auto counted = [&] {
        const std::lock_guard lock(mutex);
        ++added;
        mostLive = std::max(mostLive, pictures.live());
        changed.notify_all();
    };
    // A maker for each writer, then groups of images with pictures, each group followed by a
    // maker that holds the writer that takes it.
    std::thread run([&] {
        for (int writer = 0; writer < PictureSaveQueue::Writers; ++writer) {
            queue.add(holdTheWriter);
            counted();
        }
        for (int group = 0; group < Groups; ++group) {
            for (int image = 0; image < InAGroup; ++image) {
                const QString name = QStringLiteral("P%1-%2.bmp").arg(group).arg(image);
                queue.add(std::vector<PictureBuffer::SaveOrder>{pictures.bitmapOrder(dir.filePath(name))});
                counted();
            }
            queue.add(holdTheWriter);
            counted();
        }
    });
    // With both writers held, one group and its maker wait and the next group's first image
    // is not taken; each maker let go lets one more group in.
    const int makers = PictureSaveQueue::Writers + Groups;
    const int images = makers + Groups * InAGroup;
    for (int let = 0; let < makers; ++let) {
        std::unique_lock lock(mutex);
        const int most = std::min(images, PictureSaveQueue::Writers + (let + 1) * (InAGroup + 1));
        changed.wait(lock, [&] { return added >= most; });
        EXPECT_EQ(added, most) << let << " makers let go";
        ++permits;
        changed.notify_all();
    }
    run.join();
    EXPECT_EQ(queue.finish(), 0);
    EXPECT_LE(mostLive, InAGroup + PictureSaveQueue::Writers);
    EXPECT_EQ(pictures.live(), 0);
    for (int group = 0; group < Groups; ++group) {
        for (int image = 0; image < InAGroup; ++image)
            EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("P%1-%2.bmp").arg(group).arg(image))));
    }
}

} // namespace
