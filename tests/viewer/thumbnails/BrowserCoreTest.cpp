/*
 * Covers the thumbnail browser's helpers one at a time: turning temperatures or SIT counts into
 * 8-bit palette pictures, reading picture files as thumbnails, sizing thumbnails and captions
 * against a cell, paging, listing a folder, and creating or renaming folders. Each helper is
 * called directly on data built in the test, mostly inside temporary folders. POSIX open, mkfifo
 * and symbolic links make a raw-byte name, a pipe and a dangling link for the listing tests.
 */
#include "viewer/thumbnails/BrowserListing.h"
#include "viewer/thumbnails/BrowserPages.h"
#include "viewer/thumbnails/CaptionFit.h"
#include "viewer/thumbnails/FolderCommands.h"
#include "viewer/thumbnails/PictureFileThumbnail.h"
#include "viewer/thumbnails/ThumbnailFit.h"
#include "viewer/thumbnails/ThumbnailPicture.h"

#include "imaging/display/DisplayMapping.h"
#include "imaging/imagefiles/SitTemperatures.h"

#include "tools/imagewriters/BitmapWriter.h"

#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/testing/NativeNamedTree.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each pixel takes the index the view gives its temperature, in pictures whose rows lie end to
// end and in pictures whose rows are padded, and a range of no span gives index 0.
TEST(ThumbnailPicture, EachPixelTakesTheViewsIndexWhateverItsRowLength)
{
    // Width 320 fills whole 32-bit scanlines, while 7 and 33 give rows QImage pads. 40 to 20 is a
    // reversed range and 25 to 25 a range of no span.
    struct Case
    {
        int width;
        float lo, hi;
    };
    for (const Case &c : {Case{320, 20, 40}, Case{7, 20, 40}, Case{33, 40, 20}, Case{320, 25, 25}}) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.lo << " … " << c.hi);
        const int height = 6;
        std::vector<float> temps(std::size_t(c.width) * height);
        // Because of the modulo 211, the ramp runs from 15 to about 43.8 and crosses both range
        // ends, 20 and 40.
        for (std::size_t k = 0; k < temps.size(); ++k)
            temps[k] = 15.0f + 0.137f * float(k % 211);
        const QImage picture = ThumbnailPicture::fromTemperatures(temps, c.width, height, c.lo, c.hi);
        ASSERT_EQ(picture.format(), QImage::Format_Indexed8);
        ASSERT_EQ(picture.size(), QSize(c.width, height));
        // The expected index comes from the same DisplayMapping calls the view uses, so the test
        // pins agreement with the view rather than fixed numbers.
        const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(c.lo, c.hi);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(picture.pixelIndex(x, y),
                          DisplayMapping::PaletteIndex(scale, temps[std::size_t(y) * std::size_t(c.width) + std::size_t(x)]))
                    << x << "," << y;
                if (c.lo == c.hi) {
                    ASSERT_EQ(picture.pixelIndex(x, y), 0) << x << "," << y;
                }
            }
        }
    }
}

