#include "downloadwindow/PictureSaveQueue.h"

#include "platform/PictureBuffer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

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
    const auto maker = [&](std::optional<QString> picturePath, const QString &reason = {}) {
        return [&, picturePath, reason](QString *whyNot) -> std::optional<std::vector<PictureBuffer::SaveOrder>> {
            overlapped = overlapped || making.fetch_add(1) > 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            making.fetch_sub(1);
            if (!picturePath) {
                *whyNot = reason;
                return std::nullopt;
            }
            return std::vector<PictureBuffer::SaveOrder>{bitmapOrder(*picturePath)};
        };
    };

    PictureSaveQueue queue;
    queue.add(maker(dir.filePath("IMG0001.bmp")), made);
    for (int i = 0; i < 4; ++i)
        queue.add(maker(dir.filePath(QStringLiteral("MORE%1.bmp").arg(i))));
    EXPECT_EQ(queue.finish(), 0);
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(QFile::exists(dir.filePath("IMG0001.bmp")));
    EXPECT_FALSE(QFile::exists(made));

    const QString reason = QStringLiteral("VELNORVIS.JPG\r\nFile too large");
    queue.add(maker(std::nullopt, reason), notMade);
    queue.add(maker(dir.filePath("IMG0003.bmp")));
    queue.add(maker(std::nullopt));
    QString whyNot;
    EXPECT_EQ(queue.finish(&whyNot), 2); // the run ends telling of two images not converted
    EXPECT_EQ(whyNot, reason); // the image whose maker said why, whichever was made first
    EXPECT_TRUE(QFile::exists(notMade));
    EXPECT_EQ(queue.finish(&whyNot), 0); // each finish answers for what was queued since the last
    EXPECT_TRUE(whyNot.isEmpty());
}

} // namespace
