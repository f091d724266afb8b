// The download window against the camera simulator: listing the card, downloading it with
// the overwrite answers, stopping a run and a transfer that fails half-way.

#include "ControlFixture.h"

#include "cameracontrol/ControlIdentity.h"
#include "camfetch/CamfetchState.h"
#include "common/LangStrings.h"
#include "common/PlatformMessage.h"
#include "common/strings/ProgramStringTables.h"
#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/frmDownLoad.h"
#include "downloadwindow/frmOverWrite.h"
#include "imaging/export/CompositePicture.h"
#include "imaging/export/PictureTextMeasure.h"
#include "imaging/export/SitExportPicture.h"
#include "imaging/state/SitHeader.h"
#include "platform/AppFolders.h"
#include "platform/FileFacts.h"
#include "platform/FolderPlaces.h"
#include "platform/FolderTreeModel.h"
#include "platform/NativePath.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/NativeNamedTree.h"
#include "platform/testing/ScopedFileSizeLimit.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestApplication.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "platform/widgets/DriveList.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tests/main/CaseName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum Format { Sit = 1, Bmp = 2, Jpeg = 4 };
constexpr int FolderRecordFiles = 500; // the most files one folder lists

SitFileContents wallAt(double temperature)
{
    SitFileContents sit;
    sit.fill(temperature);
    sit.setTemperature(100, 100, temperature + 15);
    sit.memo = QStringLiteral("boiler room");
    return sit;
}

// What stands at path: "nothing", "FIFO" or its length in bytes.
QString kindOf(const QString &path)
{
    struct stat facts {};
    if (::lstat(QFile::encodeName(path).constData(), &facts) != 0)
        return QStringLiteral("nothing");
    return S_ISFIFO(facts.st_mode) ? QStringLiteral("FIFO") : QStringLiteral("%1 bytes").arg(facts.st_size);
}

// Each question answered adds the name it showed to *named, when given.
void answerOverwrite(ScriptedDialogs &dialogs, QPushButton *frmOverWrite::*button, int times = 1,
                     QStringList *named = nullptr)
{
    for (int i = 0; i < times; ++i)
        dialogs.handleWindow(QStringLiteral("frmOverWrite"), [button, named](QObject &window) {
            auto &question = static_cast<frmOverWrite &>(window);
            if (named)
                *named << question.lblFName->text();
            (question.*button)->click();
        });
}

// Once the widget watched is hidden, act runs from the next events let through: a user's
// press that lands just after the window hid it.
class ActAfterHiding : public QObject
{
public:
    ActAfterHiding(QWidget &watched, std::function<void()> act) : m_act(std::move(act))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::HideToParent && m_act)
            QMetaObject::invokeMethod(this, std::exchange(m_act, {}), Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> m_act;
};

// A user's two ways to stop a run: the Abort button and the window's close box.
struct StopPress
{
    const char *how;
    std::function<void(frmDownLoad &)> press;
};

std::vector<StopPress> stopPresses()
{
    return {
        {"abort button", [](frmDownLoad &w) { w.cmdAbort->click(); }},
        {"close box", [](frmDownLoad &w) { w.close(); }},
    };
}

// The files of the card's root folder.
QStringList rootFiles()
{
    return {QStringLiteral("IMG0001.SIT"), QStringLiteral("IMG0002.SIT"), QStringLiteral("NOTES.TXT")};
}

} // namespace

class DownloadWindowTest : public ControlFixture
{
protected:
    // Root: two SIT images and a note; DIR1: a SIT image with its visible-light picture;
    // DIR2: one SIT image.
    void SetUp() override
    {
        testApplication();
        ProgramLanguage::Use(camfetchStringTable());
        ProgramLanguage::SetOffset(0);
        ControlFixture::SetUp();
        writeSit(QStringLiteral("IMG0001.SIT"), SitWriter::buildFile(wallAt(20)));
        writeSit(QStringLiteral("IMG0002.SIT"), SitWriter::buildFile(wallAt(25)));
        writeSit(QStringLiteral("NOTES.TXT"), QByteArray("inspection notes\n"));
        SitAttachmentSpec visible;
        visible.image = wallAt(30);
        visible.attachmentCode = 2;
        visible.jpeg = SitAttachmentWriter::jpegPicture(640, 480);
        writeSit(QStringLiteral("DIR1/IMG0003.SIT"), SitAttachmentWriter::buildFile(visible));
        writeSit(QStringLiteral("DIR2/IMG0004.SIT"), SitWriter::buildFile(wallAt(35)));
        ASSERT_TRUE(startSimulator());
        ASSERT_TRUE(createControl());
    }

    void TearDown() override
    {
        if (window) {
            window->close();
            window.reset();
        }
        ControlFixture::TearDown();
    }

    // The target folder, there and empty, for a run of its own.
    void emptyTarget()
    {
        QDir(m_target).removeRecursively();
        QDir().mkpath(m_target);
    }

    void writeSit(const QString &relative, const QByteArray &bytes)
    {
        const QString path = cardPath(relative);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(SitAttachmentWriter::writeFile(path, bytes));
    }

    void writeSettings(int formats, bool paletteBar = false, bool band = false, bool visible = false)
    {
        QStringList lines(DownloadIni::LineCount, QStringLiteral(" 0 "));
        lines[DownloadIni::TargetFolder] = m_target + QLatin1Char('/');
        lines[DownloadIni::PaletteIndex] = QStringLiteral(" 10 ");
        lines[DownloadIni::Sit] = DownloadIni::numberLine((formats & Sit) ? 1 : 0);
        lines[DownloadIni::Bmp] = DownloadIni::numberLine((formats & Bmp) ? 1 : 0);
        lines[DownloadIni::Jpeg] = DownloadIni::numberLine((formats & Jpeg) ? 1 : 0);
        lines[DownloadIni::JpegQuality] = QStringLiteral("80");
        lines[DownloadIni::ManualMinimum] = QString();
        lines[DownloadIni::ManualMaximum] = QString();
        lines[DownloadIni::PaletteBar] = DownloadIni::numberLine(paletteBar ? 1 : 0);
        for (int i = 0; i < 5; ++i)
            lines[DownloadIni::FirstBandOption + i] = DownloadIni::numberLine(band ? 1 : 0);
        lines[DownloadIni::FirstBandOption + 5] = DownloadIni::numberLine(visible ? 1 : 0);
        ASSERT_TRUE(DownloadIni::write(DownloadIni::filePath(), lines));
    }

    // The palette.dta that the build writes, unless the test names another.
    void openWindow(DownloadProgram program = DownloadProgram::Camfetch, const QString &paletteFile = {})
    {
        DownloadWindowSetup setup;
        setup.program = program;
        const QString palettes =
            paletteFile.isEmpty() ? SimulatorProcess::binaryDir() + QStringLiteral("/bin/palette.dta") : paletteFile;
        setup.loadPalettes = [this, palettes] { return LoadPaletteFile(state, palettes); };
        setup.palette = [this](int p) { return state.gPalettes[std::size_t(p)]; };
        setup.paletteReversed = [this](int p) { return reversedPalettes.count(p) > 0; };
        setup.settingsPath = DownloadIni::filePath();
        window = std::make_unique<frmDownLoad>(setup);
        window->Form_Activate();
    }

    // Runs act once, from the first events the window lets through after the camera received
    // a command with that word; the timer returned watches until then.
    std::unique_ptr<QTimer> onceTheCameraReceived(const QString &word, std::function<void()> act)
    {
        auto watch = std::make_unique<QTimer>();
        watch->setInterval(1);
        QObject::connect(watch.get(), &QTimer::timeout, [this, timer = watch.get(), word, act = std::move(act)] {
            if (commandsSent(word) == 0)
                return;
            timer->stop();
            act();
        });
        watch->start();
        return watch;
    }

