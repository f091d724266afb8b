/*
 * Builds sound test data: a camera note, a WAV file and a tone to fill them. toneSamples gives
 * 10-bit values that buildNote packs through sampleWord behind a 42-byte big-endian head. waveFile
 * stands apart: it takes samples already scaled to 16 bits and writes a standard little-endian
 * RIFF header before them.
 */
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundNoteWriter {

constexpr int HeaderSize = 42;

std::uint16_t sampleWord(int value)
{
    // Only the low ten bits survive, moved into bits 6..15: 1023 gives 0xFFC0 and 512 gives
    // 0x8000, while 1024 wraps to 0.
    return std::uint16_t((value & 0x3FF) << 6);
}

QByteArray buildNote(const SoundNoteSpec &layout)
{
    QByteArray note(HeaderSize, '\0');
    // At most three signature bytes are copied; a shorter signature leaves the rest of the head
    // zero.
    note.replace(0, std::min<qsizetype>(3, layout.signature.size()), layout.signature.left(3));
    // The rate sits big-endian at byte 8, and the count fills the head's last four bytes, 38..41.
    qToBigEndian<quint32>(layout.rate, note.data() + 8);
    // A set declaredCount is written in place of the real sample count, so the head can disagree
    // with the data that follows.
    qToBigEndian<quint32>(layout.declaredCount.value_or(std::uint32_t(layout.samples.size())), note.data() + 38);
    for (const int value : layout.samples) {
        char word[2];
        qToBigEndian<quint16>(sampleWord(value), word);
        note.append(word, 2);
    }
    return note;
}

QByteArray waveFile(std::uint32_t rate, const std::vector<std::int16_t> &samples)
{
    // Two bytes per sample; 8000 samples give 16000 data bytes and a RIFF size of 16036, since 36
    // header bytes follow the size field.
    const auto dataSize = quint32(samples.size() * 2);
    QByteArray wave(44, '\0');
    wave.replace(0, 4, "RIFF");
    qToLittleEndian<quint32>(dataSize + 36, wave.data() + 4);
    wave.replace(8, 8, "WAVEfmt ");
    qToLittleEndian<quint32>(16, wave.data() + 16);
    qToLittleEndian<quint16>(1, wave.data() + 20);
    qToLittleEndian<quint16>(1, wave.data() + 22);
    qToLittleEndian<quint32>(rate, wave.data() + 24);
    // Byte rate is rate × one channel × two bytes, and block align is two.
    qToLittleEndian<quint32>(rate * 2, wave.data() + 28);
    qToLittleEndian<quint16>(2, wave.data() + 32);
    qToLittleEndian<quint16>(16, wave.data() + 34);
    wave.replace(36, 4, "data");
    qToLittleEndian<quint32>(dataSize, wave.data() + 40);
    for (const std::int16_t sample : samples) {
        char bytes[2];
        qToLittleEndian<qint16>(sample, bytes);
        wave.append(bytes, 2);
    }
    return wave;
}

std::vector<int> toneSamples(int count)
{
    std::vector<int> samples;
    samples.reserve(std::size_t(count));
    // A sine of period 20 samples around 511.5 with amplitude 400, so values stay near 112..912,
    // well inside the 10-bit range.
    for (int i = 0; i < count; ++i)
        samples.push_back(int(std::lround(511.5 + 400 * std::sin(2 * std::numbers::pi * i / 20.0))));
    return samples;
}

} // namespace SoundNoteWriter
