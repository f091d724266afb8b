/*
 * Serialises the two RTI recording layouts from their specs into byte arrays, using
 * FrameRecordWriter for each frame's record; writeFile then stores the result whole. Header
 * dimensions come from the spec, not from the frames. The frame count comes from frameCount when
 * it is set, so a spec can declare counts or sizes that its records do not match.
 */
#include "tools/imagewriters/RtiWriter.h"

#include "platform/WholeFileWriter.h"
#include "tools/imagewriters/FileOutput.h"

namespace RtiWriter {

QByteArray buildTrailerKind(const RtiTrailerRecordingSpec &layout)
{
    QByteArray bytes;
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        // Stamps are written only when version equals 2.1f exactly. A frame without a stamp gets
        // 22 NUL bytes.
        if (layout.version == 2.1f)
            AppendFixedText(bytes, i < layout.stamps.size() ? layout.stamps[i] : QByteArray(), 22);
        bytes.append(layout.frames[i] ? FrameRecordWriter::build(*layout.frames[i]) : FrameRecordWriter::buildEmpty());
    }
    // The trailer is 4 + 8 + 2 + 2 + 2 + 2 + 5 × 4 + 760 + 10 = 810 bytes, with trailerTail at
    // bytes 800 to 809.
    AppendSingle(bytes, layout.version);
    AppendDouble(bytes, layout.recordedAt);
    AppendLittleEndian16(bytes, 0);
    AppendLittleEndian16(bytes, quint16(layout.frameCount.value_or(int(layout.frames.size()))));
    AppendLittleEndian16(bytes, quint16(layout.width));
    AppendLittleEndian16(bytes, quint16(layout.height));
    AppendSingle(bytes, layout.camRangeLow);
    AppendSingle(bytes, layout.camRangeHigh);
    AppendSingle(bytes, layout.viewLow);
    AppendSingle(bytes, layout.viewHigh);
    AppendSingle(bytes, layout.emissivity);
    // A longer comment is cut at 760 bytes.
    QByteArray comment = layout.commentArea.left(760);
    comment.append(760 - comment.size(), ' ');
    bytes.append(comment);
    AppendFixedText(bytes, layout.trailerTail, 10);
    return bytes;
}

QByteArray buildVersion3(const RtiVersion3RecordingSpec &layout)
{
    QByteArray bytes;
    AppendSingle(bytes, 3.0f);
    // The header adds up to 4 + 10 + 4 × 2 + 4 + 4 + 768 + 2 = 800 bytes.
    bytes.append(10, '\0');
    AppendLittleEndian16(bytes, quint16(layout.frameCount.value_or(int(layout.frames.size()))));
    AppendLittleEndian16(bytes, quint16(layout.depth));
    AppendLittleEndian16(bytes, quint16(layout.width));
    AppendLittleEndian16(bytes, quint16(layout.height));
    AppendSingle(bytes, layout.emissivity);
    bytes.append(4, '\0');
    AppendFixedText(bytes, "version 3.0 recording", 768);
    bytes.append(2, '\0');
    for (const RtiVersion3Frame &frame : layout.frames) {
        // Each frame entry is 22 stamp bytes plus four floats, 38 bytes in all, before its record.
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
    return WholeFileWriter::writeWhole(path, bytes, error);
}

} // namespace RtiWriter