    QString status() const { return window->sspStatus->caption(); }
    QStringList targetFiles() const
    {
        QStringList files;
        QDirIterator it(m_target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(m_target).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    QByteArray targetBytes(const QString &relative) const
    {
        QFile file(targetPath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ScopedRegionalSettings english{QStringLiteral("en_US.UTF-8")};
    CamfetchState state;
    std::set<int> reversedPalettes; // in the viewer's table, by Black Hot / White Hot
    std::unique_ptr<frmDownLoad> window;
};

TEST_F(DownloadWindowTest, ListsTheFoldersWithTheirCounts)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit);
    openWindow();
    ASSERT_EQ(window->cboCamFolders->count(), 3);
    EXPECT_EQ(window->cboCamFolders->itemText(0), QStringLiteral("ROOT  - 3 Images"));
    EXPECT_EQ(window->cboCamFolders->itemText(1), QStringLiteral("     DIR1  - 1 Images"));
    EXPECT_EQ(window->cboCamFolders->itemText(2), QStringLiteral("     DIR2  - 1 Images"));
    EXPECT_EQ(window->sspImgCount->caption(), QStringLiteral("5"));
    EXPECT_EQ(window->sspSelImgCount->caption(), QStringLiteral("3"));
    EXPECT_EQ(status(), QStringLiteral("Ready"));
    EXPECT_TRUE(window->cmdDownload->isEnabled());
    EXPECT_TRUE(window->cmdDownloadAll->isEnabled());
    EXPECT_EQ(window->width(), frmDownLoad::NarrowWidth / 15);
}

TEST_F(DownloadWindowTest, DownloadAllWritesEveryFileAndOnePicturePairPerImage)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit | Bmp | Jpeg, true, true, true);
    openWindow();
    EXPECT_EQ(window->width(), frmDownLoad::WideWidth / 15);
    window->cmdDownloadAll->click();
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    const QStringList expected = {
        QStringLiteral("DIR1/IMG0003.SIT"), QStringLiteral("DIR1/IMG0003.bmp"), QStringLiteral("DIR1/IMG0003.jpg"),
        QStringLiteral("DIR2/IMG0004.SIT"), QStringLiteral("DIR2/IMG0004.bmp"), QStringLiteral("DIR2/IMG0004.jpg"),
        QStringLiteral("IMG0001.SIT"),      QStringLiteral("IMG0001.bmp"),      QStringLiteral("IMG0001.jpg"),
        QStringLiteral("IMG0002.SIT"),      QStringLiteral("IMG0002.bmp"),      QStringLiteral("IMG0002.jpg"),
        QStringLiteral("NOTES.TXT"),
    };
    ASSERT_EQ(targetFiles(), expected);
    for (const QString &file : expected) {
        if (file.endsWith(QStringLiteral(".SIT")) || file.endsWith(QStringLiteral(".TXT"))) {
            EXPECT_EQ(targetBytes(file), cardBytes(file)) << file.toStdString();
        }
    }
    // Thermal picture, bar column and labels, and for DIR1 the visible-light picture; the
    // text band's four lines below.
    const int band = 4 * PictureTextMeasure::height(QStringLiteral("X")) + 2;
    for (const QString &picture : {QStringLiteral("IMG0001.bmp"), QStringLiteral("IMG0001.jpg"), QStringLiteral("DIR1/IMG0003.bmp")}) {
        const QImage image(targetPath(picture));
        ASSERT_FALSE(image.isNull()) << picture.toStdString();
        EXPECT_GT(image.width(), 320 + 25) << picture.toStdString();
        EXPECT_EQ(image.height(), 240 + band) << picture.toStdString();
    }
    EXPECT_GT(QImage(targetPath(QStringLiteral("DIR1/IMG0003.bmp"))).width(), 320 + 25 + 5 + 320);

    // A second run answered No to All changes nothing and asks once.
    QHash<QString, QDateTime> written;
    for (const QString &file : expected)
        written.insert(file, QFileInfo(targetPath(file)).lastModified());
    answerOverwrite(dialogs, &frmOverWrite::cmdNoAll);
    window->cmdDownloadAll->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    EXPECT_EQ(targetFiles(), expected);
    for (const QString &file : expected)
        EXPECT_EQ(QFileInfo(targetPath(file)).lastModified(), written.value(file)) << file.toStdString();
}

TEST_F(DownloadWindowTest, WithoutSitOutputOnlyThePicturesOfImagesRemain)
{
    ScriptedDialogs dialogs;
    writeSettings(Bmp);
    openWindow();
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("IMG0001.bmp"), QStringLiteral("IMG0002.bmp"),
                                          QStringLiteral("NOTES.TXT")}));
    const QImage picture(targetPath(QStringLiteral("IMG0001.bmp")));
    EXPECT_EQ(picture.size(), QSize(320, 240));
}

// A target folder named in Latin-1 bytes receives the download and its pictures.
TEST_F(DownloadWindowTest, ATargetFolderThatIsNotUtf8ReceivesTheFiles)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit | Bmp);
    const QString folder = NativePath::decode(QFile::encodeName(m_target) + "/K\xfchlhaus/");
    const NativeNamedTree made(NativePath::encode(folder));
    ASSERT_EQ(::mkdir(made.path().constData(), 0755), 0);
    QStringList lines = DownloadIni::read(DownloadIni::filePath());
    lines[DownloadIni::TargetFolder] = folder;
    ASSERT_TRUE(DownloadIni::write(DownloadIni::filePath(), lines));
    openWindow();
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    for (const char *name : {"IMG0001.SIT", "IMG0001.bmp", "NOTES.TXT"})
        EXPECT_TRUE(FileFacts::isFile(folder + QLatin1String(name))) << name;
    EXPECT_EQ(FileFacts::size(folder + QStringLiteral("IMG0001.SIT")), cardBytes(QStringLiteral("IMG0001.SIT")).size());
}

// The target tree shows where files go: the chosen folder in sight, its path above the tree.
TEST_F(DownloadWindowTest, TheTargetTreeShowsTheChosenFolderAndItsPath)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit);
    for (int i = 0; i < 40; ++i)
        QDir(m_target).mkdir(QStringLiteral("site%1").arg(i, 2, 10, QLatin1Char('0')));
    const QString chosen = m_target + QStringLiteral("/site37/");
    QStringList lines = DownloadIni::read(DownloadIni::filePath());
    lines[DownloadIni::TargetFolder] = chosen;
    ASSERT_TRUE(DownloadIni::write(DownloadIni::filePath(), lines));
    openWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    FolderList &tree = *window->Dir2;
    ASSERT_EQ(tree.Path(), chosen);
    const auto chosenInSight = [&] {
        const QModelIndex current = tree.currentIndex();
        const QRect row = tree.visualRect(current);
        return current.isValid() && current.parent().isValid() && tree.model()->rowCount(current.parent()) == 40
               && row.isValid() && tree.viewport()->rect().contains(row);
    };
    EXPECT_TRUE(QTest::qWaitFor(chosenInSight, 20000));
    const QLabel &line = tree.pathLine();
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.toolTip(), chosen);
    EXPECT_TRUE(line.text().endsWith(QStringLiteral("site37/"))) << line.text().toStdString();
    EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), line.contentsRect().width());
}

// The JPEG shows what the BMP shows, up to its compression, and its text band holds every
// line asked for: at the left the minimum, the date, the emissivity and the memo, at the
// right the maximum and the time.
TEST_F(DownloadWindowTest, TheJpegShowsThePictureAndEveryLineOfTheBand)
{
    ScriptedDialogs dialogs;
    writeSettings(Bmp | Jpeg, false, true);
    openWindow();
    window->cmdDownload->click(); // the root folder
    ASSERT_EQ(status(), QStringLiteral("Download Complete "));
    const QImage jpeg = QImage(targetPath(QStringLiteral("IMG0001.jpg"))).convertToFormat(QImage::Format_RGB32);
    const QImage bmp = QImage(targetPath(QStringLiteral("IMG0001.bmp"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(jpeg.isNull());
    ASSERT_EQ(jpeg.size(), bmp.size());

    qint64 difference = 0;
    for (int y = 0; y < jpeg.height(); ++y) {
        for (int x = 0; x < jpeg.width(); ++x) {
            const QRgb a = jpeg.pixel(x, y);
            const QRgb b = bmp.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    EXPECT_LT(double(difference) / (3.0 * jpeg.width() * jpeg.height()), 6.0) << "mean difference per channel";

    const int lineHeight = PictureTextMeasure::height(QStringLiteral("X"));
    ASSERT_EQ(jpeg.height(), 240 + 4 * lineHeight + 2);
    const auto hasText = [&jpeg, lineHeight](int line, int left, int right) {
        const int top = 240 + 1 + line * lineHeight;
        for (int y = top; y < top + lineHeight; ++y) {
            for (int x = left; x < right; ++x) {
                if (qGray(jpeg.pixel(x, y)) < 96)
                    return true;
            }
        }
        return false;
    };
    for (int line = 0; line < 4; ++line)
        EXPECT_TRUE(hasText(line, 0, 160)) << "left, line " << line;
    for (int line = 0; line < 2; ++line)
        EXPECT_TRUE(hasText(line, 220, 320)) << "right, line " << line;
    EXPECT_FALSE(hasText(2, 220, 320));
}

// A BMP that cannot be saved (a folder stands at its path, never offered for replacing) does
// not keep the JPEG of the same image from being written; the run counts the image as not
// converted and one message gives the picture's path and why, and without SIT output the SIT
// of that image stays, as its pictures are not all there.
TEST_F(DownloadWindowTest, APictureThatCannotBeSavedLeavesTheOtherKindWritten)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(QDir().mkpath(targetPath(QStringLiteral("IMG0001.bmp"))));
    writeSettings(Bmp | Jpeg);
    openWindow();
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("A converted picture could not be saved:\r\nCannot write " + targetPath(QStringLiteral("IMG0001.bmp"))
                    + ": a folder of this name stands in its place")
        .withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_TRUE(QFileInfo(targetPath(QStringLiteral("IMG0001.bmp"))).isDir());
    EXPECT_EQ(QImage(targetPath(QStringLiteral("IMG0001.jpg"))).size(), QSize(320, 240));
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("IMG0001.SIT"), QStringLiteral("IMG0001.jpg"),
                                          QStringLiteral("IMG0002.bmp"), QStringLiteral("IMG0002.jpg"),
                                          QStringLiteral("NOTES.TXT")}));
    EXPECT_EQ(targetBytes(QStringLiteral("IMG0001.SIT")), cardBytes(QStringLiteral("IMG0001.SIT")));
    EXPECT_EQ(status(), QStringLiteral("1 Image Not Converted"));
    EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
}

// Every picture that cannot be saved is named in the one message at the end of the run, in
// the order of the images, BMP before JPEG; the status says how many images were not
// converted, an image with two such pictures counting once.
TEST_F(DownloadWindowTest, EveryPictureThatCannotBeSavedIsNamedInOneMessage)
{
    ScriptedDialogs dialogs;
    const QStringList refused{QStringLiteral("IMG0001.bmp"), QStringLiteral("IMG0002.bmp"), QStringLiteral("IMG0002.jpg")};
    for (const QString &picture : refused)
        ASSERT_TRUE(QDir().mkpath(targetPath(picture)));
    writeSettings(Bmp | Jpeg);
    openWindow();
    QStringList told{QStringLiteral("These converted pictures could not be saved:")};
    for (const QString &picture : refused)
        told << QStringLiteral("Cannot write ") + targetPath(picture) + QStringLiteral(": a folder of this name stands in its place");
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(told.join(QStringLiteral("\r\n"))).withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("2 Images Not Converted"));
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("IMG0001.SIT"), QStringLiteral("IMG0001.jpg"),
                                          QStringLiteral("IMG0002.SIT"), QStringLiteral("NOTES.TXT")}));
}

