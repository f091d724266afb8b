/*
 * Tests SoundNoteConversion, which turns a sound note record into a WAV with a 44-byte header,
 * picks the note's playback rate from a version read out of an image id, and finds a WAV stored
 * inside a file. Records come from SoundNoteWriter or are built by hand. The WAV is checked
 * through little-endian fields: RIFF size at byte 4, rate at 24, byte rate at 28, data size at 40,
 * and 16-bit samples from byte 44.
 */
#include "imaging/imagefiles/SoundNoteConversion.h"

#include "tools/soundwriter/SoundNoteWriter.h"

#include "platform/testing/ScopedRegionalSettings.h"

#include "SoundFixtures.h"

#include <gtest/gtest.h>

using SoundFixtures::bytes;
using SoundFixtures::le32;
using SoundFixtures::sampleAt;

namespace {

// Builds a 1024-byte zeroed header with only the id at its start, which is enough for both version
// readers.
QByteArray headerWithId(const QByteArray &id)
{
    QByteArray header(1024, '\0');
    header.replace(0, id.size(), id);
    return header;
}

} // namespace

TEST(SoundNoteConversionTest, TheWorkedExampleGivesA48ByteFileAtTheNotesRate)
{
    // rate 00 00 1F 40, count 00 00 00 02, samples FF C0 and 00 00
    QByteArray record = bytes({'/', 'I', 'F'}) + QByteArray(39, '\0');
    // The record's 42 fixed bytes begin with /IF. Bytes 8 to 11 hold the rate big-endian (0x1F40 =
    // 8000), and bytes 38 to 41 hold the sample count (2).
    record[10] = char(0x1F);
    record[11] = char(0x40);
    record[41] = 2;
    record += bytes({0xFF, 0xC0, 0x00, 0x00});

    const auto wave = SoundNoteConversion::toWave(record, false);
    ASSERT_TRUE(wave);
    // The WAV is 44 header bytes plus two 16-bit samples. The byte rate is twice the rate because
    // each sample takes two bytes.
    ASSERT_EQ(wave->size(), 48);
    EXPECT_EQ(le32(*wave, 24), 8000u);
    EXPECT_EQ(le32(*wave, 28), 16000u);
    EXPECT_EQ(sampleAt(*wave, 0), 32736); // 1023 × 32
    EXPECT_EQ(sampleAt(*wave, 1), 0);
}

TEST(SoundNoteConversionTest, SamplesAreTimes32WithoutAnOffset)
{
    SoundNoteSpec layout;
    layout.samples = {513, 0, 1, 512};
    QByteArray record = SoundNoteWriter::buildNote(layout);
    // Each sample is the top ten bits of a big-endian word, multiplied by 32. Setting the low six
    // bits of the second word leaves its value 0, 513 gives 16416, and 512 gives 16384.
    record[45] = char(0x3F); // low six bits of the second word's second byte: ignored
    const auto wave = SoundNoteConversion::toWave(record, false);
    ASSERT_TRUE(wave);
    EXPECT_EQ(sampleAt(*wave, 0), 16416);
    EXPECT_EQ(sampleAt(*wave, 1), 0);
    EXPECT_EQ(sampleAt(*wave, 2), 32);
    EXPECT_EQ(sampleAt(*wave, 3), 16384);
}

TEST(SoundNoteConversionTest, OldCamerasPlayAt2850WhateverTheNoteSays)
{
    SoundNoteSpec layout;
    layout.rate = 11025;
    layout.samples = {1};
    const QByteArray record = SoundNoteWriter::buildNote(layout);
    // With the old-camera flag set, the rate becomes 2850 (byte rate 5700) whatever the record
    // holds. Without the flag, the record's 11025 stays.
    EXPECT_EQ(le32(*SoundNoteConversion::toWave(record, true), 24), 2850u);
    EXPECT_EQ(le32(*SoundNoteConversion::toWave(record, true), 28), 5700u);
    EXPECT_EQ(le32(*SoundNoteConversion::toWave(record, false), 24), 11025u);
}

