// Readers open only regular files: what the opened file is decides, not its name, and a
// device, FIFO or socket is refused at once, without waiting for a writer.
#include "platform/RegularFile.h"
#include "platform/WholeFileRead.h"
#include "platform/testing/HostileFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

class RegularFileTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
};

TEST_F(RegularFileTest, DevicesFifosSocketsAndFoldersAreRefusedAtOnce)
{
    for (const HostileFiles::Kind kind :
         {HostileFiles::Kind::DeviceLink, HostileFiles::Kind::Fifo, HostileFiles::Kind::Socket}) {
        SCOPED_TRACE(HostileFiles::describe(kind));
        const QString path = folder.filePath(QStringLiteral("x%1.SIT").arg(int(kind)));
        ASSERT_TRUE(HostileFiles::make(kind, path));
        // Refused on the opened descriptor, before a byte is read: a pipe without a writer or
        // an endless device would otherwise never let the open return.
        const RegularFile file = RegularFile::open(path);
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(file.refusal(), RegularFile::Refusal::NotRegular);
        EXPECT_TRUE(file.readAt(0, 100).isEmpty());

        QByteArray contents;
        const WholeFileRead whole = WholeFileRead::read(path, contents, std::numeric_limits<qint64>::max());
        EXPECT_FALSE(whole.ok());
        EXPECT_TRUE(whole.notRegular());
        EXPECT_TRUE(contents.isEmpty());
    }
    EXPECT_EQ(RegularFile::open(folder.path()).refusal(), RegularFile::Refusal::NotRegular);
}

TEST_F(RegularFileTest, ARegularFileIsReadAtAnyOffsetAndAMissingOneSaysWhy)
{
    const QString path = folder.filePath(QStringLiteral("A.SIT"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("0123456789");
    written.close();

    RegularFile file = RegularFile::open(path);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.size(), 10);
    EXPECT_EQ(file.readAt(3, 4), QByteArray("3456"));
    EXPECT_EQ(file.readAt(8, 100), QByteArray("89")); // fewer at the end
    char two[2];
    EXPECT_FALSE(file.readExactly(9, two, 2));
    QFile handed;
    ASSERT_TRUE(file.handTo(handed));
    EXPECT_EQ(handed.readAll(), QByteArray("0123456789"));

    const RegularFile missing = RegularFile::open(folder.filePath(QStringLiteral("absent.sit")));
    EXPECT_EQ(missing.refusal(), RegularFile::Refusal::CannotOpen);
    EXPECT_EQ(missing.errorText(), QStringLiteral("No such file or directory"));
}

} // namespace