// A palette.dta that cannot be read (missing, a pipe, too short) is told once when the window
// loads; no BMP or JPEG is made, as it would come out black. Each image counts as not
// converted and keeps its SIT file, even with SIT output off, and the run's end says why and
// names every such image.
TEST_F(DownloadWindowTest, WithoutAReadablePaletteFileNoPictureIsMadeAndTheRunSaysSo)
{
    struct Case {
        const char *what;
        std::function<bool(const QString &path)> make;
        const char *kindAfter;
    };
    const Case cases[] = {
        {"missing", [](const QString &) { return true; }, "nothing"},
        {"a pipe", [](const QString &path) { return HostileFiles::make(HostileFiles::Kind::Fifo, path); }, "FIFO"},
        {"too short",
         [](const QString &path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write(QByteArray(100, '\x7f')) == 100;
         },
         "100 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        emptyTarget();
        const QString palettes = m_root.filePath(QStringLiteral("palette.dta"));
        QFile::remove(palettes);
        ASSERT_TRUE(c.make(palettes));
        state = CamfetchState{}; // a program that starts afresh
        ScriptedDialogs dialogs;
        writeSettings(Bmp | Jpeg, true, true);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(QStringLiteral("The palette file palette.dta cannot be read ("))
            .withIcon(MsgBoxIcon::Exclamation);
        openWindow(DownloadProgram::Camfetch, palettes);
        EXPECT_EQ(dialogs.pendingCount(), 0);
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(QStringLiteral("These images were downloaded without BMP or JPEG pictures, as the palette file "
                                       "palette.dta cannot be read:\r\n")
                        + targetPath(QStringLiteral("IMG0001.SIT")) + QStringLiteral("\r\n")
                        + targetPath(QStringLiteral("IMG0002.SIT")))
            .withIcon(MsgBoxIcon::Exclamation);
        window->cmdDownload->click(); // the root folder
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_EQ(dialogs.shown().size(), 2); // told once at the start, once at the end
        EXPECT_EQ(status(), QStringLiteral("2 Images Not Converted"));
        EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
        const QStringList kept = rootFiles();
        EXPECT_EQ(targetFiles(), kept);
        for (const QString &file : kept)
            EXPECT_EQ(targetBytes(file), cardBytes(file)) << file.toStdString();
        EXPECT_EQ(kindOf(palettes), QString::fromLatin1(c.kindAfter)); // a file only read
        window->close();
        window.reset();
    }
}

// With SIT output off, a SIT image whose conversion failed is kept: deleting it would lose
// the only copy of the image the user has. The run does not end with its plain "complete".
TEST_F(DownloadWindowTest, WithoutSitOutputASitThatCouldNotBeConvertedIsKept)
{
    ScriptedDialogs dialogs;
    const QByteArray whole = SitWriter::buildFile(wallAt(40));
    writeSit(QStringLiteral("DIR2/IMG0005.SIT"), whole.left(whole.size() / 2)); // pixels cut short
    ASSERT_TRUE(startSimulator());
    writeSettings(Bmp);
    openWindow();
    window->cboCamFolders->setCurrentIndex(2); // DIR2
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("A downloaded image could not be read for the conversion:\r\n" + targetPath(QStringLiteral("DIR2/IMG0005.SIT")))
        .withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownload->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("DIR2/IMG0004.bmp"), QStringLiteral("DIR2/IMG0005.SIT")}));
    EXPECT_EQ(targetBytes(QStringLiteral("DIR2/IMG0005.SIT")), cardBytes(QStringLiteral("DIR2/IMG0005.SIT")));
    EXPECT_EQ(status(), QStringLiteral("1 Image Not Converted"));
    EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
}

TEST_F(DownloadWindowTest, YesToAllForPicturesReplacesBothKinds)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit | Bmp | Jpeg);
    openWindow();
    window->cmdDownload->click();
    ASSERT_EQ(targetFiles().size(), 7);
    // SIT question: Yes, then the BMP question: Yes to All; no JPEG question follows, and the
    // second image's SIT question is asked again. Each names its file as the folder does.
    QStringList named;
    answerOverwrite(dialogs, &frmOverWrite::cmdYes, 1, &named);
    answerOverwrite(dialogs, &frmOverWrite::cmdYesAll, 1, &named);
    answerOverwrite(dialogs, &frmOverWrite::cmdNo, 2, &named);
    window->cmdDownload->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    ASSERT_EQ(dialogs.shown().size(), 4);
    EXPECT_EQ(named, (QStringList{QStringLiteral("IMG0001.SIT"), QStringLiteral("IMG0001.bmp"),
                                  QStringLiteral("IMG0002.SIT"), QStringLiteral("NOTES.TXT")}));
}

TEST_F(DownloadWindowTest, CancelOrAbortStopsTheRunAfterTheCurrentFile)
{
    for (const StopPress &c : stopPresses()) {
        SCOPED_TRACE(c.how);
        emptyTarget();
        ScriptedDialogs dialogs;
        writeSettings(Sit);
        openWindow();
        QTimer stopper;
        stopper.setInterval(1);
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (!targetFiles().isEmpty()) {
                stopper.stop();
                c.press(*window);
            }
        });
        stopper.start();
        window->cmdDownloadAll->click();
        EXPECT_EQ(status(), QStringLiteral("Download Aborted"));
        EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
        EXPECT_FALSE(window->RunGoingOn());
        const QStringList files = targetFiles();
        EXPECT_GE(files.size(), 1);
        EXPECT_LT(files.size(), 5);
        for (const QString &file : files)
            EXPECT_EQ(targetBytes(file), cardBytes(file)) << file.toStdString();
        window->close();
        window.reset();
    }
}

// Abort pressed when no run goes on (a screen reader's press on the button its run just hid)
// stops nothing: the status stays, and the next run fetches every file.
TEST_F(DownloadWindowTest, AbortWithNoRunGoingOnStopsNothing)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit);
    openWindow();
    window->cmdAbort_Click();
    EXPECT_EQ(status(), QStringLiteral("Ready"));
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    EXPECT_EQ(targetFiles(), rootFiles());
}

// Abort or Close that reaches the window as its run ends, after the run hid its Abort button
// (the user's click landing as the last file arrives), stops nothing more: the run ends
// complete, and the next run fetches every file.
TEST_F(DownloadWindowTest, AbortOrCloseAsTheRunEndsLeavesTheNextRunWhole)
{
    for (const StopPress &c : stopPresses()) {
        SCOPED_TRACE(c.how);
        emptyTarget();
        ScriptedDialogs dialogs;
        writeSettings(Sit);
        openWindow();
        bool pressedAsTheRunEnded = false;
        ActAfterHiding late(*window->cmdAbort, [&] {
            pressedAsTheRunEnded = window->RunGoingOn();
            c.press(*window);
        });
        window->cmdDownload->click(); // the root folder
        EXPECT_TRUE(pressedAsTheRunEnded);
        EXPECT_EQ(status(), QStringLiteral("Download Complete "));
        emptyTarget();
        window->cmdDownload->click();
        EXPECT_EQ(status(), QStringLiteral("Download Complete "));
        EXPECT_EQ(targetFiles(), rootFiles());
        window->close();
        window.reset();
    }
}

// Settings that cannot be written when the window closes are reported with the reason.
TEST_F(DownloadWindowTest, SettingsThatCannotBeSavedAreReported)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit);
    DownloadWindowSetup setup;
    setup.loadPalettes = [this] { return LoadPaletteFile(state, SimulatorProcess::binaryDir() + QStringLiteral("/bin/palette.dta")); };
    setup.palette = [this](int p) { return state.gPalettes[std::size_t(p)]; };
    setup.settingsPath = m_root.filePath(QStringLiteral("gone/Download.ini"));
    window = std::make_unique<frmDownLoad>(setup);
    window->Form_Activate();
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("The download settings could not be saved:\r\n" + setup.settingsPath + "\r\n"
                    + QString::fromLocal8Bit(std::strerror(ENOENT)))
        .withIcon(MsgBoxIcon::Exclamation);
    window->close();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    window.reset();
}

