#include "platform/JpegEncoder.h"

#include "common/PlatformMessage.h"
#include "platform/BackgroundWork.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace JpegEncoder {
namespace {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit pixels are read as blue, green, red, unused bytes");

// The library's fatal errors come back here instead of ending the program.
struct ErrorTrap
{
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

void leaveOnError(j_common_ptr info)
{
    auto *trap = reinterpret_cast<ErrorTrap *>(info->err);
    trap->manager.format_message(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Compressed bytes go straight into a QByteArray, which grows by doubling.
struct Destination
{
    jpeg_destination_mgr manager{};
    QByteArray *bytes = nullptr;
};

Destination &destinationOf(j_compress_ptr info)
{
    return *reinterpret_cast<Destination *>(info->dest);
}

void pointAt(Destination &destination, qsizetype used)
{
    destination.manager.next_output_byte = reinterpret_cast<JOCTET *>(destination.bytes->data()) + used;
    destination.manager.free_in_buffer = std::size_t(destination.bytes->size() - used);
}

void startDestination(j_compress_ptr info)
{
    pointAt(destinationOf(info), 0);
}

boolean growDestination(j_compress_ptr info)
{
    Destination &destination = destinationOf(info);
    // The library calls this only when the whole buffer is full.
    const qsizetype used = destination.bytes->size();
    destination.bytes->resize(used * 2);
    pointAt(destination, used);
    return TRUE;
}

void finishDestination(j_compress_ptr info)
{
    Destination &destination = destinationOf(info);
    destination.bytes->resize(destination.bytes->size() - qsizetype(destination.manager.free_in_buffer));
}

// The resolution in whole dots per inch or per centimetre, whichever the picture's
// dots per metre come nearer to.
void setDensity(jpeg_compress_struct &info, const QImage &picture)
{
    const double perInchX = picture.dotsPerMeterX() * 2.54 / 100.0;
    const double perInchY = picture.dotsPerMeterY() * 2.54 / 100.0;
    const double perCmX = picture.dotsPerMeterX() / 100.0;
    const double perCmY = picture.dotsPerMeterY() / 100.0;
    const double inchError = std::abs(perInchX - qRound(perInchX)) + std::abs(perInchY - qRound(perInchY));
    const double cmError = (std::abs(perCmX - qRound(perCmX)) + std::abs(perCmY - qRound(perCmY))) * 2.54;
    if (inchError < cmError) {
        info.density_unit = 1;
        info.X_density = UINT16(qRound(perInchX));
        info.Y_density = UINT16(qRound(perInchY));
    } else {
        info.density_unit = 2;
        info.X_density = UINT16((picture.dotsPerMeterX() + 50) / 100);
        info.Y_density = UINT16((picture.dotsPerMeterY() + 50) / 100);
    }
}

// Rows compressed between two chances for a waiting thread to run, in background work.
constexpr JDIMENSION RowsAStep = 32;

// Holds no object that needs destroying, so that a jump back from the library skips nothing.
bool compress(jpeg_compress_struct &info, ErrorTrap &trap, const QImage &picture, int quality)
{
    if (setjmp(trap.jump))
        return false;
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    setDensity(info, picture);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
        if (info.next_scanline % RowsAStep == 0)
            BackgroundWork::giveWay();
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool takes(const QImage &picture)
{
    return !picture.isNull() && picture.format() == QImage::Format_RGB32;
}

std::optional<QByteArray> encode(const QImage &picture, int quality, QString *error)
{
    if (!takes(picture)) {
        if (error)
            *error = PlatformText(PlatformMessage::CannotEncodePicture, {PlatformText(PlatformMessage::NotTrueColour)});
        return std::nullopt;
    }
    QByteArray bytes;
    // Room for a typical file at once, within reason for the largest pictures; growing doubles it.
    constexpr qsizetype SmallestStart = 16 * 1024, LargestStart = 4 * 1024 * 1024;
    bytes.resize(std::clamp<qsizetype>(qsizetype(picture.width()) * picture.height() / 2, SmallestStart, LargestStart));
    Destination destination;
    destination.bytes = &bytes;
    destination.manager.init_destination = startDestination;
    destination.manager.empty_output_buffer = growDestination;
    destination.manager.term_destination = finishDestination;

    ErrorTrap trap;
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = leaveOnError;
    jpeg_create_compress(&info);
    info.dest = &destination.manager;
    const bool done = compress(info, trap, picture, quality);
    jpeg_destroy_compress(&info);
    if (!done) {
        if (error)
            *error = PlatformText(PlatformMessage::CannotEncodePicture, {QString::fromLocal8Bit(trap.message)});
        return std::nullopt;
    }
    return bytes;
}

} // namespace JpegEncoder
