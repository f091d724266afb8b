// fuzzseeds FOLDER: writes the seed corpus of every fuzz target into FOLDER/<target>/, each
// seed made by the tools' own writers: well-formed files of every kind, and a few cut or
// bent ones.

#include "tools/imagewriters/BinWriter.h"
#include "tools/imagewriters/BitmapWriter.h"
#include "tools/imagewriters/FrameRecordWriter.h"
#include "tools/imagewriters/RtiWriter.h"
#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/imagewriters/TmpWriter.h"
#include "tools/palettes/PaletteRamps.h"
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>
#include <vector>

namespace {

using Seeds = std::vector<QByteArray>;

// Four SIT seeds: the sample scene as written, a file carrying both a sound note and a 16 × 12
// JPEG picture, an attachment file with a WAV appended, and the first 2000 bytes of the plain file
// as a cut one.
Seeds sitSeeds()
{
    const QByteArray plain = SitWriter::buildFile(sampleScene());
    SoundNoteSpec note;
    note.samples = SoundNoteWriter::toneSamples(400);
    SitAttachmentSpec both;
    both.id = "PYRL 4.00 ";
    both.attachmentCode = 3;
    both.note = SoundNoteWriter::buildNote(note);
    both.jpeg = SitAttachmentWriter::jpegPicture(16, 12);
    // Left at the spec's defaults; the wave goes after whatever buildFile writes for them.
    SitAttachmentSpec appended;
    const QByteArray wave = SoundNoteWriter::waveFile(8000, std::vector<std::int16_t>(200, 1000));
    return {plain, SitAttachmentWriter::buildFile(both),
            SitAttachmentWriter::appendWave(SitAttachmentWriter::buildFile(appended), wave), plain.left(2000)};
}

// The default large TMP, the default 2617 kind, and a large one with its length set to 60000.
Seeds tmpSeeds()
{
    TmpFileSpec cut;
    cut.length = 60000;
    return {TmpWriter::buildFile(TmpFileSpec()), Tmp2617Writer::buildFile(Tmp2617FileSpec()), TmpWriter::buildFile(cut)};
}

Seeds binSeeds()
{
    // One value for every pixel of the writer's full width × height.
    std::vector<std::int16_t> values(std::size_t(BinWriter::Width) * BinWriter::Height);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = BinWriter::tenthsFor(20.0 + double(i % 320) / 10.0);
    return {BinWriter::buildFile(values)};
}

// Three RTI seeds: a trailer-kind recording for each of versions 2.1 and 2.2, and one version-3
// recording.
Seeds rtiSeeds()
{
    Seeds seeds;
    for (const float version : {2.1f, 2.2f}) {
        RtiTrailerRecordingSpec recording;
        recording.version = version;
        for (int i = 0; i < 2; ++i) {
            // Two filled frames with values 2982 and 2983, stamped with times whose seconds are 00
            // and 01.
            recording.frames.push_back(FrameValues::filled(recording.width, recording.height, quint16(2982 + i)));
            recording.stamps.push_back(QByteArray("03/05/2007  1:30:0") + char('0' + i) + " PM");
        }
        // A third slot that has no frame but does have a stamp, so frames and stamps keep the same
        // count of three.
        recording.frames.push_back(std::nullopt);
        recording.stamps.push_back("03/05/2007  1:30:09 PM");
        seeds.push_back(RtiWriter::buildTrailerKind(recording));
    }
    RtiVersion3RecordingSpec version3;
    for (int i = 0; i < 3; ++i) {
        RtiVersion3Frame frame;
        // Three frames filled with 0, 40 and 80.
        frame.values = FrameValues::filled(version3.width, version3.height, quint16(40 * i), true);
        version3.frames.push_back(frame);
    }
    seeds.push_back(RtiWriter::buildVersion3(version3));
    return seeds;
}

// Three bitmaps share one index ramp: a plain one, one with both reserved words set by txiWord,
// and one with reserved words 0x6D6D and 18 plus a calibration trailer.
Seeds bitmapSeeds()
{
    BitmapFileSpec plain;
    // Each pixel's index is four times its column, taken modulo 256 by the uchar cast.
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            plain.indexAt(x, y) = uchar(x * 4);
    // The copies keep the pixels and change only the fields set below.
    BitmapFileSpec txi = plain;
    txi.reserved1 = BitmapWriter::txiWord(-20);
    txi.reserved2 = BitmapWriter::txiWord(150);
    BitmapFileSpec calibrated = plain;
    calibrated.reserved1 = 0x6D6D;
    calibrated.reserved2 = 18;
    calibrated.trailer = BitmapWriter::calibrationTrailer(10, 200, 2732, 3732);
    return {BitmapWriter::buildFile(plain), BitmapWriter::buildFile(txi), BitmapWriter::buildFile(calibrated)};
}

// A 4 × 3 record filled with 2982, a 4 × 3 record filled with 200 with true as the last argument,
// and an empty record; 4 × 3 is also the fixed size at which the frame-record target reads the APD
// file.
Seeds frameRecordSeeds()
{
    return {FrameRecordWriter::build(FrameValues::filled(4, 3, 2982)), FrameRecordWriter::build(FrameValues::filled(4, 3, 200, true)),
            FrameRecordWriter::buildEmpty()};
}

// A valid note of a 300-sample tone, and the same note whose declared count claims 100000 samples.
Seeds soundNoteSeeds()
{
    SoundNoteSpec note;
    note.samples = SoundNoteWriter::toneSamples(300);
    SoundNoteSpec lying = note;
    lying.declaredCount = 100000;
    return {SoundNoteWriter::buildNote(note), SoundNoteWriter::buildNote(lying)};
}

Seeds waveSeeds()
{
    // Two WAV files from waveFile: 300 samples of -1200 with 8000 as the first argument, and 10
    // samples of 5 with 2850.
    return {SoundNoteWriter::waveFile(8000, std::vector<std::int16_t>(300, -1200)),
            SoundNoteWriter::waveFile(2850, std::vector<std::int16_t>(10, 5))};
}

// settings.ini as the store and earlier versions (through QSettings) wrote it.
Seeds settingsStoreSeeds()
{
    // The first seed follows the store's own layout; the second has percent-escaped section and
    // key names, @-prefixed values, and a quoted value holding commas, escaped quotes and
    // non-ASCII bytes.
    return {"[VELNOR]\nSOFTWARE\\Language=1\n\n[Classes]\nVELNORCAMERAT5918DOWNLOADCONTROL.VelnorCameraT5918DownloadControlCtrl.1"
            "\\Library=/opt/pyrelle/VelnorCameraT5918DownloadControl.so\n",
            "[General]\ntop=t\n\n[%General]\nk=\"a, b; \\\"c\\\" = \xc3\xbc @x\"\n[Sec%20tion]\nKey%20%FC\\x%20y=@@x\\x1\\x64\n",
            // Edited by hand: a byte-order mark, CR and CR LF line ends, comments, a continued
            // line and a quote left open.
            "\xef\xbb\xbf[VELNOR]\rSOFTWARE\\Language=1 ; English\r\ntop=1\r\n[A]\nk=one \\\n two\nj=\"open\n"};
}

// A small hand-written table and, when it can be read, the table shipped in the source tree.
Seeds lensTableSeeds()
{
    QFile shipped(QStringLiteral(PYRELLE_SOURCE_DIR "/tools/lenstable/LENSINFO.DTA"));
    Seeds seeds{"2,1\r\nLens A,24,18,320,240,near,far\r\nLens B,12,9,320,240,,\r\n"};
    // If the shipped file cannot be opened, only the hand-written seed remains.
    if (shipped.open(QIODevice::ReadOnly))
        seeds.push_back(shipped.readAll());
    return seeds;
}

Seeds numberSeeds()
{
    // Comma and point decimals, an exponent, a number followed by a non-ASCII byte and a letter,
    // padding spaces, both separators in one number, a leading point, a lone sign, a D exponent
    // and an exponent that overflows a double.
    return {"12.5", "-3,25", "1.5E3", "25\xb0" "C", "  7 ", "1.234,5", ".5", "-", "1D-2", "9e999"};
}

Seeds viewerIniSeeds()
{
    // Two folders, three values and a letter with CR LF ends; two empty lines, 9, -4 and F with LF
    // ends; and a single line with no line end.
    return {"/home/user/images/\r\n/home/user/exports/\r\n3\r\n2\r\nC\r\n", "\n\n9\n-4\nF\n", "/only/one/line/"};
}

// One palette file encoded from the ramps that buildPalettes returns.
Seeds paletteSeeds()
{
    return {PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes())};
}