// A Download.ini in place whose folder entry the disk did not confirm was saved: the message
// at closing says the file was written, which file and what the system answered.
TEST_F(DownloadWindowTest, SettingsTheDiskDidNotConfirmAreToldAsWritten)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit);
    openWindow();
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("The file was written; the system could not confirm that it is safe on disk.\r\n"
                    + DownloadIni::filePath() + "\r\n" + QString::fromLocal8Bit(std::strerror(EIO)))
        .withIcon(MsgBoxIcon::Exclamation);
    window->Combo1->setCurrentIndex(3);
    {
        const UnconfirmedFolderSync disk;
        window->close();
    }
    EXPECT_EQ(dialogs.pendingCount(), 0);
    window.reset();
    EXPECT_EQ(DownloadIni::read(DownloadIni::filePath())[DownloadIni::PaletteIndex], QStringLiteral(" 3 "));
}

// Pictures in place whose folder entries the disk did not confirm are converted: the run is
// complete, its message names each picture with the system's reason, and without SIT output
// the downloaded images stay, as their pictures may yet be lost.
TEST_F(DownloadWindowTest, PicturesTheDiskDidNotConfirmAreToldAndTheirImagesKept)
{
    ScriptedDialogs dialogs;
    writeSettings(Bmp);
    openWindow();
    const QString inputOutputError = QString::fromLocal8Bit(std::strerror(EIO));
    const QStringList told{QStringLiteral("These converted pictures were written; the system could not confirm that "
                                          "they are safe on disk:"),
                           targetPath(QStringLiteral("IMG0001.bmp")), inputOutputError,
                           targetPath(QStringLiteral("IMG0002.bmp")), inputOutputError,
                           QStringLiteral("Their downloaded images are kept.")};
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(told.join(QStringLiteral("\r\n"))).withIcon(MsgBoxIcon::Exclamation);
    {
        // The pictures are written in this process; the control writes the downloads itself.
        const UnconfirmedFolderSync disk;
        window->cmdDownload->click(); // the root folder
    }
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("IMG0001.SIT"), QStringLiteral("IMG0001.bmp"),
                                          QStringLiteral("IMG0002.SIT"), QStringLiteral("IMG0002.bmp"),
                                          QStringLiteral("NOTES.TXT")}));
    EXPECT_EQ(QImage(targetPath(QStringLiteral("IMG0001.bmp"))).size(), QSize(320, 240));
}

TEST_F(DownloadWindowTest, ATransferThatFailsEndsTheRunWithAnError)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(startSimulator({QStringLiteral("disconnect")}));
    writeSettings(Sit | Bmp);
    openWindow();
    window->cmdDownloadAll->click();
    EXPECT_EQ(status(), QStringLiteral("Error - Downloading Aborted"));
    EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
    for (const QString &file : targetFiles()) {
        if (file.endsWith(QStringLiteral(".SIT")) || file.endsWith(QStringLiteral(".TXT"))) {
            EXPECT_EQ(targetBytes(file), cardBytes(file)) << file.toStdString();
        }
    }
}

// Entries that the card read leaves out (a name that cannot stand as a file name, a file
// beyond a folder's 500) cannot be downloaded: the status says how many, from the listing on,
// and a run over what was listed does not end as complete.
namespace {

struct LeftOut
{
    bool fullFolder; // with a folder of 501 files, whose last is left out too
    const char *ready;
    const char *complete;
};

class EntriesLeftOutTest : public DownloadWindowTest, public testing::WithParamInterface<LeftOut>
{
};

} // namespace

TEST_P(EntriesLeftOutTest, AreToldInTheirNumberAndTheRunIsNotComplete)
{
    ScriptedDialogs dialogs;
    if (GetParam().fullFolder) {
        for (int i = 0; i <= FolderRecordFiles; ++i)
            writeSit(QStringLiteral("FULL/F%1.TXT").arg(i, 4, 10, QLatin1Char('0')), QByteArray("x"));
    }
    ASSERT_TRUE(startSimulator({QStringLiteral("hostile=slash")}));
    writeSettings(Sit);
    openWindow();
    EXPECT_EQ(status(), QLatin1String(GetParam().ready));
    EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
    window->cmdDownload->click(); // the root's three files
    EXPECT_EQ(status(), QLatin1String(GetParam().complete));
    EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
    EXPECT_EQ(targetFiles(), rootFiles());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EntriesLeftOutTest,
    testing::Values(LeftOut{false, "Ready - 1 File or Folder Cannot Be Downloaded",
                            "Download Incomplete - 1 File or Folder Not Downloaded"},
                    LeftOut{true, "Ready - 2 Files or Folders Cannot Be Downloaded",
                            "Download Incomplete - 2 Files or Folders Not Downloaded"}),
                         [](const testing::TestParamInfo<LeftOut> &info) {
                             return std::string(info.param.fullFolder ? "two_entries" : "one_entry");
                         });

// A run that leaves card entries out and images without their pictures tells both counts:
// the user learns that images were kept without pictures as well as what was not fetched.
TEST_F(DownloadWindowTest, EntriesLeftOutAndImagesNotConvertedAreBothTold)
{
    ScriptedDialogs dialogs;
    for (int i = 0; i <= FolderRecordFiles; ++i)
        writeSit(QStringLiteral("FULL/F%1.TXT").arg(i, 4, 10, QLatin1Char('0')), QByteArray("x"));
    const QByteArray whole = SitWriter::buildFile(wallAt(40));
    for (int i = 5; i <= 9; ++i)
        writeSit(QStringLiteral("IMG000%1.SIT").arg(i), whole.left(whole.size() / 2)); // pixels cut short
    ASSERT_TRUE(startSimulator({QStringLiteral("hostile=slash")}));
    writeSettings(Sit | Bmp);
    openWindow();
    // Every image without its picture is named with the reason, in one message.
    const qint64 imageLength = SitHeader::Size + 2 * SitExportPicture::Width * SitExportPicture::Height;
    QStringList unread{QStringLiteral("These downloaded images could not be read for the conversion:")};
    for (int i = 5; i <= 9; ++i)
        unread << targetPath(QStringLiteral("IMG000%1.SIT").arg(i))
               << QStringLiteral("the file is %1 bytes long, shorter than a SIT image (at least %2)")
                      .arg(whole.size() / 2)
                      .arg(imageLength);
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(unread.join(QStringLiteral("\r\n"))).withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownload->click(); // the root: seven images and a note
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(status(), QStringLiteral("Incomplete - 2 Not Downloaded, 5 Not Converted"));
    EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
    EXPECT_EQ(targetBytes(QStringLiteral("IMG0007.SIT")), cardBytes(QStringLiteral("IMG0007.SIT")));
    EXPECT_TRUE(QFile::exists(targetPath(QStringLiteral("IMG0002.bmp"))));
    EXPECT_FALSE(QFile::exists(targetPath(QStringLiteral("IMG0007.bmp"))));
}

// A disk that refuses the downloaded file ends the run as an error and says which file could
// not be saved and the system's reason; the target keeps no part of it.
TEST_F(DownloadWindowTest, ADiskThatRefusesTheFileIsToldWithTheSystemsReason)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit);
    openWindow();
    dialogs.answer(MsgBoxAnswer::Ok).withIcon(MsgBoxIcon::Exclamation);
    {
        const ScopedFileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.inForce());
        window->cmdDownload->click(); // the root folder
    }
    EXPECT_EQ(status(), QStringLiteral("Error - Downloading Aborted"));
    EXPECT_EQ(dialogs.pendingCount(), 0);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    const QStringList lines = dialogs.shown().last().prompt.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("The file could not be saved on this computer:"));
    EXPECT_EQ(QDir::cleanPath(lines[1]), targetPath(QStringLiteral("IMG0001.SIT"))); // the card's first file
    EXPECT_EQ(lines[2], QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_TRUE(targetFiles().isEmpty());
}

// What stands under a downloaded file's name and is no file (a folder, a pipe) is never
// offered for replacing: the file is told as not saved, with why, and the run goes on with
// the other files and ends as incomplete, leaving what stood there as it was.
TEST_F(DownloadWindowTest, AFolderUnderAFilesNameIsToldAndTheRunGoesOn)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(QDir().mkpath(targetPath(QStringLiteral("IMG0001.SIT"))));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, targetPath(QStringLiteral("NOTES.TXT"))));
    writeSettings(Sit | Bmp);
    openWindow();
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringList{QStringLiteral("These files could not be saved on this computer:"),
                                targetPath(QStringLiteral("IMG0001.SIT")),
                                QStringLiteral("a folder of this name stands in its place"),
                                targetPath(QStringLiteral("NOTES.TXT")), QStringLiteral("not a regular file")}
                        .join(QStringLiteral("\r\n")))
        .withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(status(), QStringLiteral("Download Incomplete - 2 Files or Folders Not Downloaded"));
    EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
    EXPECT_TRUE(QFileInfo(targetPath(QStringLiteral("IMG0001.SIT"))).isDir());
    EXPECT_EQ(kindOf(targetPath(QStringLiteral("NOTES.TXT"))), QStringLiteral("FIFO"));
    EXPECT_EQ(targetBytes(QStringLiteral("IMG0002.SIT")), cardBytes(QStringLiteral("IMG0002.SIT")));
    EXPECT_TRUE(QFile::exists(targetPath(QStringLiteral("IMG0002.bmp"))));
}

