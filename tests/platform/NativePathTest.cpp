/*
 * Checks that NativePath turns file-name bytes into a QString and back without change, including
 * names that are not valid UTF-8. It also checks that a path decoded this way reaches the real
 * file through FileFacts, WholeFileRead, openForReading, PictureFile and WholeFileWriter. makeFile
 * creates files with POSIX calls, so a name on disk is exactly the bytes given rather than
 * whatever Qt's own name encoding would produce.
 */
#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/PictureFile.h"
#include "platform/WholeFileRead.h"
#include "platform/WholeFileWriter.h"
#include "platform/testing/NativeNamedTree.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file made under the very bytes given, as a camera or another system may name it.
bool makeFile(const QByteArray &path, const QByteArray &contents)
{
    // Creates the file or truncates an existing one, with mode 0644.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure. The descriptor is closed either way, and the result is true
    // only when both the write and the close succeed.
    const bool written = ::write(fd, contents.constData(), std::size_t(contents.size())) == contents.size();
    return ::close(fd) == 0 && written;
}

} // namespace

TEST(NativePath, NamesTurnBackIntoTheirOwnBytes)
{
    // The list mixes valid and invalid UTF-8. holdsRawBytes must be true exactly for the names
    // that are not valid UTF-8.
    const QByteArray names[] = {"plain.SIT", "K\xc3\xbchl.SIT", "K\xfchl.SIT", "\xff\xfe", "a\xe2\x82", "\xed\xa0\x80x"};
    for (const QByteArray &bytes : names) {
        const QString text = NativePath::decode(bytes);
        // Failure messages print the name in hex, because the raw bytes may not print.
        EXPECT_EQ(NativePath::encode(text), bytes) << bytes.toHex().constData();
        EXPECT_EQ(NativePath::holdsRawBytes(text), !bytes.isValidUtf8()) << bytes.toHex().constData();
    }
    EXPECT_EQ(NativePath::decode("K\xc3\xbchl.SIT"), QString::fromUtf8("K\xc3\xbchl.SIT"));
    // Shown as best it can be: the valid part as letters, the stray byte as one mark.
    EXPECT_EQ(NativePath::decode("K\xfchl.SIT").size(), 8);
    EXPECT_TRUE(NativePath::decode("K\xfchl.SIT").startsWith(QLatin1Char('K')));
    EXPECT_TRUE(NativePath::decode("K\xfchl.SIT").endsWith(QStringLiteral("hl.SIT")));
}

// Latin-1 bytes in a name: asked about, read, written and copied as the file that is there.
TEST(NativePath, AFileNamedInLatin1IsReachedByEveryAccess)
{
    QTemporaryDir folder;
    // Only the last path component is raw bytes. The folder part is encoded by Qt.
    const QByteArray bytes = QFile::encodeName(folder.path()) + "/K\xfchl.bmp";
    const NativeNamedTree made(bytes);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::optional<QByteArray> encoded = PictureFile::encode(picture, PictureFile::BmpCode, 0, nullptr);
    ASSERT_TRUE(encoded);
    ASSERT_TRUE(makeFile(bytes, *encoded));
    const QString path = NativePath::decode(bytes);

    EXPECT_TRUE(FileFacts::isFile(path));
    EXPECT_EQ(FileFacts::size(path), encoded->size());
    QByteArray contents;
    // The second argument is 1 << 20 = 1048576, far above this small BMP's size.
    EXPECT_TRUE(WholeFileRead::read(path, contents, 1 << 20).ok());
    EXPECT_EQ(contents, *encoded);
    QFile file;
    ASSERT_TRUE(NativePath::openForReading(file, path));
    EXPECT_EQ(file.readAll(), *encoded);
    QString error;
    const std::optional<QImage> read = PictureFile::read(path, PictureFile::BmpCode, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->size(), QSize(4, 3));

    // Rereading through the same decoded path shows that the new contents went to the raw-named
    // file.
    ASSERT_TRUE(WholeFileWriter::writeWhole(path, "new", &error)) << error.toStdString();
    EXPECT_TRUE(WholeFileRead::read(path, contents, 1 << 20).ok());
    EXPECT_EQ(contents, "new");
}
