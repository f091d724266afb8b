/*
 * Reads fields out of a SIT file header's raw bytes at fixed offsets given by SitHeader constants.
 * Numbers are big-endian: 16-bit signed words, and 32-bit fixed-point values whose high word is
 * the signed whole part and whose low word is the fraction in 65536ths. Most text fields come back
 * as raw bytes; the comment and memo have every NUL dropped and are decoded as Windows-1252. The
 * format version comes from the attachment code, or else from the digits of the version text.
 */
#include "viewer/imagefiles/SitHeaderFields.h"

#include <QStringDecoder>

namespace SitHeaderFields {
namespace {

// Until the shared camera-number helpers land.
int interimBigEndian16(const std::uint8_t *p)
{
    // Two bytes, high byte first, read as a signed word: FF FF gives 65535, which wraps to -1.
    const int v = p[0] * 256 + p[1];
    return v > 32767 ? v - 65536 : v;
}

float interimFixed(const std::uint8_t *p)
{
    const int i = interimBigEndian16(p);
    const double f = (p[2] * 256 + p[3]) / 65536.0;
    // The fraction moves away from zero on either side. For bytes FF FE 80 00, i is -2 and f is
    // 0.5, so the result is -2.5 rather than -1.5.
    return float(i >= 0 ? i + f : i - f);
}

double interimFileNumber(const QByteArray &text)
{
    bool ok = false;
    QByteArray digits;
    for (char c : text) {
        // Blanks before the number are skipped, and a sign counts only as the first kept
        // character. Any other character stops the scan, so "12ab" keeps "12".
        if ((c >= '0' && c <= '9') || c == '.' || (digits.isEmpty() && (c == '-' || c == '+')))
            digits.append(c);
        else if (!digits.isEmpty() || (c != ' ' && c != '\t'))
            break;
    }
    // Characters are cut from the end until what is left parses. If nothing parses, the result is
    // 0.
    while (!digits.isEmpty()) {
        const double v = digits.toDouble(&ok);
        if (ok)
            return v;
        digits.chop(1);
    }
    return 0;
}

QString interimWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    // When no Windows-1252 decoder is available, the bytes are read as Latin-1.
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

const std::uint8_t *at(const SitHeader &header, int offset)
{
    // The offset counts from the first header byte.
    return header.bytes.data() + offset;
}

QByteArray field(const SitHeader &header, int offset, int length)
{
    return QByteArray(reinterpret_cast<const char *>(at(header, offset)), length);
}

QString textWithoutNuls(const SitHeader &header, int offset, int length)
{
    QByteArray bytes = field(header, offset, length);
    // NULs are removed wherever they stand, not only at the end.
    bytes.replace('\0', QByteArray());
    return interimWindows1252(bytes);
}

} // namespace

float lowerLimit(const SitHeader &header) { return interimFixed(at(header, SitHeader::LowerLimitOffset)); }
float upperLimit(const SitHeader &header) { return interimFixed(at(header, SitHeader::UpperLimitOffset)); }
float level(const SitHeader &header) { return interimFixed(at(header, SitHeader::LevelOffset)); }
float sens(const SitHeader &header) { return interimFixed(at(header, SitHeader::SensOffset)); }
float dispLevel(const SitHeader &header) { return interimFixed(at(header, SitHeader::DispLevelOffset)); }
float dispSpan(const SitHeader &header) { return interimFixed(at(header, SitHeader::DispSpanOffset)); }
int emis100(const SitHeader &header) { return interimBigEndian16(at(header, SitHeader::Emis100Offset)); }

QByteArray dateText(const SitHeader &header) { return field(header, SitHeader::DateOffset, SitHeader::DateLength); }
QByteArray timeText(const SitHeader &header) { return field(header, SitHeader::TimeOffset, SitHeader::TimeLength); }
QByteArray soundPos(const SitHeader &header) { return field(header, SitHeader::SoundPosOffset, SitHeader::SoundPosLength); }
QByteArray soundKind(const SitHeader &header) { return field(header, SitHeader::SoundKindOffset, SitHeader::SoundKindLength); }
int attachmentCode(const SitHeader &header) { return header.bytes[SitHeader::AttachmentCodeOffset]; }

QString comment(const SitHeader &header)
{
    return textWithoutNuls(header, SitHeader::CommentOffset, SitHeader::CommentLength);
}

QString memo(const SitHeader &header)
{
    return textWithoutNuls(header, SitHeader::MemoOffset, SitHeader::MemoLength);
}

float formatVersion(const SitHeader &header)
{
    const int code = attachmentCode(header);
    // Attachment codes 1 to 3 mean version 4, whatever the version text says.
    if (code >= 1 && code <= 3)
        return 4.0f;
    QByteArray digits;
    for (char c : field(header, SitHeader::VersionOffset, SitHeader::VersionLength)) {
        // Only digits and dots are kept, so "V 3.1" becomes "3.1" and gives 3.1.
        if ((c >= '0' && c <= '9') || c == '.')
            digits.append(c);
    }
    return float(interimFileNumber(digits));
}

} // namespace SitHeaderFields
