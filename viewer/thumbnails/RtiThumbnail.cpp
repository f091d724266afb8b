#include "viewer/thumbnails/RtiThumbnail.h"

#include "imaging/imagefiles/RtiFileReader.h"
#include "imaging/imagefiles/RtiFrameLoader.h"
#include "viewer/thumbnails/ThumbnailPicture.h"

#include "common/DateTimeText.h"
#include "common/NumberFormat.h"

namespace RtiThumbnail {
namespace {

// The trailer's recording time, or the version-3.0 frame's stamp, in the thumbnail's forms.
void setRecordingTime(Thumbnail &thumbnail, const RtiRecording &recording, const RtiFrameLoad &frame)
{
    if (recording.kind == RtiRecording::Kind::Trailer) {
        if (const std::optional<QDateTime> at = recording.trailer.recordedDateTime()) {
            thumbnail.date = FormatDate(at->date(), u"mm/dd/yy");
            thumbnail.time = FormatTime(at->time(), u"hh:nn:ss AM/PM");
        }
        return;
    }
    thumbnail.date = frame.date.value_or(QString());
    thumbnail.time = frame.time.value_or(QString());
}

} // namespace

Thumbnail read(const QString &path)
{
    Thumbnail thumbnail;
    // The view's own reading: a recording it would refuse shows no picture. Only the frames'
    // heads are read, and frame 1 whole.
    const RtiReadResult read = RtiFileReader::readFile(path);
    if (!read.ok)
        return thumbnail;
    const RtiRecording &recording = read.recording;
    if (recording.width > WidestShown && recording.height > HighestShown)
        return thumbnail;
    const RtiFrameLoad frame = RtiFrameLoader::loadStoredFrame(path, recording, 1);
    if (frame.ok)
        thumbnail.picture = ThumbnailPicture::fromRows(frame.rendered.rows, frame.rendered.width, frame.rendered.height);
    setRecordingTime(thumbnail, recording, frame);
    thumbnail.emissivity = FormatNumber(recording.emissivity, 2);
    thumbnail.comment = recording.comment;
    thumbnail.memo = QString();
    return thumbnail;
}

} // namespace RtiThumbnail
