#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

// A camera sound note as the cameras record it: the 42-byte "/IF" head with big-endian
// rate and count, then one 16-bit word per sample carrying a 10-bit value in its top bits.
struct SoundNoteSpec
{
    std::uint32_t rate = 8000;
    std::vector<int> samples; // 10-bit values, 0..1023
    std::optional<std::uint32_t> declaredCount; // the count field when it must lie
    QByteArray signature = "/IF";
};

namespace SoundNoteWriter {

// The sample word of a 10-bit value: its top eight bits, then its low two bits in the top
// of the second byte.
std::uint16_t sampleWord(int value);

QByteArray buildNote(const SoundNoteSpec &layout);

// A plain 16-bit mono PCM WAV file, as the viewer's sound embedding appends to images.
QByteArray waveFile(std::uint32_t rate, const std::vector<std::int16_t> &samples);

// A short rising and falling tone of the given length, for sample files.
std::vector<int> toneSamples(int count);

} // namespace SoundNoteWriter
