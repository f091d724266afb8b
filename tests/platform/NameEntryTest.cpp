#include "platform/NameEntry.h"

#include "platform/FileFacts.h"
#include "platform/PathWalk.h"
#include "platform/testing/ActBeforeStep.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <fcntl.h>

// A name removed only while it holds the file it was judged by, from the folder held.
namespace {

class NameEntryTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return folder.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList names() const { return QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }

    NameEntry::Removal removeIfStill(const QByteArray &name, const FileIdentity &file)
    {
        int error = 0;
        return NameEntry::removeIfStill(held.get(), name, file, &error);
    }

    QTemporaryDir folder;
    const PathWalk::Descriptor held{::open(QFile::encodeName(folder.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
};

TEST_F(NameEntryTest, AnotherFileUnderTheNameIsAnotherEntry)
{
    write("A.SIT", "chosen");
    const std::optional<NameEntry> chosen = NameEntry::of(path("A.SIT"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(NameEntry::of(path("A.SIT")), chosen);
    EXPECT_FALSE(NameEntry::of(path("missing.SIT")));

    // The same bytes moved over the name are another file.
    write("B.SIT", "chosen");
    ASSERT_EQ(std::rename(QFile::encodeName(path("B.SIT")).constData(), QFile::encodeName(path("A.SIT")).constData()), 0);
    EXPECT_NE(NameEntry::of(path("A.SIT")), chosen);

    // A link is its own entry, apart from what it leads to.
    ASSERT_TRUE(QFile::link(path("A.SIT"), path("L.SIT")));
    const std::optional<NameEntry> link = NameEntry::of(path("L.SIT"));
    ASSERT_TRUE(link);
    EXPECT_NE(link->file, NameEntry::of(path("A.SIT"))->file);

    // Asked in the open folder, the name holds the same entries.
    EXPECT_EQ(NameEntry::in(held.get(), "L.SIT"), link);
    EXPECT_EQ(NameEntry::in(held.get(), "A.SIT"), NameEntry::of(path("A.SIT")));
    EXPECT_FALSE(NameEntry::in(held.get(), "missing.SIT"));
}

TEST_F(NameEntryTest, ANameIsRemovedOnlyWhileItHoldsTheFile)
{
    write("A.SIT", "chosen");
    const FileIdentity chosen = NameEntry::of(path("A.SIT"))->file;

    // Another file under the name stays, and nothing is left beside it.
    write("B.SIT", "another");
    ASSERT_EQ(std::rename(QFile::encodeName(path("B.SIT")).constData(), QFile::encodeName(path("A.SIT")).constData()), 0);
    EXPECT_EQ(removeIfStill("A.SIT", chosen), NameEntry::Removal::Changed);
    EXPECT_EQ(read("A.SIT"), "another");
    EXPECT_EQ(names(), QStringList{"A.SIT"});
    EXPECT_EQ(removeIfStill("missing.SIT", chosen), NameEntry::Removal::Changed);

    // The file itself goes, and nothing is left beside where it was.
    const FileIdentity now = NameEntry::of(path("A.SIT"))->file;
    EXPECT_EQ(removeIfStill("A.SIT", now), NameEntry::Removal::Removed);
    EXPECT_TRUE(names().isEmpty());

    // A link goes as a link: what it leads to stays.
    write("O.SIT", "image");
    ASSERT_TRUE(QFile::link(path("O.SIT"), path("L.SIT")));
    EXPECT_EQ(removeIfStill("L.SIT", NameEntry::of(path("O.SIT"))->file), NameEntry::Removal::Changed);
    EXPECT_EQ(removeIfStill("L.SIT", NameEntry::of(path("L.SIT"))->file), NameEntry::Removal::Removed);
    EXPECT_FALSE(FileFacts::isLink(path("L.SIT")));
    EXPECT_EQ(read("O.SIT"), "image");
    EXPECT_EQ(names(), QStringList{"O.SIT"});
}

// A file put under the name at the last instant, just before the name is moved aside or just
// before what was moved aside is removed, stays under its name: only the file judged goes.
TEST_F(NameEntryTest, AFileThatTakesTheNameAtTheLastInstantStays)
{
    for (const ActBeforeStep::Step step : {ActBeforeStep::Step::PutInPlace, ActBeforeStep::Step::RemoveName}) {
        const bool beforeTheMove = step == ActBeforeStep::Step::PutInPlace;
        SCOPED_TRACE(beforeTheMove ? "before the name is moved aside" : "before the name is removed");
        write("A.SIT", "chosen");
        const FileIdentity chosen = NameEntry::of(path("A.SIT"))->file;
        write("B.SIT", "another");
        NameEntry::Removal removal = NameEntry::Removal::Failed;
        {
            ActBeforeStep race(step, [&] {
                ASSERT_EQ(std::rename(QFile::encodeName(path("B.SIT")).constData(),
                                      QFile::encodeName(path("A.SIT")).constData()), 0);
            });
            removal = removeIfStill("A.SIT", chosen);
            EXPECT_TRUE(race.acted());
        }
        // Moved aside after the other file took the name, the chosen one was already gone.
        EXPECT_EQ(removal, beforeTheMove ? NameEntry::Removal::Changed : NameEntry::Removal::Removed);
        EXPECT_EQ(read("A.SIT"), "another");
        EXPECT_EQ(names(), QStringList{"A.SIT"});
        ASSERT_TRUE(QFile::remove(path("A.SIT")));
    }
}

} // namespace
