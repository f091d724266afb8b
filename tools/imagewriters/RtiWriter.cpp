#include "tools/imagewriters/RtiWriter.h"

#include "tools/imagewriters/FileOutput.h"

namespace RtiWriter {

QByteArray buildTrailerKind(const RtiTrailerRecordingSpec &spec)
{
    QByteArray bytes;
    for (std::size_t i = 0; i < spec.frames.size(); ++i) {
        if (spec.version == 2.1f)
            AppendFixedText(bytes, i < spec.stamps.size() ? spec.stamps[i] : QByteArray(), 22);
        bytes.append(spec.frames[i] ? FrameRecordWriter::build(*spec.frames[i]) : FrameRecordWriter::buildEmpty());
    }
    AppendSingle(bytes, spec.version);
    AppendDouble(bytes, spec.recordedAt);
    AppendLittleEndian16(bytes, 0);
    AppendLittleEndian16(bytes, quint16(spec.frameCount.value_or(int(spec.frames.size()))));
    AppendLittleEndian16(bytes, quint16(spec.width));
    AppendLittleEndian16(bytes, quint16(spec.height));
    AppendSingle(bytes, spec.camRangeLow);
    AppendSingle(bytes, spec.camRangeHigh);
    AppendSingle(bytes, spec.viewLow);
    AppendSingle(bytes, spec.viewHigh);
    AppendSingle(bytes, spec.emissivity);
    QByteArray comment = spec.commentArea.left(760);
    comment.append(760 - comment.size(), ' ');
    bytes.append(comment);
    AppendFixedText(bytes, spec.trailerTail, 10);
    return bytes;
}

QByteArray buildVersion3(const RtiVersion3RecordingSpec &spec)
{
    QByteArray bytes;
    AppendSingle(bytes, 3.0f);
    bytes.append(10, '\0');
    AppendLittleEndian16(bytes, quint16(spec.frameCount.value_or(int(spec.frames.size()))));
    AppendLittleEndian16(bytes, quint16(spec.depth));
    AppendLittleEndian16(bytes, quint16(spec.width));
    AppendLittleEndian16(bytes, quint16(spec.height));
    AppendSingle(bytes, spec.emissivity);
    bytes.append(4, '\0');
    AppendFixedText(bytes, "version 3.0 recording", 768);
    bytes.append(2, '\0');
    for (const RtiVersion3Frame &frame : spec.frames) {
        AppendFixedText(bytes, frame.stamp, 22);
        AppendSingle(bytes, frame.camRangeLowK);
        AppendSingle(bytes, frame.camRangeHighK);
        AppendSingle(bytes, frame.storedLowK);
        AppendSingle(bytes, frame.storedHighK);
        bytes.append(FrameRecordWriter::build(frame.values));
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteWholeFile(path, bytes, error);
}

} // namespace RtiWriter