Seeds cameraReplySeeds()
{
    // Each reply here is a status line followed by its data lines, every line ending in CR LF.
    const QByteArray fields = "0\r\n0,ABC,12\r\n"
                              "0\r\n5,,7\r\n"
                              "0\r\n2,1,2,3.5,4,5,6.5\r\n";
    const QByteArray card = "0\r\n0\r\n"                                            // FCHD CF:\ .
                            "0\r\n0,CF:\\,3\r\nDIR1,1,0\r\nIMG0001.SIT,0,3000\r\n..,1,0\r\n" // pass 1
                            "0\r\n0,CF:\\,3\r\nDIR1,1,0\r\nIMG0001.SIT,0,3000\r\n..,1,0\r\n" // pass 2
                            "0\r\n0\r\n"                                            // FCHD CF:\DIR1
                            "0\r\n0,CF:\\DIR1,1\r\nIMG0002.SIT,0,20\r\n";
    // Each read reply names its byte count, 3000 and then 1000, and exactly that many raw bytes
    // follow it with no line end.
    const QByteArray transfer = "0\r\n0,051231235959\r\n"                        // FOPN
                                "0\r\n0,1,3000\r\n" + QByteArray(3000, 'x') +   // FRDD 3072
                                "0\r\n0,1,1000\r\n" + QByteArray(1000, 'y') +   // FRDD 1024
                                "0\r\n0\r\n";                                     // FCLS
    const QByteArray texts = "0\r\nT5918,SIMULATOR,1.0\r\n"
                             "0\r\n5,12,31,23,59,58\r\n"
                             "0\r\n0,1,25.0,2,1.5,100,0,7,8,9,10\r\n";
    // An open reply followed by stray bytes, 3072 filler bytes and a text with no line end; the
    // adjacent literals join "<quiet>" onto the first line of the closing reply.
    const QByteArray refused = "0\r\n0,051231235959\r\n"
                               "\x01\xfe#?\r\n" + QByteArray(3072, 'z') + "<quiet>"
                               "0\r\n0\r\n";
    // Two full sessions that differ only in the transfer part, and a lone non-zero status line.
    return {fields + card + transfer + texts, fields + card + refused + texts, "3\r\n"};
}