// Download All passes over a file that cannot be saved where the next may be: a read-only file
// that the user chose to replace, and the files of a camera folder whose place a file takes.
// Each is told with its path and why (the read-only file as such), the rest of the card is
// fetched, what stood there stays as it was, and the run ends as incomplete.
TEST_F(DownloadWindowTest, AFileThatCannotBeReplacedOrAFileInPlaceOfAFolderIsPassedOver)
{
    ScriptedDialogs dialogs;
    const QString readOnly = targetPath(QStringLiteral("IMG0001.SIT"));
    const QString inPlaceOfFolder = targetPath(QStringLiteral("DIR1"));
    for (const QString &path : {readOnly, inPlaceOfFolder}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    writeSettings(Sit | Bmp);
    openWindow();
    answerOverwrite(dialogs, &frmOverWrite::cmdYes);
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringList{QStringLiteral("These files could not be saved on this computer:"),
                                QStringLiteral("The file is read-only: ") + readOnly,
                                targetPath(QStringLiteral("DIR1/IMG0003.SIT")),
                                QStringLiteral("a file stands where its folder goes")}
                        .join(QStringLiteral("\r\n")))
        .withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownloadAll->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("Download Incomplete - 2 Files or Folders Not Downloaded"));
    EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
    EXPECT_EQ(targetBytes(QStringLiteral("IMG0001.SIT")), QByteArray("kept"));
    EXPECT_EQ(targetBytes(QStringLiteral("DIR1")), QByteArray("kept"));
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("DIR1"), QStringLiteral("DIR2/IMG0004.SIT"),
                                          QStringLiteral("DIR2/IMG0004.bmp"), QStringLiteral("IMG0001.SIT"),
                                          QStringLiteral("IMG0002.SIT"), QStringLiteral("IMG0002.bmp"),
                                          QStringLiteral("NOTES.TXT")}));
    EXPECT_EQ(targetBytes(QStringLiteral("DIR2/IMG0004.SIT")), cardBytes(QStringLiteral("DIR2/IMG0004.SIT")));
}

// Another user's link named like one file of the card in a shared target folder (sticky and
// writable by all) is not followed: that file alone is told with the link and why, the link
// and the file it leads to stay as they were, and the rest of the card is fetched. Another
// user cannot stop every download.
TEST_F(DownloadWindowTest, AnotherUsersLinkNamedLikeOneFileFailsThatFileAlone)
{
    ScriptedDialogs dialogs;
    const QString ours = m_root.filePath(QStringLiteral("ours.SIT"));
    {
        QFile file(ours);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ours");
    }
    const QString link = targetPath(QStringLiteral("IMG0002.SIT"));
    ASSERT_EQ(::symlink(QFile::encodeName(ours).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_target).constData(), 01777), 0);
    if (::lchown(QFile::encodeName(link).constData(), ::geteuid() == 65534 ? 65533 : 65534, gid_t(-1)) != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    writeSettings(Sit);
    openWindow();
    answerOverwrite(dialogs, &frmOverWrite::cmdYes); // the link leads to a file, which exists
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringList{QStringLiteral("The file could not be saved on this computer:"), link,
                                PlatformText(PlatformMessage::ForeignLinkInSharedFolder, {link})}
                        .join(QStringLiteral("\r\n")))
        .withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownloadAll->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("Download Incomplete - 1 File or Folder Not Downloaded"));
    EXPECT_TRUE(FileFacts::isLink(link));
    EXPECT_EQ(QFile::symLinkTarget(link), ours);
    QFile kept(ours);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("ours"));
    for (const QString &file : {QStringLiteral("IMG0001.SIT"), QStringLiteral("NOTES.TXT"),
                                QStringLiteral("DIR1/IMG0003.SIT"), QStringLiteral("DIR2/IMG0004.SIT")})
        EXPECT_EQ(targetBytes(file), cardBytes(file)) << file.toStdString();
}

// A camera folder that goes while its file downloads (removed in another program): that file
// is told with why, the rest of that folder could go nowhere either, and the run goes on with
// the next folder. The camera holds each file's opening until the test has seen it, so that
// the folder goes in the middle of DIR1's file, and of no other.
TEST_F(DownloadWindowTest, ACameraFolderThatGoesDuringItsFileFailsItAndTheRunGoesOn)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(startSimulator({QStringLiteral("hold@FOPN")}, SimulatorProcess::PatientTimeoutMs));
    writeSettings(Sit);
    openWindow();
    const QString gone = targetPath(QStringLiteral("DIR1"));
    int released = 0;
    QTimer camera;
    camera.setInterval(1);
    QObject::connect(&camera, &QTimer::timeout, [&] {
        const QStringList opened = sentLines().filter(QStringLiteral("FOPN "));
        if (opened.size() == released)
            return;
        if (opened.last().contains(QStringLiteral("DIR1")))
            QDir(gone).removeRecursively();
        ++released;
        m_simulator->releaseHeldReply();
    });
    camera.start();
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringList{QStringLiteral("The file could not be saved on this computer:"),
                                targetPath(QStringLiteral("DIR1/IMG0003.SIT")),
                                QString::fromLocal8Bit(std::strerror(ENOENT))}
                        .join(QStringLiteral("\r\n")))
        .withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownloadAll->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(released, 5);
    EXPECT_EQ(status(), QStringLiteral("Download Incomplete - 1 File or Folder Not Downloaded"));
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("DIR2/IMG0004.SIT"), QStringLiteral("IMG0001.SIT"),
                                          QStringLiteral("IMG0002.SIT"), QStringLiteral("NOTES.TXT")}));
    EXPECT_EQ(targetBytes(QStringLiteral("DIR2/IMG0004.SIT")), cardBytes(QStringLiteral("DIR2/IMG0004.SIT")));
}

// While the camera takes its time over a file, the window keeps answering: what the user does
// meanwhile is handled before the camera answers. Download and Download All start nothing,
// Close asks the run to stop, and the run stops where it checks, after that file, which
// arrives whole. The camera answers only once the window has handled the user's clicks.
TEST_F(DownloadWindowTest, WhileTheCameraTakesItsTimeTheWindowAnswersAndStartsNothingNew)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(startSimulator({QStringLiteral("hold@FRDD/1")}, SimulatorProcess::PatientTimeoutMs));
    writeSettings(Sit);
    openWindow();
    bool handledInTheWait = false;
    QString statusMeanwhile;
    const auto user = onceTheCameraReceived(QStringLiteral("FRDD"), [&] {
        handledInTheWait = window->Cam1().Calling();
        window->cmdDownload_Click();
        window->cmdDownloadAll_Click();
        window->close();
        statusMeanwhile = status();
        m_simulator->releaseHeldReply();
    });
    window->cmdDownload->click(); // the root's three files
    EXPECT_TRUE(handledInTheWait);
    EXPECT_EQ(statusMeanwhile, QStringLiteral("Abort Pending...."));
    EXPECT_EQ(status(), QStringLiteral("Download Aborted"));
    EXPECT_EQ(commandsSent(QStringLiteral("FOPN")), 1);
    EXPECT_EQ(targetFiles(), QStringList{QStringLiteral("IMG0001.SIT")});
    EXPECT_EQ(targetBytes(QStringLiteral("IMG0001.SIT")), cardBytes(QStringLiteral("IMG0001.SIT")));
    EXPECT_FALSE(window->RunGoingOn());
}

// Closing the window while the camera still lists the card leaves the control to finish its
// call: the card is listed, and only then does the window close and let the camera go.
TEST_F(DownloadWindowTest, ClosingWhileTheCameraListsTheCardClosesOnceItHasAnswered)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(startSimulator({QStringLiteral("hold@FRDI/1")}, SimulatorProcess::PatientTimeoutMs));
    writeSettings(Sit);
    const QString letGo = QStringLiteral("KYLC 0");
    int letGoMeanwhile = -1;
    const auto user = onceTheCameraReceived(QStringLiteral("FRDI"), [&] {
        window->close();
        letGoMeanwhile = int(sentLines().count(letGo));
        m_simulator->releaseHeldReply();
    });
    openWindow();
    EXPECT_EQ(letGoMeanwhile, 0);
    EXPECT_EQ(window->cboCamFolders->count(), 3);
    EXPECT_EQ(status(), QStringLiteral("Ready"));
    QCoreApplication::processEvents(); // the close that waited for the listing
    EXPECT_EQ(sentLines().count(letGo), 1);
}

// One such file is told under the heading for one; with images not converted as well, the
// status gives both numbers.
TEST_F(DownloadWindowTest, OneFileNotSavedAndAPictureNotSavedAreBothCounted)
{
    ScriptedDialogs dialogs;
    ASSERT_TRUE(QDir().mkpath(targetPath(QStringLiteral("IMG0001.SIT"))));
    ASSERT_TRUE(QDir().mkpath(targetPath(QStringLiteral("IMG0002.bmp"))));
    writeSettings(Sit | Bmp);
    openWindow();
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringList{QStringLiteral("The file could not be saved on this computer:"),
                                targetPath(QStringLiteral("IMG0001.SIT")),
                                QStringLiteral("a folder of this name stands in its place"),
                                QStringLiteral("A converted picture could not be saved:"),
                                QStringLiteral("Cannot write ") + targetPath(QStringLiteral("IMG0002.bmp"))
                                    + QStringLiteral(": a folder of this name stands in its place")}
                        .join(QStringLiteral("\r\n")))
        .withIcon(MsgBoxIcon::Exclamation);
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("Incomplete - 1 Not Downloaded, 1 Not Converted"));
}