// A SIT pixel block's picture is the picture of its temperatures, in pictures whose rows lie
// end to end and in pictures whose rows are padded; a range of no span, a range that is no
// number and a block too short for the picture give index 0 everywhere.
TEST(ThumbnailPicture, SitCountsGiveThePictureOfTheirTemperatures)
{
    struct Case
    {
        int width;
        float lo, hi;
        int missingCounts;
    };
    const float level = -40.0f, sens = 0.0123f;
    // Width 17 with -400 to 400 spreads the range far past the counts' temperatures. A NaN low end
    // must blank the picture like a range of no span. One missing count makes the block two bytes
    // short.
    for (const Case &c : {Case{320, 20, 40, 0}, Case{7, 20, 40, 0}, Case{33, 40, 20, 0}, Case{17, -400, 400, 0},
                          Case{320, 25, 25, 0}, Case{16, std::nanf(""), 40, 0}, Case{320, 20, 40, 1}}) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.lo << " … " << c.hi << ", " << c.missingCounts
                                        << " counts missing");
        const int height = 6;
        QByteArray pixels;
        for (int k = 0; k < c.width * height; ++k) {
            // k is converted to unsigned, the product wraps at 32 bits and the shift keeps its top
            // 14 bits, so counts scatter over the whole range. Each count is stored high byte
            // first.
            const int count = (k * 2654435761u) >> 18; // 0 … 16383
            pixels.append(char(count >> 8)).append(char(count & 0xFF));
        }
        std::vector<float> temps;
        float min = 999, max = -999;
        SitTemperatures::readTemps(pixels, c.width, height, level, sens, {-1000, 1000}, min, max, temps);
        // Chopping after readTemps keeps the reference temperatures complete while the block
        // handed to fromSitPixels is short by that many pixels.
        pixels.chop(2 * c.missingCounts);
        const QImage picture = ThumbnailPicture::fromSitPixels(pixels, c.width, height, level, sens, c.lo, c.hi);
        ASSERT_EQ(picture.format(), QImage::Format_Indexed8);
        ASSERT_EQ(picture.size(), QSize(c.width, height));
        if (c.missingCounts) {
            // A short block must give exactly the blank picture, compared image to image.
            EXPECT_EQ(picture, ThumbnailPicture::blank(c.width, height));
            continue;
        }
        EXPECT_EQ(picture, ThumbnailPicture::fromTemperatures(temps, c.width, height, c.lo, c.hi));
        if (c.lo == c.hi || std::isnan(c.lo)) {
            EXPECT_EQ(picture, ThumbnailPicture::blank(c.width, height));
        }
    }
}

TEST(PictureFileThumbnail, IndicesTurnRoundWhenTheOwnPaletteRunsDownward)
{
    QTemporaryDir dir;
    BitmapFileSpec bitmap;
    bitmap.width = 4;
    bitmap.height = 2;
    // Only two pixels are set, and their indices 0 and 200 show whether the reader turns indices
    // round.
    bitmap.indexAt(0, 0) = 0;
    bitmap.indexAt(1, 0) = 200;
    struct Case
    {
        const char *what;
        std::array<quint32, 256> palette;
        int index0;
        int index200;
    };
    std::array<quint32, 256> flat{};
    flat.fill(0x808080);
    // A palette running from white to black makes the reader replace each index i by 255 − i, so 0
    // becomes 255 and 200 becomes 55. A rising or flat palette keeps the indices.
    const Case cases[] = {{"white first", BitmapWriter::invertedGreyRamp(), 255, 55},
                          {"black first", BitmapWriter::greyRamp(), 0, 200},
                          {"equal ends", flat, 0, 200}};
    for (const Case &c : cases) {
        bitmap.palette = c.palette;
        // The upper-case extension must still be recognised. The same path is overwritten for
        // every case.
        const QString path = dir.filePath(QStringLiteral("pic.TXI"));
        ASSERT_TRUE(BitmapWriter::writeFile(path, bitmap));
        const Thumbnail thumbnail = PictureFileThumbnail::read(path);
        ASSERT_TRUE(thumbnail.hasPicture()) << c.what;
        EXPECT_EQ(thumbnail.picture.pixelIndex(0, 0), c.index0) << c.what;
        EXPECT_EQ(thumbnail.picture.pixelIndex(1, 0), c.index200) << c.what;
        EXPECT_EQ(thumbnail.fit, Thumbnail::Fit::PictureFile);
        EXPECT_FALSE(thumbnail.comment || thumbnail.memo);
    }
}

