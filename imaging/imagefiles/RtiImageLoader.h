#pragma once

#include <QString>

#include <optional>

class ImageView;
struct ViewerState;

// Reads the RTI recording at state.image.gImagePath, shows its frame 1 over the stored
// range and sets up the range panel. A recording that cannot be read, or holds no frame
// this program shows (a version-5.0 one, or none at all), changes nothing and answers
// false with the reason in error. name serves the loading caption.
bool LoadRTIImage(ViewerState &state, ImageView &view, const QString &name, QString *error);

// The frame counter: "3 of 12".
QString FrameCounterText(int frameNumber, int frameCount);

// Shows frame gFrameIndex of the current recording, from memory or from the recording
// file, over the stored range.
bool LoadRTIFrame(ViewerState &state, ImageView &view, QString *error);

// The texts of the view's range boxes (low Text1, high Text2) in the display unit.
struct RangeBoxTexts
{
    QString low;
    QString high;
};

// Shows frame n (from 1) of the current recording from its APD frame file: over the range
// boxes when given, else over the frame's own extremes; the frame counter reads "n of N".
// A missing or unreadable frame file, or one of another size, keeps the frame shown and
// its counter, and answers false with the reason in error, for the caller to show.
bool LoadAPDFrame(ViewerState &state, ImageView &view, int frameNumber, std::optional<RangeBoxTexts> boxes,
                  QString *error);