TEST(SoundNoteConversionTest, VersionTestsOfTheIdDecideTheRate)
{
    struct Case
    {
        QByteArray id;
        bool oldBySeparateNoteTest; // characters 6 to 8
        bool oldByEmbeddedNoteTest; // digits and points of characters 5 to 10
    };
    const Case cases[] = {
        {"PYRL 3.0XX", true, true},
        {"PYRL 3.1XX", false, false},
        {"PYRL 3.1I ", false, false},
        {"PYRL 4.00 ", false, false},
        {"PYRL 2.99 ", true, true},
        {"PYRL A3.1 ", true, false}, // the letter hides the version from characters 6 to 8
        {"PYRL      ", true, true},
    };
    // Both readers take a version from the same header. An id whose characters cannot be read as a
    // number yields a version below 3.1, so it counts as old, as the blank case and the letter
    // case show.
    for (const Case &c : cases) {
        const QByteArray header = headerWithId(c.id);
        EXPECT_EQ(SoundNoteConversion::isOldCamera(SoundNoteConversion::idVersionOfSeparateNote(header)),
                  c.oldBySeparateNoteTest)
            << c.id.constData();
        EXPECT_EQ(SoundNoteConversion::isOldCamera(SoundNoteConversion::idVersionOfEmbeddedNote(header)),
                  c.oldByEmbeddedNoteTest)
            << c.id.constData();
    }
    // 3.1 in single precision is not below 3.1.
    EXPECT_FALSE(SoundNoteConversion::isOldCamera(3.1f));
    EXPECT_TRUE(SoundNoteConversion::isOldCamera(3.0999f));
    // An id shorter than the characters read still yields a version below 3.1 rather than failing.
    EXPECT_TRUE(SoundNoteConversion::idVersionOfSeparateNote(QByteArray("PYR")) < 3.1);
}

TEST(SoundNoteConversionTest, VersionsStoredInFilesIgnoreTheRegionalDecimalSeparator)
{
    // Under a locale whose decimal separator is a comma, 3.1I must still read as 3.1, so parsing
    // does not follow the regional settings.
    ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
    const QByteArray header = headerWithId("PYRL 3.1I ");
    EXPECT_DOUBLE_EQ(SoundNoteConversion::idVersionOfSeparateNote(header), 3.1);
    EXPECT_FLOAT_EQ(SoundNoteConversion::idVersionOfEmbeddedNote(header), 3.1f);
}

TEST(SoundNoteConversionTest, ACountBeyondTheRecordIsCutToTheSamplesPresent)
{
    SoundNoteSpec layout;
    layout.samples = {10, 20, 30};
    // A declared count of 100000 with three samples present yields three samples. That gives 6
    // data bytes, a RIFF size of 50 − 8 = 42, and a third sample of 30 × 32 = 960.
    layout.declaredCount = 100000;
    const auto wave = SoundNoteConversion::toWave(SoundNoteWriter::buildNote(layout), false);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->size(), 44 + 6);
    EXPECT_EQ(le32(*wave, 4), 42u);
    EXPECT_EQ(le32(*wave, 40), 6u);
    EXPECT_EQ(sampleAt(*wave, 2), 960);
}

TEST(SoundNoteConversionTest, ACountOfZeroGivesTheHeaderAlone)
{
    SoundNoteSpec layout;
    layout.samples = {10, 20};
    // A count of zero keeps the record's samples out of the WAV. The result is the header alone,
    // with RIFF size 36 and data size 0.
    layout.declaredCount = 0;
    const auto wave = SoundNoteConversion::toWave(SoundNoteWriter::buildNote(layout), false);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->size(), 44);
    EXPECT_EQ(le32(*wave, 4), 36u);
    EXPECT_EQ(le32(*wave, 40), 0u);
}

TEST(SoundNoteConversionTest, ARecordWithoutTheSignatureIsRejected)
{
    SoundNoteSpec layout;
    layout.signature = "XIF";
    layout.samples = {1, 2};
    EXPECT_FALSE(SoundNoteConversion::toWave(SoundNoteWriter::buildNote(layout), false));
    // An empty record has no signature either, so it gives no WAV.
    EXPECT_FALSE(SoundNoteConversion::toWave(QByteArray(), false));
}

TEST(SoundNoteConversionTest, AStoredWaveMustStartWithRiffInsideTheFile)
{
    const QByteArray wave = SoundNoteWriter::waveFile(8000, {1, 2, 3});
    const QByteArray file = QByteArray(100, 'x') + wave;
    struct Case
    {
        qint64 position;
        bool found;
    };
    // Positions count from 1. The WAV starts at byte index 100, so position 101 is found. Position
    // 100 points at an x and 102 points past the R. Zero, negative values, the last byte and
    // anything past the end are refused.
    const Case cases[] = {{101, true}, {100, false}, {102, false}, {0, false}, {-5, false},
                          {file.size(), false}, {file.size() + 1, false}};
    for (const Case &c : cases) {
        const auto stored = SoundNoteConversion::storedWave(file, c.position);
        EXPECT_EQ(stored.has_value(), c.found) << c.position;
        if (stored) {
            EXPECT_EQ(*stored, wave);
        }
    }
}
