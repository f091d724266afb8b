/*
 * Checks what SitFileReader makes of a SIT file's format version, its attachment code and the word
 * after the plain 156160-byte image. These decide whether a sound note is embedded and where a
 * visible picture starts. Separate cases check how the header's sound fields name an appended or
 * separate sound. Each case builds the file with SitWriter from SitFileContents, changing only the
 * fields it names, and reads it back from memory.
 */
#include "imaging/imagefiles/SitFileReader.h"

#include "tools/sitwriter/SitWriter.h"

#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct AttachmentCase
{
    const char *what;
    const char *id;
    int attachmentCode; // −1: none written
    std::optional<std::uint32_t> word; // at 156160
    qint64 length; // 0: as the writer makes it
    float version;
    bool soundNote;
    qint64 visiblePosition;
};

class SitVersionTable : public testing::TestWithParam<AttachmentCase>
{
};

// Builds and reads one case. Every case, odd position words included, must still read
// successfully, so only the reported fields differ.
SitImageData readCase(const AttachmentCase &c)
{
    SitFileContents sit;
    sit.id = c.id;
    // A negative code leaves the writer's default in place, and a length of 0 keeps the writer's
    // own length.
    if (c.attachmentCode >= 0)
        sit.attachmentCode = std::uint8_t(c.attachmentCode);
    sit.attachmentWord = c.word;
    if (c.length > 0)
        sit.length = c.length;
    const SitReadResult result = SitFileReader::readBytes(SitWriter::buildFile(sit), QStringLiteral("v.sit"));
    EXPECT_TRUE(result.ok);
    return result.image;
}

TEST_P(SitVersionTable, VersionSoundNoteAndPicture)
{
    const AttachmentCase c = GetParam();
    const SitImageData image = readCase(c);
    EXPECT_FLOAT_EQ(image.formatVersion, c.version) << c.what;
    EXPECT_EQ(image.hasEmbeddedSound, c.soundNote) << c.what;
    EXPECT_EQ(image.soundSource == SitSoundSource::InFile, c.soundNote) << c.what;
    EXPECT_EQ(image.visiblePosition, c.visiblePosition) << c.what;
}

// Any attachment code makes the version 4.0 whatever the id says. Without a code, a 3.1I id embeds
// sound only when the file runs past 156160 bytes, 3.5 needs just a longer file, and 3.0, 3.1H and
// 4.0 embed none. Code 2 puts the picture at 156169, code 3 at the word plus 9. The position is 0
// for a word with the top bit set, for 0x7FFFFFF8, and for a file too short to hold the word.
INSTANTIATE_TEST_SUITE_P(
    Versions, SitVersionTable,
    testing::Values(
        AttachmentCase{"3.1 with I, one byte beyond the plain file", "PYRL 3.1I ", -1, {}, 156161, 3.1f, true, 0},
        AttachmentCase{"3.1 with I, exactly the plain file", "PYRL 3.1I ", -1, {}, 156160, 3.1f, false, 0},
        AttachmentCase{"3.1 with H", "PYRL 3.1H ", -1, {}, 156161, 3.1f, false, 0},
        AttachmentCase{"3.5, longer file", "PYRL 3.5  ", -1, {}, 170000, 3.5f, true, 0},
        AttachmentCase{"3.5, plain file", "PYRL 3.5  ", -1, {}, 0, 3.5f, false, 0},
        AttachmentCase{"3.0, longer file", "PYRL 3.0  ", -1, {}, 170000, 3.0f, false, 0},
        AttachmentCase{"no digits", "PYRL ABCDE", -1, {}, 170000, 0.0f, false, 0},
        AttachmentCase{"4.0 without a code", "PYRL 4.0  ", -1, {}, 170000, 4.0f, false, 0},
        AttachmentCase{"code 1", "PYRL 3.0  ", 1, {}, 170000, 4.0f, true, 0},
        AttachmentCase{"code 2, any id", "PYRL 2.0  ", 2, {}, 170000, 4.0f, false, 156169},
        AttachmentCase{"code 3, picture at 200000 + 8", "PYRL 3.0  ", 3, 200000u, 170000, 4.0f, true, 200009},
        AttachmentCase{"code 3, position word with the top bit set", "PYRL 3.0  ", 3, 0x80000000u, 170000, 4.0f,
                       true, 0},
        AttachmentCase{"code 3, position that overflows", "PYRL 3.0  ", 3, 0x7FFFFFF8u, 170000, 4.0f, true, 0},
        AttachmentCase{"code 3, file too short for the word", "PYRL 3.0  ", 3, {}, 156162, 4.0f, true, 0}),
                         [](const testing::TestParamInfo<AttachmentCase> &info) {
                             // Each case is named from its description through CaseName::of.
                             return CaseName::of(info.param.what);
                         });

TEST(SitVersion, GermanRegionalSettingsReadTheSameVersion)
{
    // The version is a number stored in the file: read with "." whatever the locale.
    const ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
    // The case repeats the first table row, so only the locale differs.
    const SitImageData image = readCase({"3.1 with I", "PYRL 3.1I ", -1, {}, 156161, 3.1f, true, 0});
    EXPECT_FLOAT_EQ(image.formatVersion, 3.1f);
    EXPECT_TRUE(image.hasEmbeddedSound);
    EXPECT_EQ(image.visiblePosition, 0);
}

struct SoundNameCase
{
    const char *what;
    QByteArray soundPos, soundKind;
    SitSoundSource source;
    qint64 appendedPosition;
    const char *separateName;
};

class SitSoundNames : public testing::TestWithParam<SoundNameCase>
{
};

// Only the two sound fields change from a plain 3.0 file, so the source, the appended position and
// the separate name come from them alone.
TEST_P(SitSoundNames, HeaderNamesTheSound)
{
    const SoundNameCase c = GetParam();
    SitFileContents sit;
    sit.id = "PYRL 3.0  ";
    sit.soundPos = c.soundPos;
    sit.soundKind = c.soundKind;
    const SitReadResult result = SitFileReader::readBytes(SitWriter::buildFile(sit), QStringLiteral("s.sit"));
    EXPECT_EQ(result.image.soundSource, c.source) << c.what;
    EXPECT_EQ(result.image.appendedSoundPosition, c.appendedPosition) << c.what;
    EXPECT_EQ(result.image.separateSoundName, QString::fromLatin1(c.separateName)) << c.what;
}

// An eight-digit position with kind WAV is an appended sound at that offset. A name-like position
// with kind SND becomes a separate file name joined with the kind. Blanks, or no bytes at all,
// give no sound.
INSTANTIATE_TEST_SUITE_P(
    SoundFields, SitSoundNames,
    testing::Values(SoundNameCase{"appended WAV", "00200001", "WAV", SitSoundSource::Appended, 200001, ""},
                    SoundNameCase{"separate file", "NOTE0001", "SND", SitSoundSource::SeparateFile, 0, "NOTE0001.SND"},
                    SoundNameCase{"blank", "        ", "WAV", SitSoundSource::None, 0, ""},
                    SoundNameCase{"NUL", QByteArray(), QByteArray(), SitSoundSource::None, 0, ""}),
                         [](const testing::TestParamInfo<SoundNameCase> &info) {
                             return CaseName::of(info.param.what);
                         });

} // namespace
