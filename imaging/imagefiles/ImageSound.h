#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class AttachmentView;
class WaveDevice;
struct SitImageData;
struct ViewerState;

// What became of the current image's sound: the working WAV file made for it and the two
// sound buttons of the main window (play, embed into the image file).
struct ImageSoundOutcome
{
    QString tempPath; // gSoundTempPath; empty when no WAV file was made
    QString tempName; // gSoundTempName
    bool playButtonVisible = false; // btnPlaysound
    bool embedButtonVisible = false; // btnEmbedSound
    AttachmentFiles::WriteFailure notWritten; // the WAV that the system refused to write
};

// The current image's sound, made into a WAV file named after the image in the private
// temporary folder and left open in the view window's wave device (reset before). The
// image and its sound file are only read.

// The camera sound note inside the SIT file; formatVersion is the image's format version.
ImageSoundOutcome ExtractEmbeddedSound(WaveDevice &device, const QString &imagePath, const QString &imageName,
                                       float formatVersion, bool canEmbedSound);

// The separate camera sound file beside the image (empty when the header's name was
// refused or no such file exists); imageHeader is the image's SIT header.
ImageSoundOutcome ConvertSoundFile(WaveDevice &device, const QString &soundPath, const QString &imageName,
                                   QByteArrayView imageHeader, bool canEmbedSound);

// The WAV file appended to the image from a 1-based position; it is in the file already,
// so it is never offered for embedding.
ImageSoundOutcome OpenImageSound(WaveDevice &device, qint64 position, const QString &imagePath,
                                 const QString &imageName);

// The current image's sound, as the SIT reader found it (in the file, appended, in a
// separate file beside the image): the view's device is reset, the WAV made and opened,
// gSoundTempPath, gSoundTempName and gSoundFile set and the two sound buttons shown as
// the sound allows. Answers the WAV that the system refused to write, if any.
AttachmentFiles::WriteFailure LoadImageSound(ViewerState &state, AttachmentView &view, const SitImageData &image);