TEST(PictureFileThumbnail, ColourPicturesAreBroughtToEightBits)
{
    QTemporaryDir dir;
    QImage colour(40, 30, QImage::Format_RGB32);
    colour.fill(qRgb(200, 40, 40));
    // Both saves must succeed, so the Qt build needs its JPEG and TIFF image format plugins.
    ASSERT_TRUE(colour.save(dir.filePath("photo.jpg"), "JPG"));
    ASSERT_TRUE(colour.save(dir.filePath("scan.tif"), "TIFF"));
    for (const char *name : {"photo.jpg", "scan.tif"}) {
        const Thumbnail thumbnail = PictureFileThumbnail::read(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(thumbnail.hasPicture()) << name;
        EXPECT_EQ(thumbnail.picture.format(), QImage::Format_Indexed8);
        EXPECT_EQ(thumbnail.picture.size(), QSize(40, 30));
    }
    // The format number depends only on the extension, regardless of case, and txi and png give
    // the same value.
    EXPECT_EQ(PictureFileThumbnail::fileFormatFor("a.tif"), 1);
    EXPECT_EQ(PictureFileThumbnail::fileFormatFor("a.JPG"), 7);
    EXPECT_EQ(PictureFileThumbnail::fileFormatFor("a.txi"), 3);
    EXPECT_EQ(PictureFileThumbnail::fileFormatFor("a.png"), 3);
}

TEST(ThumbnailFit, LongerSideAgainstTheCellWithAThousandTwips)
{
    struct Case
    {
        const char *what;
        Thumbnail::Fit fit;
        int width;
        int height;
        double reduction;
        double magnification;
    };
    // The expected ratios fit (side − 1) × 15 + 1000 twips for the longer side. 255 wide gives 254
    // × 15 + 1000 = 4810 against the cell's 1680 width. A 100 square is measured by height, 2485
    // against 1725. 40 × 30 gives 1585, which fits.
    const Case cases[] = {
        {"small TMP", Thumbnail::Fit::CameraImage, 255, 207, 4810.0 / 1680.0, 1},
        {"square, by height", Thumbnail::Fit::CameraImage, 100, 100, 2485.0 / 1725.0, 1},
        {"camera picture that fits", Thumbnail::Fit::CameraImage, 40, 30, 1, 1},
        {"tiny camera picture still shown", Thumbnail::Fit::CameraImage, 9, 5, 1, 1},
        {"picture file that fits", Thumbnail::Fit::PictureFile, 40, 30, 1, 1585.0 / 1680.0},
    };
    for (const Case &c : cases) {
        // The cell is 1680 by 1725 twips. The last argument, 15, is the step per pixel that the
        // ratios above use. A camera picture that fits is never magnified, however small, while a
        // picture file that fits gets 1585/1680.
        const ThumbnailFit::Zoom zoom = ThumbnailFit::zoomFor(c.fit, c.width, c.height, 1680, 1725, 15);
        EXPECT_NEAR(zoom.reduction, c.reduction, 1e-4) << c.what;
        EXPECT_NEAR(zoom.magnification, c.magnification, 1e-4) << c.what;
    }
}

TEST(CaptionFit, ShortensUntilNarrowerThanTheLimit)
{
    // With 100 per character, a text of n characters is n × 100 wide. A text exactly at the limit
    // stays whole, and at 300 only the three dots are left.
    const auto width = [](const QString &text) { return int(text.size()) * 100; };
    EXPECT_EQ(CaptionFit::fit("ABCDE.SIT", 900, width), "ABCDE.SIT"); // exactly as wide
    EXPECT_EQ(CaptionFit::fit("ABCDEF.SIT", 900, width), "ABCDE..."); // 800 < 900
    EXPECT_EQ(CaptionFit::fit("ABCDEF.SIT", 300, width), "...");
}

TEST(BrowserPages, CountsButtonsAndItems)
{
    // Pages hold ten files: 10 files make one full page, and 11 make two with one file on the
    // last.
    EXPECT_EQ(BrowserPages::countPages(0).pageCount, 0);
    EXPECT_EQ(BrowserPages::countPages(10).lastPageCount, 10);
    EXPECT_EQ(BrowserPages::countPages(11).pageCount, 2);
    EXPECT_EQ(BrowserPages::countPages(11).lastPageCount, 1);
    EXPECT_EQ(BrowserPages::pageItemText(2, 5, "of"), "2 of 5");
    // Page 3, position 4 gives 24, which is (3 − 1) × 10 + 4.
    EXPECT_EQ(BrowserPages::fileIndex(3, 4), 24);
    struct Case
    {
        int page, count;
        bool firstPrevious, nextLast;
    };
    // First and Previous are enabled only past page 1, and Next and Last only before the last
    // page. A folder with no pages enables neither.
    for (const Case &c : {Case{1, 0, false, false}, Case{1, 1, false, false}, Case{1, 3, false, true},
                          Case{2, 3, true, true}, Case{3, 3, true, false}}) {
        const auto buttons = BrowserPages::buttonsFor(c.page, c.count);
        ASSERT_TRUE(buttons);
        EXPECT_EQ(buttons->firstAndPrevious, c.firstPrevious) << c.page << "/" << c.count;
        EXPECT_EQ(buttons->nextAndLast, c.nextLast) << c.page << "/" << c.count;
    }
    // A page beyond the count gives no button state at all.
    EXPECT_FALSE(BrowserPages::buttonsFor(4, 3));
}

TEST(BrowserListing, MatchesExtensionsWithoutRegardToCaseInNameOrder)
{
    QTemporaryDir dir;
    // e.txt is the only name whose extension is not listed. The folder named folder.sit shows that
    // only files are listed.
    for (const char *name : {"b.sit", "A.SIT", "c.Tmp", "d.bmp", "e.txt", "f.rti", "g.jpg", "h.tif", "i.txi"})
        QFile(dir.filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("folder.sit");
    // Given 0 as the second argument, every picture extension is taken. 4 keeps only SIT files,
    // and 9 lists the same as 0.
    EXPECT_EQ(BrowserListing::list(dir.path(), 0).toStringList(),
              QStringList({"A.SIT", "b.sit", "c.Tmp", "d.bmp", "f.rti", "g.jpg", "h.tif", "i.txi"}));
    EXPECT_EQ(BrowserListing::list(dir.path(), 4).toStringList(), QStringList({"A.SIT", "b.sit"}));
    EXPECT_EQ(BrowserListing::list(dir.path(), 9).toStringList(), BrowserListing::list(dir.path(), 0).toStringList());
}

// A name in Latin-1 bytes is listed as the file that is there, not as a blank.
TEST(BrowserListing, ANameThatIsNotUtf8KeepsItsBytes)
{
    QTemporaryDir dir;
    // The name's byte 0xFC is not valid UTF-8 on its own, so the file is made with POSIX open from
    // the raw bytes.
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/K\xfchl.SIT";
    const NativeNamedTree made(bytes);
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const QStringList names = BrowserListing::list(dir.path(), 4).toStringList();
    ASSERT_EQ(names.size(), 1);
    // Encoding the listed name back must give the same bytes, and the file must be found under it.
    EXPECT_EQ(NativePath::encode(names[0]), "K\xfchl.SIT");
    EXPECT_TRUE(FileFacts::isFile(dir.path() + QLatin1Char('/') + names[0]));
}

// Letters beyond ASCII fold too; names that fold alike keep the order of the names.
TEST(BrowserListing, OrdersByFoldedNameThenByName)
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("zebra.SIT"), QStringLiteral("\u00C4rger.sit"), QStringLiteral("Zebra.sit"),
                               QStringLiteral("apfel.SIT"), QStringLiteral("\u00E4rger.SIT"), QStringLiteral("Ast.sit")};
    for (const QString &name : names)
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // Ä and ä sort after every ASCII letter, so folding compares code points, not an alphabet.
    // Zebra precedes zebra and Ärger precedes ärger because names that fold alike fall back to the
    // plain names.
    EXPECT_EQ(BrowserListing::list(dir.path(), 4).toStringList(),
              QStringList({QStringLiteral("apfel.SIT"), QStringLiteral("Ast.sit"), QStringLiteral("Zebra.sit"),
                           QStringLiteral("zebra.SIT"), QStringLiteral("\u00C4rger.sit"), QStringLiteral("\u00E4rger.SIT")}));
}

