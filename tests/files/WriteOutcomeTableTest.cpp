// Every writer of a user's file, as its callers hear it, on three disks: one that keeps the
// file, one that takes the file but never confirms its folder entry, and one that is full.
// A file in place that the disk did not confirm is told as written, with the system's reason,
// never as a file not written; a file the disk refused is told as not written and the old one
// stays. The windows word what each writer tells; this table holds the writers to the truth.
#include "cameracontrol/CameraHost.h"
#include "cameracontrol/ControlRegistry.h"
#include "cameracontrol/LocalFileWriter.h"
#include "downloadwindow/DownloadIni.h"
#include "imaging/imagefiles/AttachmentFiles.h"
#include "platform/PictureBuffer.h"
#include "platform/PictureFile.h"
#include "platform/SettingsStore.h"
#include "platform/testing/FullDiskAtSync.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "platform/widgets/PdfOutput.h"
#include "tools/writercommandline/WriterOutput.h"
#include "viewer/mainwindow/TxiFile.h"
#include "viewer/thumbnails/FileTransfer.h"
#include "viewer/view/ViewerIniSettings.h"

#include "StandardErrorOf.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

// What a writer told its caller.
struct Told
{
    enum class Outcome { Written, NotConfirmed, NotWritten };
    Outcome outcome = Outcome::NotWritten;
    QString reason; // the system's reason, or the writer's message that holds it
};

using Outcome = Told::Outcome;

Told fromFailure(bool written, WholeFileWriter::Failure failure, const QString &reason)
{
    if (written)
        return {Outcome::Written, {}};
    return {failure == WholeFileWriter::Failure::NotConfirmed ? Outcome::NotConfirmed : Outcome::NotWritten, reason};
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage smallPicture()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(0x30, 0x80, 0xC0));
    return picture;
}

// A 24-bit picture buffer of 8 × 8 pixels.
void makeSmallPicture(PictureBuffer &buffer)
{
    buffer.CreateImage(24, 8, 8, 0x00C08030);
}

class DoubtHeard final : public CameraHost
{
public:
    void showMessage(const char *, const char *) override {}
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
    void localWriteNotConfirmed(std::string_view, std::string_view why) override { heard = QString::fromStdString(std::string(why)); }
    QString heard;
};

// One writer: the file it writes in folder (the settings files live in the config folder),
// and the write of new bytes there as its callers hear it. What a writer's bytes are is its
// own affair: the table compares the file before and after.
struct Writer
{
    const char *name;
    std::function<QString(const QString &folder)> place;
    std::function<Told(const QString &path)> write;
};