Seeds transportSeeds()
{
    // Data that falls short of its announced 12 bytes, a 200-byte line longer than the transport
    // target's 64-byte buffer, and five bytes that end in a CR without an LF.
    return {"0\r\n0,1,12\r\nabcdef", QByteArray(200, 'A') + "\r\n7\r\n", QByteArray("\x01\xfe\r\n\r", 5)};
}

// Writes the seeds as seed-1, seed-2 and so on under folder/target, creating the folders as
// needed; it returns false at the first failure, and any seeds written before it stay.
bool writeSeeds(const QString &folder, const QString &target, const Seeds &seeds)
{
    const QDir dir(folder + QLatin1Char('/') + target);
    if (!QDir().mkpath(dir.path()))
        return false;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        QFile file(dir.filePath(QStringLiteral("seed-%1").arg(i + 1)));
        // A short write counts as a failure, just like a failed open.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(seeds[i]) != seeds[i].size())
            return false;
    }
    return true;
}

} // namespace

// The exit code is 2 for wrong usage, 1 when a target's seeds cannot be written, and 0 otherwise.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzzseeds FOLDER\n");
        return 2;
    }
    // Every seed is built before anything is written, and the map writes the targets in QString
    // order.
    const std::map<QString, Seeds> corpus = {
        {QStringLiteral("sit"), sitSeeds()},
        {QStringLiteral("tmp"), tmpSeeds()},
        {QStringLiteral("bin"), binSeeds()},
        {QStringLiteral("rti"), rtiSeeds()},
        {QStringLiteral("bitmap"), bitmapSeeds()},
        {QStringLiteral("frame-record"), frameRecordSeeds()},
        {QStringLiteral("sound-note"), soundNoteSeeds()},
        {QStringLiteral("wave"), waveSeeds()},
        {QStringLiteral("lens-table"), lensTableSeeds()},
        {QStringLiteral("numbers"), numberSeeds()},
        {QStringLiteral("viewer-ini"), viewerIniSeeds()},
        {QStringLiteral("settings-store"), settingsStoreSeeds()},
        {QStringLiteral("palette"), paletteSeeds()},
        {QStringLiteral("camera-reply"), cameraReplySeeds()},
        {QStringLiteral("transport"), transportSeeds()},
    };
    // The folder argument is decoded with the local 8-bit encoding.
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The loop stops at the first target that fails; targets already written stay on disk.
    for (const auto &[target, seeds] : corpus) {
        if (!writeSeeds(folder, target, seeds)) {
            std::fprintf(stderr, "fuzzseeds: cannot write the seeds of %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