// A visible-light picture that cannot be prepared for the conversion (a folder stands where
// its working file goes): the image stays unconverted and whole, the run says so, and one
// message gives the working file, the reason and the image.
TEST_F(DownloadWindowTest, AVisiblePictureThatCannotBePreparedIsToldWithTheReason)
{
    ScriptedDialogs dialogs;
    const QString working = AppFolders::tempFile(QStringLiteral("VELNORVIS.JPG"));
    ASSERT_TRUE(QDir().mkpath(working));
    writeSettings(Bmp, false, false, true);
    openWindow();
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("The visible-light picture could not be prepared for the conversion:\r\n" + working
                    + "\r\n" + QString::fromLocal8Bit(std::strerror(EISDIR)) + "\r\nThis image was not converted:\r\n"
                    + targetPath(QStringLiteral("DIR1/IMG0003.SIT")))
        .withIcon(MsgBoxIcon::Exclamation);
    window->cboCamFolders->setCurrentIndex(1); // DIR1
    window->cmdDownload->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(status(), QStringLiteral("1 Image Not Converted"));
    EXPECT_EQ(targetFiles(), QStringList{QStringLiteral("DIR1/IMG0003.SIT")});
    EXPECT_EQ(targetBytes(QStringLiteral("DIR1/IMG0003.SIT")), cardBytes(QStringLiteral("DIR1/IMG0003.SIT")));
    QDir(working).removeRecursively();
}

TEST_F(DownloadWindowTest, SettingsSurviveClosingAndOpening)
{
    ScriptedDialogs dialogs;
    QFile::remove(DownloadIni::filePath());
    openWindow();
    EXPECT_FALSE(window->chkSIT->isChecked() || window->chkBMP->isChecked() || window->chkJPEG->isChecked());
    EXPECT_EQ(window->Combo1->currentIndex(), 0);
    EXPECT_TRUE(window->optGain[0]->value());
    EXPECT_TRUE(window->Option1[0]->value());
    EXPECT_EQ(status(), QStringLiteral("Select Image Format"));
    EXPECT_FALSE(window->cmdDownloadAll->isEnabled());

    window->Combo1->setCurrentIndex(12);
    window->chkSIT->setChecked(true);
    window->chkJPEG->setChecked(true);
    EXPECT_EQ(status(), QStringLiteral("Ready"));
    EXPECT_FALSE(window->txtJPGQuality->isHidden());
    window->txtJPGQuality->setText(QStringLiteral("70"));
    window->optGain[2]->click();
    window->txtMinTemp->setText(QStringLiteral("0"));
    window->txtMaxTemp->setText(QStringLiteral("-40"));
    window->Option1[1]->click();
    EXPECT_EQ(window->txtMinTemp->text(), QStringLiteral("32.0"));
    EXPECT_EQ(window->txtMaxTemp->text(), QStringLiteral("-40.0"));
    window->Option1[1]->click(); // the unit shown already: nothing converts
    EXPECT_EQ(window->txtMinTemp->text(), QStringLiteral("32.0"));
    window->chkPalBar->setChecked(true);
    window->chkOvlOptions[3]->setChecked(true);
    window->chkOvlOptions[5]->setChecked(true);
    window->close();
    window.reset();

    const QStringList lines = DownloadIni::read(DownloadIni::filePath());
    EXPECT_EQ(lines[DownloadIni::PaletteIndex], QStringLiteral(" 12 "));
    EXPECT_EQ(lines[DownloadIni::ScaleOption], QStringLiteral(" 2 "));

    openWindow();
    EXPECT_EQ(window->Combo1->currentIndex(), 12);
    EXPECT_TRUE(window->chkSIT->isChecked());
    EXPECT_FALSE(window->chkBMP->isChecked());
    EXPECT_TRUE(window->chkJPEG->isChecked());
    EXPECT_EQ(window->txtJPGQuality->text(), QStringLiteral("70"));
    EXPECT_TRUE(window->optGain[2]->value());
    EXPECT_FALSE(window->sspCustom->isHidden());
    EXPECT_TRUE(window->Option1[1]->value());
    EXPECT_EQ(window->txtMinTemp->text(), QStringLiteral("32.0"));
    EXPECT_EQ(window->txtMaxTemp->text(), QStringLiteral("-40.0"));
    EXPECT_TRUE(window->chkPalBar->isChecked());
    EXPECT_FALSE(window->chkOvlOptions[0]->isChecked());
    EXPECT_TRUE(window->chkOvlOptions[3]->isChecked());
    EXPECT_TRUE(window->chkOvlOptions[5]->isChecked());
    EXPECT_EQ(window->TargetPath(), FolderPlaces::home());
}

// A target folder whose name holds a line break takes this session's downloads, but
// Download.ini cannot keep it: closing the window names the setting and why, and the file
// keeps the folder it held on its line of the 17; so for a JPEG quality holding a line break.
TEST_F(DownloadWindowTest, ChoicesThatCannotStandOnTheirLinesAreToldAsNotKept)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit);
    const QString path = DownloadIni::filePath();
    const QStringList before = DownloadIni::read(path);
    const QString chosen = m_target + QStringLiteral("/new\nline/");
    ASSERT_TRUE(QDir().mkpath(chosen));
    openWindow();
    ASSERT_TRUE(window->Dir2->setPath(chosen));
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(FileFacts::size(chosen + QStringLiteral("IMG0001.SIT")), cardBytes(QStringLiteral("IMG0001.SIT")).size());
    window->chkJPEG->setChecked(true);
    window->txtJPGQuality->setText(QStringLiteral("9\r0"));
    const auto notKept = [&](const QString &setting) {
        return "The setting \"" + setting + "\" was not kept for the next start: its value holds a line break, and "
               + path + " keeps each setting on one line. The next start takes the value kept before, or the default.";
    };
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(notKept(QStringLiteral("Target Folder")) + "\r\n\r\n" + notKept(QStringLiteral("JPEG Quality Factor")))
        .withIcon(MsgBoxIcon::Exclamation);
    window->close();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    window.reset();

    const QStringList lines = DownloadIni::read(path);
    EXPECT_EQ(lines[DownloadIni::TargetFolder], before[DownloadIni::TargetFolder]);
    EXPECT_EQ(lines[DownloadIni::JpegQuality], before[DownloadIni::JpegQuality]);
    EXPECT_EQ(lines[DownloadIni::Jpeg], QStringLiteral(" 1 "));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count('\n'), DownloadIni::LineCount);
}

// No camera's line where the device is named (nothing, a regular file, a FIFO) is no camera
// that did not answer: the window says which device and why, in the language of the program
// that shows it, and nothing is written to what has the device's name.
TEST_F(DownloadWindowTest, ACameraThatCannotBeOpenedIsReportedWithItsDeviceAndWhy)
{
    m_simulator.reset();
    writeSettings(Sit);
    const QByteArray notes("# the user's notes\n");
    struct Case
    {
        DownloadProgram program;
        const StringTable &(*table)();
        int language;
        std::function<bool(const QString &device)> make;
        const char *told;
        const char *status;
    };
    const Case cases[] = {
        {DownloadProgram::Camfetch, camfetchStringTable, 0, [](const QString &) { return true; },
         "The camera's device could not be opened:\r\n%1\r\n"
         "there is no such device: is the camera connected and switched on?\r\n"
         "The camera's device is named in portlink.conf in the settings folder or by the variable PORTLINK_DEVICE.",
         "Error Initializing Camera"},
        {DownloadProgram::Camfetch, camfetchStringTable, 1,
         [&](const QString &device) {
             QFile file(device);
             return file.open(QIODevice::WriteOnly) && file.write(notes) == notes.size();
         },
         "Das Gerät der Kamera konnte nicht geöffnet werden:\r\n%1\r\n"
         "es ist eine normale Datei, nicht die serielle Schnittstelle der Kamera\r\n"
         "Das Gerät der Kamera wird in portlink.conf im Einstellungsordner oder durch die Variable PORTLINK_DEVICE "
         "angegeben.",
         "Fehler beim Initialisieren der Kamera"},
        {DownloadProgram::Viewer, viewerStringTable, 2,
         [](const QString &device) { return HostileFiles::make(HostileFiles::Kind::Fifo, device); },
         "No se pudo abrir el dispositivo de la cámara:\r\n%1\r\n"
         "es una tubería (FIFO), no el puerto serie de la cámara\r\n"
         "El dispositivo de la cámara se indica en portlink.conf, en la carpeta de configuración, o con la variable "
         "PORTLINK_DEVICE.",
         "Error al inicializar la cámara"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.language);
        const QString device = m_root.filePath(QStringLiteral("ttyACM%1").arg(each.language));
        ASSERT_TRUE(each.make(device));
        qputenv("PORTLINK_DEVICE", QFile::encodeName(device));
        ProgramLanguage::Use(each.table());
        ProgramLanguage::SetOffset(each.language * 1000);
        ScriptedDialogs dialogs;
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QString::fromUtf8(each.told).arg(device)).withIcon(MsgBoxIcon::Exclamation);
        openWindow(each.program);
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(status(), QString::fromUtf8(each.status));
        EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
        EXPECT_FALSE(window->cmdDownload->isEnabled());
        EXPECT_FALSE(window->cmdDownloadAll->isEnabled());
        window->close();
        window.reset();
    }
    QFile file(m_root.filePath(QStringLiteral("ttyACM1")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), notes);
    qunsetenv("PORTLINK_DEVICE");
    ProgramLanguage::SetOffset(0);
    ProgramLanguage::Use(camfetchStringTable());
}