// Card dumps name their files alike for many letters: the order holds where names part only
// late, and a name that begins another comes before it. Names that part within letters 5 to 8
// are ordered there, whatever their later letters say ("wall_north_2" before "wall_south_1").
TEST(BrowserListing, OrdersNamesThatPartLate)
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("IMG_2007_0312b.SIT"), QStringLiteral("img_2007_0312A.sit"),
                               QStringLiteral("IMG_2007_03.SIT"),    QStringLiteral("IMG_2007_031.SIT"),
                               QStringLiteral("IMG1.SIT"),           QStringLiteral("IMG10.SIT"),
                               QStringLiteral("Img1.sit"),           QStringLiteral("IMG_2007_0312\u00E4.SIT"),
                               QStringLiteral("wall_south_1.SIT"),   QStringLiteral("wall_north_2.SIT"),
                               QStringLiteral("WALL_NORTH_1.sit"),   QStringLiteral("wall_s_9.SIT")};
    for (const QString &name : names)
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // In folded names '.' sorts below digits and '_' below letters. This puts IMG1 before IMG10,
    // IMG_2007_03 before IMG_2007_031, and wall_s_9 before wall_south_1. IMG1.SIT and Img1.sit
    // fold alike and keep plain-name order.
    EXPECT_EQ(BrowserListing::list(dir.path(), 4).toStringList(),
              QStringList({QStringLiteral("IMG1.SIT"), QStringLiteral("Img1.sit"), QStringLiteral("IMG10.SIT"),
                           QStringLiteral("IMG_2007_03.SIT"), QStringLiteral("IMG_2007_031.SIT"),
                           QStringLiteral("img_2007_0312A.sit"), QStringLiteral("IMG_2007_0312b.SIT"),
                           QStringLiteral("IMG_2007_0312\u00E4.SIT"), QStringLiteral("WALL_NORTH_1.sit"),
                           QStringLiteral("wall_north_2.SIT"), QStringLiteral("wall_s_9.SIT"),
                           QStringLiteral("wall_south_1.SIT")}));
}

