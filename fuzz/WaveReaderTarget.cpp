// WAV files: the format reader of the wave device and the stored-WAV lookup of SIT files
// at every position the input's first bytes name.

#include "fuzz/FuzzInput.h"

#include "imaging/imagefiles/SoundNoteConversion.h"
#include "imaging/imagefiles/WaveFile.h"
#include "platform/WaveFileFormat.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = FuzzInput::bytes(data, size);
    QString why;
    WaveFileFormat::read(file, &why);
    WaveFile::startsWithRiff(file);
    const qint64 position = size >= 4 ? qFromLittleEndian<qint32>(data) : 1;
    SoundNoteConversion::storedWave(file, position);
    SoundNoteConversion::storedWave(file, 1);
    return 0;
}
