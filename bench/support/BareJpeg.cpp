/*
 * Re-encodes a finished picture with libjpeg-turbo so that it does the same work as a given JPEG.
 * referenceFor turns a QImage into rows of 8-bit red, green and blue, 3 bytes a pixel, laid end to
 * end, and reads the chroma sampling from the frame header of a JPEG, either one passed in or one
 * PictureFile::encode makes. encode(Reference) then hands those rows, one at a time, to the
 * general encode, which returns the size of the file it made.
 */
#include "bench/support/BareJpeg.h"

#include "platform/PictureFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace BareJpeg {

Sampling samplingOf(std::string_view jpeg)
{
    Sampling sampling;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
    // The bound keeps the furthest byte read, i + 17 (the third component's sampling byte), inside
    // the data; only the first FF C0 marker is used.
    for (std::size_t i = 0; i + 18 < jpeg.size(); ++i) {
        if (byte(i) != 0xFF || byte(i + 1) != 0xC0)
            continue;
        // FF C0, length (2), precision (1), height (2), width (2), components (1), then per
        // component: id, sampling byte, table.
        for (std::size_t c = 0; c < 3 && byte(i + 9) == 3; ++c) {
            // The high half is horizontal and the low half vertical: 0x22 gives 2 × 2.
            const unsigned char factors = byte(i + 11 + 3 * c);
            sampling.horizontal[c] = factors >> 4;
            sampling.vertical[c] = factors & 0x0F;
        }
        break;
    }
    return sampling;
}

unsigned long encode(int width, int height, int quality, const Sampling &sampling, const RowSource &row)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Room for the file at once (half a byte a pixel is more than a JPEG of these pictures
    // takes), so that the library never has to move what it has written.
    unsigned long size = std::max(16384ul, static_cast<unsigned long>(width) * static_cast<unsigned long>(height) / 2);
    auto *const given = static_cast<unsigned char *>(std::malloc(size));
    unsigned char *output = given;
    // The library writes into given and, at the end, sets size to the file's length; if the file
    // outgrows the buffer, output points to a buffer of the library's own.
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The sampling loop must come after jpeg_set_defaults, which would otherwise overwrite the
    // factors.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    for (int c = 0; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = sampling.horizontal[c];
        info.comp_info[c].v_samp_factor = sampling.vertical[c];
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines takes non-const rows, but it only reads them.
        auto *rowBytes = const_cast<JSAMPLE *>(row(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &rowBytes, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::free(output);
    if (output != given) // the library moved the file into memory of its own
        std::free(given);
    return size;
}

Reference referenceFor(const QImage &picture, std::string_view jpeg)
{
    // Scan lines may be padded, so only 3 × width bytes of each are copied, which keeps
    // RgbPicture::row's arithmetic right.
    const QImage rows = picture.convertToFormat(QImage::Format_RGB888);
    Reference reference;
    RgbPicture &finished = reference.picture;
    finished.width = rows.width();
    finished.height = rows.height();
    for (int y = 0; y < rows.height(); ++y)
        finished.rgb.insert(finished.rgb.end(), rows.constScanLine(y), rows.constScanLine(y) + 3 * rows.width());
    reference.sampling = samplingOf(jpeg);
    return reference;
}

Reference referenceFor(const QImage &picture, int quality)
{
    // If the encode fails, the bytes are empty, no header is found, and the sampling stays 1 × 1.
    const QByteArray jpeg = PictureFile::encode(picture, PictureFile::JpegCode, quality, nullptr).value_or(QByteArray());
    return referenceFor(picture, std::string_view(jpeg.constData(), std::size_t(jpeg.size())));
}

unsigned long encode(const Reference &reference, int quality)
{
    const RgbPicture &picture = reference.picture;
    return encode(picture.width, picture.height, quality, reference.sampling,
                  [&picture](int y) { return picture.row(y); });
}

} // namespace BareJpeg