// A control that cannot even be made is no camera that did not answer: the window says why,
// in the language of the program that shows it.
TEST_F(DownloadWindowTest, AControlThatCannotBeMadeIsToldWhyInTheProgramsLanguage)
{
    const QString progId = QLatin1String(ControlIdentity::ProgId);
    ASSERT_EQ(regcontrol({QStringLiteral("-u"), controlLibrary()}), 0);
    writeSettings(Sit);
    struct Case
    {
        DownloadProgram program;
        const StringTable &(*table)();
        int language;
        const char *told;
        const char *status;
    };
    const Case cases[] = {
        {DownloadProgram::Camfetch, camfetchStringTable, 1, "Die Steuerung %1 ist nicht registriert.",
         "Fehler beim Initialisieren der Kamera"},
        {DownloadProgram::Viewer, viewerStringTable, 2, "El control %1 no está registrado.", "Error al inicializar la cámara"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.language);
        ProgramLanguage::Use(each.table());
        ProgramLanguage::SetOffset(each.language * 1000);
        ScriptedDialogs dialogs;
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QString::fromUtf8(each.told).arg(progId)).withIcon(MsgBoxIcon::Exclamation);
        openWindow(each.program);
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_EQ(status(), QString::fromUtf8(each.status));
        EXPECT_EQ(window->sspStatus->foreColor(), frmDownLoad::DarkRed);
        window->close();
        window.reset();
    }
    ProgramLanguage::SetOffset(0);
    ProgramLanguage::Use(camfetchStringTable());
}

// Viewer shows the same window from its own string table.
TEST_F(DownloadWindowTest, ViewersCopyUsesViewersTexts)
{
    ScriptedDialogs dialogs;
    ProgramLanguage::Use(viewerStringTable());
    ProgramLanguage::SetOffset(1000);
    writeSettings(Sit);
    openWindow(DownloadProgram::Viewer);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pyrelle Camfetch"));
    EXPECT_EQ(window->SSPanel4->caption(), QStringLiteral("Kameraordner auswählen"));
    EXPECT_EQ(window->Option1[1]->caption(), QStringLiteral("Fahrenheit"));
    EXPECT_EQ(window->cboCamFolders->itemText(0), QStringLiteral("ROOT  - 3 Bilder"));
    window->cmdDownload->click();
    EXPECT_EQ(status(), QStringLiteral("Download abgeschlossen"));
    ProgramLanguage::SetOffset(0);
    ProgramLanguage::Use(camfetchStringTable());
}

// The palette strip is heard by the palette it shows and describes itself to screen readers,
// in Camfetch's language.
TEST_F(DownloadWindowTest, ThePaletteStripIsDescribedInTheChosenLanguage)
{
    ScriptedDialogs dialogs;
    ProgramLanguage::SetOffset(2000);
    writeSettings(Sit);
    openWindow();
    EXPECT_EQ(window->Picbuf1->accessibleDescription().toStdString(), "Imagen de 30 por 256 píxeles, 8 bits por píxel");
    EXPECT_EQ(window->Picbuf1->accessibleName(), QStringLiteral("Barra de paleta, ") + window->Combo1->currentText());
    window->Combo1->setCurrentIndex(13);
    EXPECT_EQ(window->Picbuf1->accessibleName().toStdString(), "Barra de paleta, RAINBOW");
    ProgramLanguage::SetOffset(0);
}

// In the viewer, a palette that Black Hot / White Hot has reversed is heard as reversed, in
// each language.
TEST_F(DownloadWindowTest, ViewersCopyHearsAReversedPaletteAsReversed)
{
    ScriptedDialogs dialogs;
    ProgramLanguage::Use(viewerStringTable());
    reversedPalettes = {13};
    writeSettings(Sit);
    openWindow(DownloadProgram::Viewer);
    window->Combo1->setCurrentIndex(10);
    EXPECT_EQ(window->Picbuf1->accessibleName().toStdString(), "Palette bar, HOT IRON");
    const std::pair<int, const char *> heard[] = {{0, "Palette bar, RAINBOW, reversed"},
                                                  {1000, "Palettenleiste, RAINBOW, umgekehrt"},
                                                  {2000, "Barra de paleta, RAINBOW, invertida"}};
    window->Combo1->setCurrentIndex(13);
    for (const auto &[offset, name] : heard) {
        ProgramLanguage::SetOffset(offset);
        window->SetWindowLanguage();
        EXPECT_EQ(window->Picbuf1->accessibleName().toStdString(), name);
    }
    ProgramLanguage::SetOffset(0);
    ProgramLanguage::Use(camfetchStringTable());
}

// A stored target folder that no longer exists: the folder list shows the home folder, where
// the runs then write (never "/"), and the status says so once the card is listed. The stored
// folder is written back unchanged until the user picks another.
TEST_F(DownloadWindowTest, AStoredTargetFolderThatIsGoneFallsBackToHomeAndIsKept)
{
    ScriptedDialogs dialogs;
    const QString home = m_root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const ScopedHomeFolder testHome(home);
    writeSettings(Sit);
    QStringList lines = DownloadIni::read(DownloadIni::filePath());
    const QString gone = m_root.filePath(QStringLiteral("gone/pictures/"));
    lines[DownloadIni::TargetFolder] = gone;
    ASSERT_TRUE(DownloadIni::write(DownloadIni::filePath(), lines));
    openWindow();
    ASSERT_EQ(window->Dir2->Path(), home + QLatin1Char('/')); // never let the run write into "/"
    EXPECT_EQ(status(), QStringLiteral("Target folder gone - home folder chosen"));
    EXPECT_EQ(window->TargetPath(), gone);
    // The tree starts at the home folder, where its drive list points, with the home folder
    // chosen and its path named above the tree.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    FolderList &tree = *window->Dir2;
    EXPECT_EQ(window->Drive2->Drive(), home + QLatin1Char('/'));
    EXPECT_EQ(qobject_cast<FolderTreeModel *>(tree.model())->pathOf(tree.rootIndex()), home + QLatin1Char('/'));
    EXPECT_EQ(tree.currentIndex(), tree.rootIndex());
    EXPECT_TRUE(tree.pathLine().isVisible());
    EXPECT_EQ(tree.pathLine().toolTip(), home + QLatin1Char('/'));
    window->cmdDownload->click(); // the root folder
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    EXPECT_EQ(QDir(home).entryList(QDir::Files, QDir::Name), rootFiles());
    window->close();
    window.reset();
    EXPECT_EQ(DownloadIni::read(DownloadIni::filePath())[DownloadIni::TargetFolder], gone);
}

// The target tree starts where its drive list points, as the browser's and Preferences' do,
// not at "/" with the whole file system. A chosen target folder renamed outside the program
// is told by name and no neighbour takes its place: a download asks for a target and writes
// nothing, and Download.ini keeps the folder, as it keeps one found gone at start.
TEST_F(DownloadWindowTest, ATargetFolderThatGoesIsToldAndNothingIsDownloadedElsewhere)
{
    ScriptedDialogs dialogs;
    const QString home = m_root.filePath(QStringLiteral("home/"));
    const QString chosen = home + QStringLiteral("survey/");
    const QString gamma = home + QStringLiteral("gamma/");
    const QString renamed = home + QStringLiteral("renamed/");
    ASSERT_TRUE(QDir().mkpath(chosen));
    ASSERT_TRUE(QDir().mkpath(gamma));
    const ScopedHomeFolder testHome(home);
    writeSettings(Sit);
    QStringList lines = DownloadIni::read(DownloadIni::filePath());
    lines[DownloadIni::TargetFolder] = chosen;
    ASSERT_TRUE(DownloadIni::write(DownloadIni::filePath(), lines));
    openWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    FolderList &tree = *window->Dir2;
    auto *model = qobject_cast<FolderTreeModel *>(tree.model());
    EXPECT_EQ(window->Drive2->Drive(), home);
    EXPECT_EQ(model->pathOf(tree.rootIndex()), home);
    ASSERT_EQ(tree.Path(), chosen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->isRead(tree.rootIndex()) && model->isRead(tree.currentIndex()); },
                                20000));
    EXPECT_EQ(model->rowCount(tree.rootIndex()), 2);

    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("The folder %1 no longer exists: it was renamed or removed.").arg(chosen))
        .withIcon(MsgBoxIcon::Exclamation);
    ASSERT_TRUE(QDir().rename(chosen, renamed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.pendingCount() == 0; }, 20000));
    EXPECT_TRUE(tree.Path().isEmpty());
    EXPECT_FALSE(tree.currentIndex().isValid());
    for (ThreeDButton *command : {window->cmdDownload, window->cmdDownloadAll}) {
        SCOPED_TRACE(command->objectName().toStdString());
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(QStringLiteral("Choose a target folder under Target Options first."))
            .withIcon(MsgBoxIcon::Exclamation);
        command->click();
        EXPECT_EQ(dialogs.pendingCount(), 0);
    }
    EXPECT_TRUE(QDir(home).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(gamma).isEmpty());
    EXPECT_TRUE(QDir(renamed).isEmpty());
    window->close();
    window.reset();
    EXPECT_EQ(DownloadIni::read(DownloadIni::filePath())[DownloadIni::TargetFolder], chosen);
}

