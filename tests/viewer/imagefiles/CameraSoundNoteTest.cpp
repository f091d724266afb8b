/*
 * Tests the reader of the camera's sound note. readHeader takes a whole record and gives its rate
 * and sample count, or nothing. hasSignature checks only the leading bytes. sampleValue turns two
 * bytes into a ten-bit sample, and samplesPresent limits the declared count to the sample words
 * the record really holds. Every record is built by SoundNoteWriter from a SoundNoteSpec, so each
 * test changes one field of the spec and reads it back.
 */
#include "viewer/imagefiles/CameraSoundNote.h"

#include "tools/soundwriter/SoundNoteWriter.h"

#include "SoundFixtures.h"

#include <gtest/gtest.h>

using SoundFixtures::bytes;

TEST(CameraSoundNoteTest, ReadsRateAndCountBigEndianFromAWholeHead)
{
    SoundNoteSpec spec;
    spec.rate = 8000;
    // Two samples and no declared count give a count of 2 in the head.
    spec.samples = {1023, 0};
    const auto note = CameraSoundNote::readHeader(SoundNoteWriter::buildNote(spec));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->rate, 8000u);
    EXPECT_EQ(note->count, 2u);
}

TEST(CameraSoundNoteTest, OnlyAWholeHeadBeginningWithExactlySlashIFIsANote)
{
    SoundNoteSpec spec;
    const QByteArray good = SoundNoteWriter::buildNote(spec);
    EXPECT_TRUE(CameraSoundNote::readHeader(good));

    spec.signature = "/if";
    EXPECT_FALSE(CameraSoundNote::readHeader(SoundNoteWriter::buildNote(spec)));
    spec.signature = "RIF";
    EXPECT_FALSE(CameraSoundNote::readHeader(SoundNoteWriter::buildNote(spec)));
    // 41 bytes are short of a whole head, so even the right signature does not make a note.
    EXPECT_FALSE(CameraSoundNote::readHeader(good.left(41)));
    EXPECT_FALSE(CameraSoundNote::readHeader(QByteArray()));
    // Unlike readHeader, hasSignature is satisfied by the three signature bytes alone.
    EXPECT_TRUE(CameraSoundNote::hasSignature(good.left(3)));
}

TEST(CameraSoundNoteTest, AFieldThatDoesNotFitTheSignedCameraWordReadsAsZero)
{
    SoundNoteSpec spec;
    // With the top bit set these words are negative as signed 32-bit values, so both read as 0,
    // although the low half of the rate is 0x1F40, 8000.
    spec.rate = 0x80001F40;
    spec.declaredCount = 0xFFFFFFFF;
    const auto note = CameraSoundNote::readHeader(SoundNoteWriter::buildNote(spec));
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
    // The ten bits are the first byte's eight followed by the second byte's top two: 0xFF,0xC0
    // gives 1020 + 3 = 1023, 0x80,0x40 gives 512 + 1 = 513, and 0x00,0x3F gives 0 because the low
    // six bits are dropped.
    const Case cases[] = {{0xFF, 0xC0, 1023}, {0x80, 0x40, 513}, {0x00, 0x3F, 0}, {0x00, 0xFF, 3}, {0x01, 0x00, 4}};
    for (const Case &c : cases)
        EXPECT_EQ(CameraSoundNote::sampleValue(uchar(c.first), uchar(c.second)), c.value) << c.first << " " << c.second;
    // A word built by the writer reads back as the value it was built from.
    for (const int value : {0, 1, 513, 1023})
        EXPECT_EQ(CameraSoundNote::sampleValue(uchar(SoundNoteWriter::sampleWord(value) >> 8),
                                               uchar(SoundNoteWriter::sampleWord(value) & 0xFF)),
                  value);
}

TEST(CameraSoundNoteTest, SamplesPresentNeverExceedTheRecord)
{
    SoundNoteSpec spec;
    spec.samples = {1, 2, 3};
    spec.declaredCount = 1000;
    // The single extra byte is half a word, so it adds no sample: 3 are present although 1000 are
    // declared.
    const QByteArray record = SoundNoteWriter::buildNote(spec) + bytes({0x40}); // a torn last word
    const auto note = CameraSoundNote::readHeader(record);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->samplesPresent(record), 3u);

    // When fewer samples are declared than present, the declared count is the limit.
    spec.declaredCount = 2;
    const QByteArray shorter = SoundNoteWriter::buildNote(spec);
    EXPECT_EQ(CameraSoundNote::readHeader(shorter)->samplesPresent(shorter), 2u);
}
