/*
 * Reads a SIT file by copying its fixed header, decoding the calibration, display, text and
 * attachment fields from that copy, then turning the pixel block into temperatures and their
 * extremes. readRecord does every field but the temperatures and fails only on a short file.
 * readBytes adds the temperatures. readInto reads the whole file into a Workspace whose buffers
 * persist from one read to the next. startOver lets each result be reset while its temperatures'
 * vector keeps its buffer.
 */
#include "imaging/imagefiles/SitFileReader.h"

#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/ReaderMessages.h"
#include "imaging/imagefiles/SitAttachments.h"
#include "imaging/imagefiles/SitHeaderFields.h"
#include "imaging/imagefiles/SitTemperatures.h"

#include "common/DateTimeText.h"
#include "common/FileNumber.h"
#include "common/Windows1252.h"
#include "platform/WholeFileRead.h"

#include <algorithm>
#include <cstring>

namespace SitFileReader {
namespace {

// An embedded note wins over the header. Otherwise the position field decides: a space or NUL
// first means no sound, kind "WAV" means a note appended at that numeric position, and any other
// kind names a separate file built from position and kind.
void readSound(SitImageData &image)
{
    const unsigned char idVariant = image.header.bytes[SitHeader::SoundVariantOffset];
    image.hasEmbeddedSound =
        SitAttachments::hasSoundNote(image.formatVersion, idVariant, image.attachmentCode, image.fileLength);
    if (image.hasEmbeddedSound) {
        image.soundSource = SitSoundSource::InFile;
        return;
    }
    const QByteArray pos = SitHeaderFields::soundPos(image.header);
    const QByteArray kind = SitHeaderFields::soundKind(image.header);
    if (pos.isEmpty() || pos[0] == ' ' || pos[0] == '\0') {
        image.soundSource = SitSoundSource::None;
    } else if (kind == "WAV") {
        image.soundSource = SitSoundSource::Appended;
        const double position = ParseFileNumber(QString::fromLatin1(pos));
        // Positions outside 1 to 1e15, NaN included, become 0, the value for none; the cap keeps
        // the conversion to qint64 in range.
        image.appendedSoundPosition = position >= 1 && position <= 1e15 ? qint64(position) : 0;
    } else {
        image.soundSource = SitSoundSource::SeparateFile;
        image.separateSoundName = DecodeWindows1252(pos + "." + kind);
    }
}

// Clears an earlier read out of result, keeping the memory of its temperatures.
void startOver(SitReadResult &result)
{
    // The vector is moved out before the reset and back after it, so its allocation survives while
    // every other field returns to its default.
    std::vector<float> temps = std::move(result.image.temps);
    result = SitReadResult();
    result.image.temps = std::move(temps);
}

// Everything but the temperatures; false, with the reason in result, when the file is too
// short to hold an image.
bool readRecord(const QByteArray &file, const QString &name, SitReadResult &result)
{
    startOver(result);
    // The header and the full pixel block must be present; a shorter file gets the
    // incomplete-image message with its actual and needed lengths.
    if (file.size() < MinimumLength) {
        result.error = ReaderMessages::incompleteImage(name, QStringLiteral("SIT"), file.size(), QStringLiteral("SIT"),
                                                       MinimumLength);
        return false;
    }
    SitImageData &image = result.image;
    // The header is copied whole first, since each SitHeaderFields reader works on this copy, not
    // on the file.
    std::memcpy(image.header.bytes.data(), file.constData(), SitHeader::Size);
    image.fileLength = file.size();

    image.lowerLimit = SitHeaderFields::lowerLimit(image.header);
    image.upperLimit = SitHeaderFields::upperLimit(image.header);
    image.level = SitHeaderFields::level(image.header);
    image.sens = SitHeaderFields::sens(image.header);
    image.dispLevel = SitHeaderFields::dispLevel(image.header);
    image.dispSpan = SitHeaderFields::dispSpan(image.header);
    // Emissivity is stored in hundredths: 95 gives 0.95.
    image.emissivity = float(SitHeaderFields::emis100(image.header) / 100.0);

    image.date = CameraDateText(QString::fromLatin1(SitHeaderFields::dateText(image.header)));
    image.time = CameraTimeText(QString::fromLatin1(SitHeaderFields::timeText(image.header)));
    image.comment = SitHeaderFields::comment(image.header);
    image.memo = SitHeaderFields::memo(image.header);
    // The view range runs four display spans on each side of dispLevel: level 20 and span 5 give 0
    // to 40.
    image.viewLow = image.dispLevel - 4.0f * image.dispSpan;
    image.viewHigh = 4.0f * image.dispSpan + image.dispLevel;

    image.attachmentCode = SitHeaderFields::attachmentCode(image.header);
    // Both readSound and visiblePosition read attachmentCode and formatVersion, so these two
    // assignments must come before them.
    image.formatVersion = SitHeaderFields::formatVersion(image.header);
    readSound(image);
    image.visiblePosition = SitAttachments::visiblePosition(image.formatVersion, image.attachmentCode, file);
    return true;
}

void readTemperatures(const QByteArray &file, SitImageData &image, const RowProgress &progress)
{
    // A progress to tell is told after each row; without one the rows go by without a call.
    std::function<void(int row)> rowDone;
    if (progress)
        rowDone = [&](int row) { progress(row, SitImageData::Height); };
    // The pixel block starts right after the header; the slice stays in range because readRecord
    // checked MinimumLength before this is reached.
    SitTemperatures::readTemps(QByteArrayView(file).sliced(PixelBlockOffset, PixelBlockSize), SitImageData::Width,
                               SitImageData::Height, image.level, image.sens, {image.lowerLimit, image.upperLimit},
                               image.dataMin, image.dataMax, image.temps, rowDone);
}

// Reads the file whole into workspace.file and the image from it into workspace.result, which
// it returns; the temperatures only when asked.
SitReadResult &readInto(const QString &path, Workspace &workspace, bool withTemperatures, const RowProgress &progress)
{
    SitReadResult &result = workspace.result;
    const WholeFileRead read = WholeFileRead::read(path, workspace.file, ImageFileRewrite::MaximumLength);
    if (!read.ok()) {
        startOver(result);
        // A folder is reported first, then a non-regular file, then an over-long one with its
        // length and the limit, and any other failure with the system's error text.
        result.error = read.isFolder()     ? ReaderMessages::folderNotFile(path)
                       : read.notRegular() ? ReaderMessages::notRegularFile(path)
                       : read.tooLong()    ? ReaderMessages::tooLong(path, read.length(), ImageFileRewrite::MaximumLength)
                                           : ReaderMessages::cannotRead(path, read.errorText());
        return result;
    }
    if (withTemperatures) {
        // readBytes sets result.ok itself, and only once the temperatures are read.
        readBytes(workspace.file, path, result, progress);
    } else {
        result.ok = readRecord(workspace.file, path, result);
        result.image.temps.clear(); // its memory stays for a later read with temperatures
    }
    // These are set whether or not the record could be read.
    result.image.readOnly = read.readOnly();
    result.image.file = read.identity();
    result.image.fileChangeTime = read.changeTime();
    return result;
}

} // namespace

void readBytes(const QByteArray &file, const QString &name, SitReadResult &result, const RowProgress &progress)
{
    // On a short file result.ok stays false from startOver and result.error holds the reason.
    if (!readRecord(file, name, result))
        return;
    readTemperatures(file, result.image, progress);
    result.ok = true;
}

SitReadResult readBytes(const QByteArray &file, const QString &name, const RowProgress &progress)
{
    SitReadResult result;
    readBytes(file, name, result, progress);
    return result;
}

SitReadResult &readFile(const QString &path, Workspace &workspace, const RowProgress &progress)
{
    return readInto(path, workspace, true, progress);
}

SitReadResult &readWithoutTemperatures(const QString &path, Workspace &workspace)
{
    return readInto(path, workspace, false, {});
}

QByteArrayView pixelBlock(const Workspace &workspace)
{
    // A failed read may leave the file shorter than the block, and slicing it would run out of
    // range.
    if (!workspace.result.ok)
        return {};
    return QByteArrayView(workspace.file).sliced(PixelBlockOffset, PixelBlockSize);
}

OpenedFile openedFile(const Workspace &workspace)
{
    return ImageFileRewrite::openedFile(workspace.result.image.file, workspace.result.image.fileChangeTime,
                                        workspace.file.size(), workspace.file);
}

SitReadResult readFile(const QString &path, const RowProgress &progress)
{
    Workspace workspace;
    // The local workspace ends here, so its result is moved out rather than copied along with its
    // temperatures.
    return std::move(readFile(path, workspace, progress));
}

} // namespace SitFileReader