// A stored target that cannot be used as it stands, with HOME naming a folder that is
// missing: the home of the user database stands in, the status says what is wrong with the
// stored folder, and Download.ini keeps it until the user picks another.
TEST_F(DownloadWindowTest, AnUnusableStoredTargetIsToldByItsFaultAndTheUserHomeStandsIn)
{
    ScriptedDialogs dialogs;
    const QString home = m_root.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(home));
    const ScopedHomeFolder testHome(m_root.filePath(QStringLiteral("missing home")), home);
    const QString file = m_root.filePath(QStringLiteral("was a folder"));
    QFile turned(file);
    ASSERT_TRUE(turned.open(QIODevice::WriteOnly));
    turned.close();
    struct Case
    {
        QString stored;
        QString told;
    };
    const Case cases[] = {
        {m_root.filePath(QStringLiteral("gone/")), QStringLiteral("Target folder gone - home folder chosen")},
        {file, QStringLiteral("Target is not a folder - home folder chosen")},
        {QStringLiteral("pictures/"), QStringLiteral("Target path not full - home folder chosen")},
    };
    writeSettings(Sit);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        QStringList lines = DownloadIni::read(DownloadIni::filePath());
        lines[DownloadIni::TargetFolder] = c.stored;
        ASSERT_TRUE(DownloadIni::write(DownloadIni::filePath(), lines));
        openWindow();
        EXPECT_EQ(window->Dir2->Path(), home + QLatin1Char('/'));
        EXPECT_EQ(status(), c.told);
        EXPECT_EQ(window->TargetPath(), c.stored);
        window->close();
        window.reset();
        EXPECT_EQ(DownloadIni::read(DownloadIni::filePath())[DownloadIni::TargetFolder], c.stored);
    }
    window.reset();
    QFile::remove(DownloadIni::filePath());
    openWindow(); // without Download.ini
    EXPECT_EQ(window->TargetPath(), home + QLatin1Char('/'));
    EXPECT_EQ(window->Dir2->Path(), home + QLatin1Char('/'));
}

// No home folder at all, from HOME or the user database: no target is chosen, so that
// nothing lands in "/", where the target tree starts. The status says so, and a download
// asks for a target first; once one is chosen the download goes there and is kept.
TEST_F(DownloadWindowTest, WithoutAHomeFolderADownloadAsksForATargetFirst)
{
    ScriptedDialogs dialogs;
    const ScopedHomeFolder noHome(ScopedHomeFolder::Unset{});
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "a stored folder that is gone" : "no Download.ini");
        QFile::remove(DownloadIni::filePath());
        if (stored) {
            writeSettings(Sit);
            QStringList lines = DownloadIni::read(DownloadIni::filePath());
            lines[DownloadIni::TargetFolder] = m_root.filePath(QStringLiteral("gone/"));
            ASSERT_TRUE(DownloadIni::write(DownloadIni::filePath(), lines));
        }
        openWindow();
        EXPECT_EQ(status(), QStringLiteral("No home folder - choose a target folder"));
        EXPECT_TRUE(window->Dir2->Path().isEmpty());
        if (!stored)
            window->chkSIT->setChecked(true);
        for (ThreeDButton *command : {window->cmdDownload, window->cmdDownloadAll}) {
            SCOPED_TRACE(command->objectName().toStdString());
            ASSERT_TRUE(command->isEnabled());
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt(QStringLiteral("Choose a target folder under Target Options first."))
                .withIcon(MsgBoxIcon::Exclamation);
            command->click();
            EXPECT_EQ(dialogs.pendingCount(), 0);
            EXPECT_FALSE(QFile::exists(QStringLiteral("/IMG0001.SIT")));
            EXPECT_TRUE(targetFiles().isEmpty());
        }
        ASSERT_TRUE(window->Dir2->setPath(m_target));
        window->cmdDownload->click();
        EXPECT_EQ(status(), QStringLiteral("Download Complete "));
        EXPECT_TRUE(QFile::exists(targetPath(QStringLiteral("IMG0001.SIT"))));
        window->close();
        window.reset();
        EXPECT_EQ(DownloadIni::read(DownloadIni::filePath())[DownloadIni::TargetFolder], m_target + QLatin1Char('/'));
        for (const QString &downloaded : targetFiles())
            QFile::remove(targetPath(downloaded));
    }
}

// A Download.ini far longer than any settings file is not read: the window says so once,
// starts on its defaults, and closing it leaves that file as it was, in both programs.
TEST_F(DownloadWindowTest, ADownloadIniThatIsNoSettingsFileIsToldAndLeftAsItIs)
{
    const QString path = DownloadIni::filePath();
    const QByteArray head = "/home/ann/pictures/\r\n 1 \r\n";
    constexpr qint64 length = 4 * 1024 * 1024;
    for (const DownloadProgram program : {DownloadProgram::Camfetch, DownloadProgram::Viewer}) {
        SCOPED_TRACE(program == DownloadProgram::Camfetch ? "Camfetch" : "Viewer");
        ScriptedDialogs dialogs;
        QFile::remove(path);
        ASSERT_TRUE(HostileFiles::writeSparse(path, head, length, "end"));
        dialogs.answer(MsgBoxAnswer::Ok)
            .withPrompt(QStringLiteral("The settings file %1 was not read (the file is %2 bytes long")
                            .arg(path, QString::number(length)))
            .withIcon(MsgBoxIcon::Exclamation);
        openWindow(program);
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_EQ(window->TargetPath(), FolderPlaces::home());
        EXPECT_FALSE(window->chkSIT->isChecked());
        window->close();
        window.reset();
        EXPECT_EQ(dialogs.pendingCount(), 0); // no second message on closing
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.size(), length);
        EXPECT_EQ(file.read(head.size()), head);
    }
}

// A stored palette outside the list counts as the default palette, as without Download.ini;
// the exported pictures are coloured, not black.
TEST_F(DownloadWindowTest, AStoredPaletteOutsideTheListCountsAsTheDefault)
{
    for (const char *stored : {" 18 ", " 99 ", "-1 "}) {
        SCOPED_TRACE(stored);
        emptyTarget();
        ScriptedDialogs dialogs;
        writeSettings(Bmp);
        QStringList lines = DownloadIni::read(DownloadIni::filePath());
        lines[DownloadIni::PaletteIndex] = QString::fromLatin1(stored);
        ASSERT_TRUE(DownloadIni::write(DownloadIni::filePath(), lines));
        openWindow();
        EXPECT_EQ(window->Combo1->currentIndex(), 0);
        EXPECT_EQ(window->CurrentPalette(), state.gPalettes[0]);
        window->cmdDownload->click();
        const QImage picture(targetPath(QStringLiteral("IMG0001.bmp")));
        ASSERT_FALSE(picture.isNull());
        EXPECT_NE(picture.pixel(100, 100) & 0xFFFFFF, 0u); // the hot spot of the wall
        EXPECT_NE(picture.pixel(10, 10), picture.pixel(100, 100));
        window->close();
        window.reset();
    }
}

// A run that was killed left its hidden partial files: the window removes those of the target
// folder when it starts and those of every folder a run writes to, and nothing else.
TEST_F(DownloadWindowTest, PartialFilesOfAKilledRunAreRemovedAndNothingElse)
{
    ScriptedDialogs dialogs;
    writeSettings(Sit);
    const auto put = [this](const QString &relative) {
        QDir().mkpath(QFileInfo(targetPath(relative)).path());
        QFile file(targetPath(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
    };
    const QString inTarget = QStringLiteral(".IMG0001.SIT.0badcafe.part");
    const QString inFolder = QStringLiteral("DIR1/.IMG0003.SIT.12345678.part");
    const QStringList usersOwn = {QStringLiteral(".notes.part"), QStringLiteral("IMG0009.SIT.12345678.part"),
                                  QStringLiteral("DIR1/.IMG0003.SIT.part")};
    for (const QString &file : usersOwn + QStringList{inTarget, inFolder})
        put(file);

    openWindow();
    EXPECT_FALSE(QFile::exists(targetPath(inTarget)));
    EXPECT_TRUE(QFile::exists(targetPath(inFolder))); // not this window's target folder
    window->cmdDownloadAll->click();
    EXPECT_EQ(status(), QStringLiteral("Download Complete "));
    EXPECT_FALSE(QFile::exists(targetPath(inFolder)));
    for (const QString &file : usersOwn)
        EXPECT_TRUE(QFile::exists(targetPath(file))) << file.toStdString();
}