// A folder listed again shows what is there now, whatever changed since the last listing:
// the kept listing of an unchanged folder must never hide a change.
TEST(BrowserListing, ListedAgainAfterAChangeShowsTheFolderAsItIsNow)
{
    struct Change
    {
        const char *what;
        std::function<void(const QString &folder, const QString &outside)> make;
        QStringList expected;
        // The link is listed while its target exists. The last change removes the target, after
        // which the listing drops the link.
        bool withLink = false; // LINK.SIT in the folder leads to TARGET.SIT outside it
    };
    const auto touch = [](const QString &path) { QFile(path).open(QIODevice::WriteOnly); };
    const std::vector<Change> changes = {
        {"nothing", [](const QString &, const QString &) {}, {"A.SIT", "B.SIT"}},
        {"a file made", [&](const QString &f, const QString &) { touch(f + "/C.SIT"); }, {"A.SIT", "B.SIT", "C.SIT"}},
        {"a file removed", [](const QString &f, const QString &) { QFile::remove(f + "/A.SIT"); }, {"B.SIT"}},
        {"a file renamed", [](const QString &f, const QString &) { QFile::rename(f + "/A.SIT", f + "/Z.SIT"); },
         {"B.SIT", "Z.SIT"}},
        {"a file moved in",
         [&](const QString &f, const QString &o) {
             touch(o + "/IN.SIT");
             // Made outside and then renamed in, so the file appears in the folder in one step
             // rather than being created there.
             QFile::rename(o + "/IN.SIT", f + "/IN.SIT");
         },
         {"A.SIT", "B.SIT", "IN.SIT"}},
        {"a file moved out", [](const QString &f, const QString &o) { QFile::rename(f + "/B.SIT", o + "/B.SIT"); },
         {"A.SIT"}},
        {"a file replaced by a pipe",
         [](const QString &f, const QString &) {
             // A pipe under a listed name is not a regular file and must drop out of the listing.
             QFile::remove(f + "/B.SIT");
             ::mkfifo(QFile::encodeName(f + "/B.SIT").constData(), 0644);
         },
         {"A.SIT"}},
        {"the folder replaced by another of its name",
         [&](const QString &f, const QString &o) {
             // The folder keeps its path but is now a new directory that holds only NEW.SIT.
             QDir().rename(f, o + "/old");
             QDir().mkpath(f);
             touch(f + "/NEW.SIT");
         },
         {"NEW.SIT"}},
        {"a linked file's target removed",
         [](const QString &, const QString &o) { QFile::remove(o + "/TARGET.SIT"); }, {"A.SIT", "B.SIT"}, true},
    };
    for (const Change &change : changes) {
        QTemporaryDir dir;
        const QString folder = dir.filePath("card");
        const QString outside = dir.filePath("elsewhere");
        QDir().mkpath(folder);
        QDir().mkpath(outside);
        touch(folder + "/A.SIT");
        touch(folder + "/B.SIT");
        QStringList before = {"A.SIT", "B.SIT"};
        if (change.withLink) {
            touch(outside + "/TARGET.SIT");
            QFile::link(outside + "/TARGET.SIT", folder + "/LINK.SIT");
            before << "LINK.SIT";
        }
        // The second listing of the unchanged folder must match the first, so any kept listing
        // exists before the change is made.
        ASSERT_EQ(BrowserListing::list(folder, 4).toStringList(), before) << change.what;
        ASSERT_EQ(BrowserListing::list(folder, 4).toStringList(), before) << change.what << ", listed a second time";
        change.make(folder, outside);
        const QStringList &expected = change.expected;
        EXPECT_EQ(BrowserListing::list(folder, 4).toStringList(), expected) << change.what;
        EXPECT_EQ(BrowserListing::list(folder, 4).toStringList(), expected) << change.what << ", listed a third time";
    }
}

