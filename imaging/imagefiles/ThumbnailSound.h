#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"

#include <QString>
#include <QtGlobal>

class WaveDevice;

// The sound notes of the image browser's thumbnails, played on the main window's wave
// device. Each Open… procedure makes a working WAV file in the private temporary folder
// and answers true when it is open in the device; the caller then plays it. A working file
// that the system refused to write is left in *notWritten. Image and sound files are only read.

// The camera sound note inside a SIT file, converted to "TALMERIC.WAV".
bool OpenEmbeddedSoundRecord(WaveDevice &device, const QString &imageFile,
                             AttachmentFiles::WriteFailure *notWritten = nullptr);

// A separate camera sound file of the image, converted to "SONVISTA.WAV".
bool OpenSoundRecord(WaveDevice &device, const QString &soundFile, const QString &imageFile,
                     AttachmentFiles::WriteFailure *notWritten = nullptr);

// The WAV file appended to the image from a 1-based position, copied to "SONVISTA.WAV".
bool OpenEmbeddedWave(WaveDevice &device, qint64 position, const QString &imageFile,
                      AttachmentFiles::WriteFailure *notWritten = nullptr);

// Whether the file is a camera sound note (it begins with a whole "/IF" head).
bool IsSoundFile(const QString &path);

// Removes "SONVISTA.WAV" (the browser changes folder, loads an image or closes).
void DeleteTempSound();
