// Camera sound notes: the header, the conversion to WAV for both camera generations and
// the version texts that choose between them.

#include "fuzz/FuzzInput.h"

#include "imaging/imagefiles/CameraSoundNote.h"
#include "imaging/imagefiles/SoundNoteConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray note = FuzzInput::bytes(data, size);
    if (const std::optional<CameraSoundNote> header = CameraSoundNote::readHeader(note))
        header->samplesPresent(note);
    SoundNoteConversion::toWave(note, false);
    SoundNoteConversion::toWave(note, true);
    SoundNoteConversion::idVersionOfSeparateNote(note);
    SoundNoteConversion::idVersionOfEmbeddedNote(note);
    return 0;
}
