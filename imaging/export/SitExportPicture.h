#pragma once

#include "imaging/export/TextBand.h"
#include "imaging/imagefiles/AttachmentFiles.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>

class PictureBuffer;

// The window's choices that shape an exported picture.
struct ExportChoices
{
    enum Scale { CameraRange = 0, AutoRange = 1, ManualRange = 2 };

    int scale = CameraRange;
    bool fahrenheit = false;
    QString manualMinimum; // as typed, in the chosen unit
    QString manualMaximum;
    bool paletteBar = false;
    bool visibleLight = false;
    std::array<quint32, 256> palette{};
};

// What the conversion learned of the file, for the text band.
struct ExportFacts
{
    float foundMin = 9999;  // extremes within the measuring limits of this file
    float foundMax = -9999;
    QDate date;             // invalid when the stored characters are no date
    QString dateText;       // month/day/four-digit year, as stored
    QString timeText;       // "9:05:00 AM"
    QString emisText;       // "0.95"
    QString minText;        // the range's bounds in the chosen unit, "21.5 °C"
    QString maxText;
    QString memo;
    bool hasVisible = false;
};

// The captions of the band lines in the window's language.
struct BandCaptions
{
    QString minTemp, maxTemp, date, time, emissivity, memo;
};

// Turns one SIT file into the picture the download saves: the 320 x 240 temperatures mapped
// through the palette over the chosen range (8-bit), each to the index the viewer gives it
// over that range (DisplayMapping), or the composite with palette bar and visible-light
// picture (24-bit).
class SitExportPicture
{
public:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    SitExportPicture();
    ~SitExportPicture();

    // False, with the picture untouched, when the file cannot be read or is shorter than a
    // SIT header and pixel block; NotRead() then says why.
    bool Load(const QString &sitPath, const ExportChoices &choices, const PictureBuffer &paletteBar,
              PictureBuffer &picture);
    // Why the last Load made no picture: the reason the file could not be read, or, for a file
    // too short to hold an image, its length and the least an image takes.
    struct ReadFailure
    {
        QString reason;
        qint64 shortLength = -1; // none when the file is not too short
        qint64 leastLength = 0;
    };
    const ReadFailure &NotRead() const { return m_notRead; }
    const ExportFacts &Facts() const { return m_facts; }
    // The visible-light working file of the last Load that the system refused to write; the
    // picture was then made without the visible-light part.
    const AttachmentFiles::WriteFailure &VisibleNotWritten() const { return m_visibleNotWritten; }

    // Drops the visible-light pictures and the working file of the last conversion.
    void CleanUp();

    // "12:05:00 AM", "1:45:09 PM" from the stored "HHMMSS".
    static QString TimeText(const QString &hhmmss);
    // "03/05/2007" from the stored "YYMMDD" (years below 80 are of the 2000s).
    static QString DateText(const QString &yymmdd);
    // The 1-based position of the visible-light JPEG for an attachment code; 0 for none.
    static qint64 VisiblePosition(int attachmentCode, const QByteArray &file);

private:
    bool processVisible(const QByteArray &file, qint64 position);

    ExportFacts m_facts;
    ReadFailure m_notRead;
    std::unique_ptr<PictureBuffer> m_visible; // 640 x 480, 24-bit
    QString m_visiblePath;
    AttachmentFiles::WriteFailure m_visibleNotWritten;
};

// The band lines of the last conversion, the extremes in the chosen unit and the date in the
// date pattern ("d/mm/yyyy" or "m/dd/yyyy").
TextBandLines MakeBandLines(const ExportFacts &facts, const BandCaptions &captions, bool fahrenheit,
                            const QString &datePattern);
