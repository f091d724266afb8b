// A whole-file read brings every byte, says why a file cannot be read, and answers
// read-only as FileFacts does for the same file.
#include "platform/FileFacts.h"
#include "platform/WholeFileRead.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Passed as the limit wherever a test is not about the size limit, so no file written here is ever
// too long to read.
constexpr qint64 Unlimited = std::numeric_limits<qint64>::max();

class WholeFileReadTest : public ::testing::Test
{
protected:
    // Writes the bytes under the name in the temporary folder and returns its path; a failed open
    // is flagged by EXPECT, but the path is still returned and the test goes on.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    // Every test starts with 64 bytes here, so a passing read must replace them whole rather than
    // append, and a failing one must leave the array empty.
    QByteArray contents = QByteArray(64, 'z'); // what an earlier read left
};

TEST_F(WholeFileReadTest, ReadsEveryByteOfFilesOfAnySize)
{
    // Sizes run from an empty file, through a single byte, to over three million bytes.
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(156'000), qsizetype(3'000'001)}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 7);
        const QString path = write(QStringLiteral("A%1.SIT").arg(size), bytes);
        const WholeFileRead read = WholeFileRead::read(path, contents, Unlimited);
        EXPECT_TRUE(read.ok()) << read.errorText().toStdString();
        EXPECT_EQ(contents, bytes);
        EXPECT_FALSE(read.readOnly());
    }
}

TEST_F(WholeFileReadTest, SaysWhyAFileCannotBeRead)
{
    const struct
    {
        const char *name;
        QString path;
        const char *reason;
    } cases[] = {
        {"missing file", folder.filePath(QStringLiteral("absent.sit")), "No such file or directory"},
        {"folder", folder.path(), "Is a directory"},
        {"no path", QString(), "No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WholeFileRead read = WholeFileRead::read(c.path, contents, Unlimited);
        // Each reason is the system's own text for its error, and contents is emptied even though
        // it held bytes before.
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.errorText(), QString::fromLatin1(c.reason));
        EXPECT_TRUE(contents.isEmpty());
    }
}

TEST_F(WholeFileReadTest, AFileLongerThanTheLimitIsNotRead)
{
    // 101 bytes is one past the limit of 100; the same file read with a limit of 101 succeeds, so
    // a file exactly at the limit is read.
    const QString path = write(QStringLiteral("A0013.SIT"), QByteArray(101, 'x'));
    const WholeFileRead longer = WholeFileRead::read(path, contents, 100);
    EXPECT_FALSE(longer.ok());
    EXPECT_EQ(longer.errorText(),
              QStringLiteral("the file is 101 bytes long, longer than any such file (at most 100)"));
    EXPECT_TRUE(contents.isEmpty());
    EXPECT_TRUE(WholeFileRead::read(path, contents, 101).ok());
    EXPECT_EQ(contents.size(), 101);
}

TEST_F(WholeFileReadTest, ReadOnlyAsFileFactsSaysIt)
{
    const QString path = write(QStringLiteral("A0012.SIT"), "x");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const WholeFileRead read = WholeFileRead::read(path, contents, Unlimited);
    EXPECT_TRUE(read.ok());
    EXPECT_TRUE(read.readOnly());
    // Both answers must agree for the same path.
    EXPECT_EQ(read.readOnly(), FileFacts::isReadOnly(path));
    EXPECT_EQ(contents, QByteArray("x"));
}

} // namespace
