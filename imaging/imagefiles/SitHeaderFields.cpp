/*
 * Reads each named field of a copied SIT header at its fixed offset. Calibration and display
 * values come from ReadFixed16_16 narrowed to float, and emissivity from a big-endian signed
 * 16-bit word. Text fields are returned as raw bytes or as decoded fixed text. The format version
 * comes either from the attachment code or from the digits in the id bytes.
 */
#include "imaging/imagefiles/SitHeaderFields.h"

#include "common/BigEndian.h"
#include "common/FileNumber.h"
#include "common/FixedPoint.h"
#include "common/Windows1252.h"

namespace SitHeaderFields {
namespace {

const std::uint8_t *at(const SitHeader &header, int offset)
{
    return header.bytes.data() + offset;
}

QByteArray field(const SitHeader &header, int offset, int length)
{
    return QByteArray(reinterpret_cast<const char *>(at(header, offset)), length);
}

float fixedField(const SitHeader &header, int offset)
{
    return float(ReadFixed16_16(at(header, offset)));
}

} // namespace

float lowerLimit(const SitHeader &header) { return fixedField(header, SitHeader::LowerLimitOffset); }
float upperLimit(const SitHeader &header) { return fixedField(header, SitHeader::UpperLimitOffset); }
float level(const SitHeader &header) { return fixedField(header, SitHeader::LevelOffset); }
float sens(const SitHeader &header) { return fixedField(header, SitHeader::SensOffset); }
float dispLevel(const SitHeader &header) { return fixedField(header, SitHeader::DispLevelOffset); }
float dispSpan(const SitHeader &header) { return fixedField(header, SitHeader::DispSpanOffset); }
int emis100(const SitHeader &header) { return ReadBigEndianSigned16(at(header, SitHeader::Emis100Offset)); }

QByteArray dateText(const SitHeader &header) { return field(header, SitHeader::DateOffset, SitHeader::DateLength); }
QByteArray timeText(const SitHeader &header) { return field(header, SitHeader::TimeOffset, SitHeader::TimeLength); }
QByteArray soundPos(const SitHeader &header) { return field(header, SitHeader::SoundPosOffset, SitHeader::SoundPosLength); }
QByteArray soundKind(const SitHeader &header) { return field(header, SitHeader::SoundKindOffset, SitHeader::SoundKindLength); }
// A single unsigned byte, so the code lies in 0 to 255.
int attachmentCode(const SitHeader &header) { return header.bytes[SitHeader::AttachmentCodeOffset]; }

QString comment(const SitHeader &header)
{
    return DecodeFixedText(field(header, SitHeader::CommentOffset, SitHeader::CommentLength));
}

QString memo(const SitHeader &header)
{
    return DecodeFixedText(field(header, SitHeader::MemoOffset, SitHeader::MemoLength));
}

float formatVersion(const SitHeader &header)
{
    const int code = attachmentCode(header);
    // Codes 1 to 3 make the version 4.0 whatever the id bytes say.
    if (code >= 1 && code <= 3)
        return 4.0f;
    QByteArray digits;
    // Only digits and points are kept: id bytes "x3.1 " give "3.1".
    for (char c : field(header, SitHeader::VersionOffset, SitHeader::VersionLength)) {
        if ((c >= '0' && c <= '9') || c == '.')
            digits.append(c);
    }
    // Narrowed to float, so a parsed 3.1 equals the 3.1f that SitAttachments::hasSoundNote
    // compares against.
    return float(ParseFileNumber(QString::fromLatin1(digits)));
}

} // namespace SitHeaderFields