QString inFolder(const QString &folder, const char *name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

const Writer writers[] = {
    {"an exported picture", [](const QString &folder) { return inFolder(folder, "export.bmp"); },
     [](const QString &path) {
         QString error;
         WholeFileWriter::Failure failure{};
         const bool written = PictureFile::write(smallPicture(), path, PictureFile::BmpCode, 0, &error, &failure);
         return fromFailure(written, failure, error);
     }},
    {"a picture buffer's save", [](const QString &folder) { return inFolder(folder, "buffer.jpg"); },
     [](const QString &path) {
         PictureBuffer buffer;
         makeSmallPicture(buffer);
         buffer.SetFileFormat(PictureBuffer::JpegFormat);
         buffer.SetFileName(path);
         const bool written = buffer.SaveFile();
         return fromFailure(written,
                            buffer.SaveNotConfirmed() ? WholeFileWriter::Failure::NotConfirmed
                                                      : WholeFileWriter::Failure::WriteFailed,
                            buffer.ErrorText());
     }},
    {"a converted picture of a download", [](const QString &folder) { return inFolder(folder, "IMG0001.bmp"); },
     [](const QString &path) {
         const PictureBuffer::SaveOrder order{smallPicture(), path, PictureBuffer::BmpFormat, 0};
         QString error;
         WholeFileWriter::Failure failure{};
         const bool written = order.write(&error, &failure);
         return fromFailure(written, failure, error);
     }},
    {"a TXI file", [](const QString &folder) { return inFolder(folder, "frame.txi"); },
     [](const QString &path) {
         PictureBuffer buffer;
         makeSmallPicture(buffer);
         QString error;
         WholeFileWriter::Failure failure{};
         const bool written = TxiFile::Write(buffer, path, TxiFile::Words{}, &error, &failure);
         return fromFailure(written, failure, error);
     }},
    {"a PDF", [](const QString &folder) { return inFolder(folder, "page.pdf"); },
     [](const QString &path) {
         QString reason;
         WholeFileWriter::Failure failure{};
         const bool written = PdfOutput::write(
             path,
             [](QPrinter &printer) {
                 QPainter painter;
                 return painter.begin(&printer) && (painter.drawText(QPointF(100, 100), QStringLiteral("page")), true)
                     && painter.end();
             },
             &reason, &failure);
         return fromFailure(written, failure, reason);
     }},
    {"the settings store", [](const QString &) { return SettingsStore::filePath(); },
     [](const QString &) {
         QString error;
         WholeFileWriter::Failure failure{};
         const bool written = SettingsStore::SaveSetting(QStringLiteral("VELNOR"), QStringLiteral("SOFTWARE"),
                                                         QStringLiteral("Language"), QStringLiteral("2"), &error, &failure);
         return fromFailure(written, failure, error);
     }},
    {"the camera control's registration", [](const QString &) { return SettingsStore::filePath(); },
     [](const QString &) {
         QString error;
         QString notConfirmed;
         if (!ControlRegistry::Register(QStringLiteral("Test.Control.1"), QStringLiteral("{0}"), QStringLiteral("Test"),
                                        QStringLiteral("/nowhere.so"), &error, &notConfirmed))
             return Told{Outcome::NotWritten, error};
         return notConfirmed.isEmpty() ? Told{Outcome::Written, {}} : Told{Outcome::NotConfirmed, notConfirmed};
     }},
    {"Viewer2.ini", [](const QString &) { return ViewerIniSettings::filePath(); },
     [](const QString &path) {
         ViewerIniSettings settings;
         settings.defaultPalette = 4;
         QString error;
         WholeFileWriter::Failure failure{};
         const bool written = settings.write(path, &error, &failure);
         return fromFailure(written, failure, error);
     }},
    {"Download.ini", [](const QString &) { return DownloadIni::filePath(); },
     [](const QString &path) {
         QString error;
         WholeFileWriter::Failure failure{};
         const bool written = DownloadIni::write(path, QStringList(DownloadIni::LineCount, QStringLiteral(" 2 ")), &error, &failure);
         return fromFailure(written, failure, error);
     }},
    {"a download", [](const QString &folder) { return inFolder(folder, "IMG0002.SIT"); },
     [](const QString &path) {
         DoubtHeard host;
         LocalFileWriter file(QFile::encodeName(path).toStdString());
         const bool begun = file.begin() && file.write("downloaded", 10);
         const LocalFileWriter::CommitResult result = begun ? file.commit(host, QFile::encodeName(path).constData())
                                                            : LocalFileWriter::NotCreated;
         if (result == LocalFileWriter::Committed)
             return Told{Outcome::Written, {}};
         // A download in place is a download: only the host hears of the doubt.
         if (LocalFileWriter::inPlace(result))
             return Told{Outcome::NotConfirmed, host.heard};
         return Told{Outcome::NotWritten, QString::fromStdString(file.errorText())};
     }},
    {"a browser copy",
     [](const QString &folder) {
         WholeFileWriter::writeWhole(inFolder(folder, "IMG0003.SIT"), "the image");
         return inFolder(folder, "target/IMG0003.SIT");
     },
     [](const QString &path) {
         const QString source = path.section(QLatin1Char('/'), 0, -3) + QStringLiteral("/IMG0003.SIT");
         const FileTransfer::Outcome outcome = FileTransfer::copy(source, path);
         if (!outcome.ok)
             return Told{Outcome::NotWritten, outcome.error};
         return outcome.notConfirmed.isEmpty() ? Told{Outcome::Written, {}} : Told{Outcome::NotConfirmed, outcome.notConfirmed};
     }},
    {"a tool's output", [](const QString &folder) { return inFolder(folder, "sample.sit"); },
     [](const QString &path) {
         int exitCode = -1;
         const QTemporaryDir caught;
         const QString said = standardErrorOf([&] { exitCode = WriterOutput::writeFile("sitwriter", path, "a sample"); },
                                              caught.filePath(QStringLiteral("stderr.txt")));
         if (exitCode != 0)
             return Told{Outcome::NotWritten, said};
         return said.isEmpty() ? Told{Outcome::Written, {}} : Told{Outcome::NotConfirmed, said};
     }},
};

// The writer's name as a test's name may carry it.
std::string testNameOf(const Writer &writer)
{
    std::string name;
    for (const char c : std::string(writer.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

enum class Disk { Sound, Unconfirmed, Full };

struct Case
{
    const Writer *writer;
    Disk disk;
};

void PrintTo(const Case &each, std::ostream *out)
{
    *out << each.writer->name << (each.disk == Disk::Sound ? ", sound disk" : each.disk == Disk::Unconfirmed ? ", unconfirmed" : ", full");
}

// Every writer in each of the conditions it is tried in.
template<class Pairing, class Condition>
std::vector<Pairing> everyWriterIn(std::initializer_list<Condition> conditions)
{
    std::vector<Pairing> cases;
    for (const Writer &writer : writers) {
        for (const Condition condition : conditions)
            cases.push_back({&writer, condition});
    }
    return cases;
}

// A writer's case, with a config home and a folder of its own.
template<class Pairing>
class WriterTable : public testing::TestWithParam<Pairing>
{
protected:
    WriterTable()
    {
        testApplication();
        QDir().mkpath(folder.filePath(QStringLiteral("target")));
    }

    TemporaryConfigHome home;
    QTemporaryDir folder;
};

class WriteOutcomeTable : public WriterTable<Case>
{
};

TEST_P(WriteOutcomeTable, TellsWhatBecameOfTheFile)
{
    const Writer &writer = *GetParam().writer;
    const Disk disk = GetParam().disk;
    const QString path = writer.place(folder.path());
    ASSERT_FALSE(path.isEmpty());
    // An older file that a failed write must leave as it was.
    ASSERT_TRUE(WholeFileWriter::writeWhole(path, "the older file"));

    Told told;
    {
        std::unique_ptr<DiskCalls> calls;
        if (disk == Disk::Unconfirmed)
            calls = std::make_unique<UnconfirmedFolderSync>();
        else if (disk == Disk::Full)
            calls = std::make_unique<FullDiskAtSync>();
        told = writer.write(path);
    }
    const QByteArray after = contentsOf(path);
    switch (disk) {
    case Disk::Sound:
        EXPECT_EQ(told.outcome, Outcome::Written) << told.reason.toStdString();
        EXPECT_NE(after, "the older file");
        break;
    case Disk::Unconfirmed:
        EXPECT_EQ(told.outcome, Outcome::NotConfirmed) << told.reason.toStdString();
        EXPECT_TRUE(told.reason.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << told.reason.toStdString();
        EXPECT_NE(after, "the older file"); // the new file is in place
        break;
    case Disk::Full:
        EXPECT_EQ(told.outcome, Outcome::NotWritten);
        EXPECT_TRUE(told.reason.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << told.reason.toStdString();
        EXPECT_EQ(after, "the older file");
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteOutcomeTable,
                         testing::ValuesIn(everyWriterIn<Case>({Disk::Sound, Disk::Unconfirmed, Disk::Full})),
                         [](const testing::TestParamInfo<Case> &info) {
                             return testNameOf(*info.param.writer) + (info.param.disk == Disk::Sound       ? "_Sound"
                                                                      : info.param.disk == Disk::Unconfirmed ? "_Unconfirmed"
                                                                                                             : "_Full");
                         });

// A writer given a link that leads to no file writes through it: the file is made where the
// link points and the link stays, as a link to a file keeps pointing at the file it changes.
// Where the link points into a folder that does not exist, nothing is written, the writer
// says why and the folder is not made.
struct LinkCase
{
    const Writer *writer;
    HostileFiles::Kind link;
};

void PrintTo(const LinkCase &each, std::ostream *out)
{
    *out << each.writer->name << ", " << HostileFiles::describe(each.link);
}

class WriteThroughLinkTable : public WriterTable<LinkCase>
{
};

TEST_P(WriteThroughLinkTable, WritesWhereTheLinkPointsOrNothing)
{
    const Writer &writer = *GetParam().writer;
    const HostileFiles::Kind link = GetParam().link;
    const QString path = writer.place(folder.path());
    ASSERT_FALSE(path.isEmpty());
    QFile::remove(path);
    ASSERT_TRUE(HostileFiles::make(link, path));
    const QString pointedAt = QFileInfo(path).symLinkTarget();

    const Told told = writer.write(path);
    EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link was replaced";
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), pointedAt);
    if (link == HostileFiles::Kind::DanglingLink) {
        EXPECT_EQ(told.outcome, Outcome::Written) << told.reason.toStdString();
        EXPECT_TRUE(QFileInfo(pointedAt).isFile()) << pointedAt.toStdString();
        EXPECT_GT(QFileInfo(pointedAt).size(), 0);
    } else {
        EXPECT_EQ(told.outcome, Outcome::NotWritten);
        EXPECT_TRUE(told.reason.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << told.reason.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(pointedAt).absolutePath())) << "the missing folder was made";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteThroughLinkTable,
                         testing::ValuesIn(everyWriterIn<LinkCase>(
                             {HostileFiles::Kind::DanglingLink, HostileFiles::Kind::LinkIntoMissingFolder})),
                         [](const testing::TestParamInfo<LinkCase> &info) {
                             return testNameOf(*info.param.writer) + '_' + HostileFiles::name(info.param.link);
                         });

// A move whose copy the disk did not confirm keeps its source: the copy is in place, but
// only a confirmed copy may take the place of the only other one.
TEST(WriteOutcome, AMoveWhoseCopyIsNotConfirmedKeepsItsSource)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("IMG0004.SIT"));
    const QString target = folder.filePath(QStringLiteral("moved.SIT"));
    ASSERT_TRUE(WholeFileWriter::writeWhole(source, "the only image"));
    FileTransfer::Outcome outcome;
    {
        const UnconfirmedFolderSync disk;
        outcome = FileTransfer::transfer(source, target);
    }
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.notConfirmed, QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(contentsOf(source), "the only image");
    EXPECT_EQ(contentsOf(target), "the only image");

    outcome = FileTransfer::transfer(source, target);
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.notConfirmed.isEmpty());
    EXPECT_FALSE(QFile::exists(source));
}

// A working file of an attachment lives only as long as the program: one in place serves,
// confirmed on disk or not, and nothing is told.
TEST(WriteOutcome, AWorkingFileInPlaceServes)
{
    const QString path = AttachmentFiles::workingPath(QStringLiteral("WORKING.WAV"));
    ASSERT_FALSE(path.isEmpty());
    AttachmentFiles::WriteFailure failure;
    {
        const UnconfirmedFolderSync disk;
        EXPECT_TRUE(AttachmentFiles::writeFresh(path, "RIFF", &failure));
    }
    EXPECT_FALSE(failure.happened());
    EXPECT_EQ(contentsOf(path), "RIFF");
    AttachmentFiles::removeWorkingFile(path);
}

} // namespace
