// The SIT reader with what the open road takes from its header: the attachments' places,
// the stored visible-light picture and the stored sound. The thumbnail's indices, made
// straight from the counts under whatever calibration and range the header holds, must be
// the view's indices of the temperatures read.

#include "fuzz/FuzzInput.h"

#include "imaging/display/DisplayMapping.h"
#include "imaging/imagefiles/SitAttachments.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitIndices.h"
#include "imaging/imagefiles/SoundNoteConversion.h"
#include "imaging/imagefiles/VisibleLightPicture.h"

#include <cstdlib>
#include <vector>

namespace {

void expectViewIndices(const QByteArray &file, const SitImageData &image)
{
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(image.viewLow, image.viewHigh);
    std::vector<unsigned char> indices(image.temps.size());
    SitIndices::map(reinterpret_cast<const unsigned char *>(file.constData()) + SitFileReader::PixelBlockOffset,
                    indices.size(), image.level, image.sens, scale, indices.data());
    for (std::size_t k = 0; k < indices.size(); ++k) {
        if (indices[k] != DisplayMapping::PaletteIndex(scale, image.temps[k]))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = FuzzInput::bytes(data, size);
    const SitReadResult read = SitFileReader::readBytes(file, QStringLiteral("FUZZ.SIT"));
    if (!read.ok)
        return 0;
    const SitImageData &image = read.image;
    expectViewIndices(file, image);
    const qint64 visible = SitAttachments::visiblePosition(image.formatVersion, image.attachmentCode, file);
    VisibleLightPicture::storedJpeg(file, visible);
    SitAttachments::hasSoundNote(image.formatVersion, 0, image.attachmentCode, file.size());
    SoundNoteConversion::storedWave(file, SitAttachments::AreaOffset + 1);
    SoundNoteConversion::toWave(QByteArrayView(file).sliced(qMin<qint64>(file.size(), SitAttachments::AreaOffset)),
                                SoundNoteConversion::isOldCamera(image.formatVersion));
    return 0;
}
