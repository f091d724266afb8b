// A page of thumbnails shows a picture only for files the view itself would open: a bitmap
// that is cut short, a device named like a recording and a FIFO named like an image leave
// their cells blank, a recording longer than memory shows its first frame without being read
// through, and no picture reaches out of its cell over the caption.
#include "BrowserFixture.h"

#include "platform/testing/HostileFiles.h"
#include "tools/imagewriters/BitmapWriter.h"
#include "tools/imagewriters/RtiWriter.h"

#include <QFile>

namespace {

// What the program has read so far, from files, devices and pipes alike, by the system's count.
qint64 bytesReadSoFar()
{
    QFile counts(QStringLiteral("/proc/self/io"));
    if (!counts.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : counts.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    return -1;
}

using LoadIMGHostileFilesTest = BrowserFixture;

TEST_F(LoadIMGHostileFilesTest, OnlyFilesTheViewOpensGetAPictureAndEachStaysInItsCell)
{
    writeSit(QStringLiteral("A_GOOD.SIT"));
    BitmapFileSpec cut;
    QByteArray cutBytes = BitmapWriter::buildFile(cut);
    cutBytes.chop(cut.width * 10); // ten rows short of what its header says
    QFile cutFile(images + QStringLiteral("B_CUT.BMP"));
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(cutBytes);
    cutFile.close();
    BitmapFileSpec tall;
    tall.width = 20;
    tall.height = 5000;
    ASSERT_TRUE(BitmapWriter::writeFile(images + QStringLiteral("C_TALL.BMP"), tall));
    RtiVersion3RecordingSpec longRecording;
    longRecording.width = 320;
    longRecording.height = 240;
    longRecording.depth = 16;
    longRecording.frames.push_back({});
    longRecording.frames[0].values = FrameValues::filled(320, 240, 3000);
    longRecording.frameCount = 14000;
    ASSERT_TRUE(HostileFiles::writeSparse(images + QStringLiteral("D_LONG.RTI"), RtiWriter::buildVersion3(longRecording),
                                          qint64(2200) * 1024 * 1024, {}));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::DeviceLink, images + QStringLiteral("E_ZERO.RTI")));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, images + QStringLiteral("F_PIPE.SIT")));

    showFrame();
    const qint64 readBefore = bytesReadSoFar();
    ASSERT_GE(readBefore, 0) << "the system keeps no count of what a program reads";
    browse([&](LoadIMG &browser) {
        // Each picture is read up to what it shows (its first frame for the recording), not
        // through: under a megabyte here, where the recording alone holds 2.2 GB.
        EXPECT_LT(bytesReadSoFar() - readBefore, 16 * 1024 * 1024);
        const QStringList names = captions(browser);
        for (int i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i].toStdString());
            const bool opens = names[i].startsWith(u'A') || names[i].startsWith(u'C') || names[i].startsWith(u'D');
            EXPECT_EQ(browser.cell(i).pictureWidth > 0, opens);
            if (!opens)
                continue;
            const PictureView &picture = *browser.Picbuf3[i];
            const ThreeDPanel &cell = *browser.SSPanel3[i];
            const int captionTop = cell.height() - browser.fontMetrics().height();
            EXPECT_TRUE(cell.rect().contains(picture.geometry()));
            EXPECT_LE(picture.geometry().bottom(), captionTop);
        }
        EXPECT_TRUE(names.contains(QStringLiteral("D_LONG.RTI")));
    });
}

} // namespace
