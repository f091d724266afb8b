/*
 * Checks how a camera sound note is read: the head's signature, its rate and sample count, whether
 * a file holds no more than a note, and how two bytes become one sample. Each test builds its note
 * with SoundNoteWriter from a SoundNoteSpec and changes one field or trims the bytes. It then
 * checks what CameraSoundNote's static readers, or the parsed head's samplesPresent, make of the
 * result. A sound note is always built from the writer's defaults with one field changed, so each
 * test isolates a single rule.
 */
#include "imaging/imagefiles/CameraSoundNote.h"

#include "tools/soundwriter/SoundNoteWriter.h"

#include "SoundFixtures.h"

#include <gtest/gtest.h>

using SoundFixtures::bytes;

TEST(CameraSoundNoteTest, ReadsRateAndCountBigEndianFromAWholeHead)
{
    SoundNoteSpec layout;
    layout.rate = 8000;
    layout.samples = {1023, 0};
    // The writer lays out rate and count in the head. A result of 8000 and 2 shows both are read
    // back in the byte order the test name gives.
    const auto note = CameraSoundNote::readHeader(SoundNoteWriter::buildNote(layout));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->rate, 8000u);
    EXPECT_EQ(note->count, 2u);
}

TEST(CameraSoundNoteTest, OnlyAWholeHeadBeginningWithExactlySlashIFIsANote)
{
    SoundNoteSpec layout;
    const QByteArray good = SoundNoteWriter::buildNote(layout);
    EXPECT_TRUE(CameraSoundNote::readHeader(good));

    // The signature check is case sensitive: the lower-case mark is refused, and so is a different
    // three-letter mark.
    layout.signature = "/if";
    EXPECT_FALSE(CameraSoundNote::readHeader(SoundNoteWriter::buildNote(layout)));
    layout.signature = "RIF";
    EXPECT_FALSE(CameraSoundNote::readHeader(SoundNoteWriter::buildNote(layout)));
    // A 41-byte prefix of a good note, and an empty array, are both too short to hold a whole
    // head, so neither parses.
    EXPECT_FALSE(CameraSoundNote::readHeader(good.left(41)));
    EXPECT_FALSE(CameraSoundNote::readHeader(QByteArray()));
    // hasSignature looks only at the mark, so the first three bytes alone are enough for it,
    // though readHeader refuses them.
    EXPECT_TRUE(CameraSoundNote::hasSignature(good.left(3)));
}

// A whole file is a note as the camera writes them when it holds the head and no more bytes
// than its samples fill.
TEST(CameraSoundNoteTest, AWholeNoteHoldsNoMoreThanItsSamples)
{
    SoundNoteSpec layout;
    layout.samples = {1, 2, 3};
    const QByteArray note = SoundNoteWriter::buildNote(layout);
    // A declared count above the three written samples still makes a whole note, because a file
    // may stop short of its count but not run past it.
    layout.declaredCount = 5;
    const QByteArray promising = SoundNoteWriter::buildNote(layout);
    // Read as zero, this count leaves the three written samples as bytes past the end, so the file
    // is not whole.
    layout.declaredCount = 0x80000003; // does not fit the camera's word: no samples
    const QByteArray unreadableCount = SoundNoteWriter::buildNote(layout);
    const struct
    {
        const char *what;
        QByteArray file;
        bool whole;
    } cases[] = {
        {"as written", note, true},
        {"a count that promises more", promising, true},
        {"the head alone", note.left(CameraSoundNote::HeaderSize), true},
        {"a byte past its samples", note + 'x', false},
        {"samples behind a count that reads as 0", unreadableCount, false},
        {"a head cut short", note.left(CameraSoundNote::HeaderSize - 1), false},
        {"another mark", QByteArray(note).replace(0, 3, "RIF"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CameraSoundNote::isWholeNote(c.file), c.whole) << c.what;
}

TEST(CameraSoundNoteTest, AFieldThatDoesNotFitTheSignedCameraWordReadsAsZero)
{
    SoundNoteSpec layout;
    // Both fields have the top bit set. Read as the camera's signed word they would be negative,
    // so the reader gives 0 for each rather than a wrapped or negative value.
    layout.rate = 0x80001F40;
    layout.declaredCount = 0xFFFFFFFF;
    const auto note = CameraSoundNote::readHeader(SoundNoteWriter::buildNote(layout));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->rate, 0u);
    EXPECT_EQ(note->count, 0u);
}

TEST(CameraSoundNoteTest, SampleWordsCarryTenBitsAndDropTheLowSix)
{
    struct Case
    {
        int first, second, value;
    };
    // The value is the first byte shifted up two bits plus the top two bits of the second. For
    // example, 0x80, 0x40 gives 512 + 1 = 513, and 0x00, 0xFF gives 3 because its low six bits are
    // dropped.
    const Case cases[] = {{0xFF, 0xC0, 1023}, {0x80, 0x40, 513}, {0x00, 0x3F, 0}, {0x00, 0xFF, 3}, {0x01, 0x00, 4}};
    for (const Case &c : cases)
        EXPECT_EQ(CameraSoundNote::sampleValue(uchar(c.first), uchar(c.second)), c.value) << c.first << " " << c.second;
    // The writer's sampleWord and the reader's sampleValue must round-trip every 10-bit value
    // tried, including 0 and the maximum 1023.
    for (const int value : {0, 1, 513, 1023})
        EXPECT_EQ(CameraSoundNote::sampleValue(uchar(SoundNoteWriter::sampleWord(value) >> 8),
                                               uchar(SoundNoteWriter::sampleWord(value) & 0xFF)),
                  value);
}

TEST(CameraSoundNoteTest, SamplesPresentNeverExceedTheRecord)
{
    SoundNoteSpec layout;
    layout.samples = {1, 2, 3};
    layout.declaredCount = 1000;
    // The count promises 1000 samples but only three whole words follow the head. The single extra
    // byte is half a word, so it adds no sample.
    const QByteArray record = SoundNoteWriter::buildNote(layout) + bytes({0x40}); // a torn last word
    const auto note = CameraSoundNote::readHeader(record);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->samplesPresent(record), 3u);

    layout.declaredCount = 2;
    // Here the file holds three samples but declares two. samplesPresent is capped by the count as
    // well as by the bytes, so it gives 2.
    const QByteArray shorter = SoundNoteWriter::buildNote(layout);
    EXPECT_EQ(CameraSoundNote::readHeader(shorter)->samplesPresent(shorter), 2u);
}