TEST(FolderCommands, NamesArePlainAndNothingIsRenamedOverAnotherFolder)
{
    QTemporaryDir dir;
    const QString parent = dir.path() + "/";
    // A created folder's path comes back with a trailing slash, and any refusal gives an empty
    // string.
    EXPECT_EQ(FolderCommands::createFolder(parent, "NEW"), parent + "NEW/");
    // Empty names, "..", names with a slash and a name with a tab are refused. "../escape" must
    // not have made a folder beside the temporary one.
    for (const char *bad : {"", "..", "a/b", "../escape", "tab\there"})
        EXPECT_TRUE(FolderCommands::createFolder(parent, QString::fromUtf8(bad)).isEmpty()) << bad;
    EXPECT_TRUE(FolderCommands::createFolder(parent, "NEW").isEmpty()); // exists
    EXPECT_FALSE(QDir(parent + "..").exists("escape"));

    QDir(parent).mkdir("OLD");
    QFile(parent + "OLD/keep.sit").open(QIODevice::WriteOnly);
    // Renaming onto an existing folder, or to a name with a slash, fails. The file-system root and
    // the home folder are reported as IsPlace rather than renamed.
    EXPECT_EQ(FolderCommands::renameFolder(parent + "OLD", "NEW").outcome, FolderCommands::RenameOutcome::Failed);
    EXPECT_EQ(FolderCommands::renameFolder(parent + "OLD/", "x/y").outcome, FolderCommands::RenameOutcome::Failed);
    EXPECT_EQ(FolderCommands::renameFolder("/", "x").outcome, FolderCommands::RenameOutcome::IsPlace);
    EXPECT_EQ(FolderCommands::renameFolder(QDir::homePath(), "x").outcome, FolderCommands::RenameOutcome::IsPlace);
    // A trailing slash on the source is accepted. The contents move with the folder, and NEW is
    // left untouched.
    const FolderCommands::Rename renamed = FolderCommands::renameFolder(parent + "OLD/", "DONE");
    EXPECT_EQ(renamed.outcome, FolderCommands::RenameOutcome::Renamed);
    EXPECT_EQ(renamed.newPath, parent + "DONE/");
    EXPECT_TRUE(QFile::exists(parent + "DONE/keep.sit"));
    EXPECT_TRUE(QDir(parent + "NEW").exists());
}

} // namespace
