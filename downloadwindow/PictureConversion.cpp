/*
 * Turns one SIT image into pending BMP and JPEG saves. The image is loaded with the export choices
 * and palette strip, a text band is drawn below it if lines are asked for, and a SaveOrder is
 * taken for each format that has a path. Failure is reported through two out-texts: one for an
 * unreadable image, one for a visible-light file that was not written. PrepareThread draws a
 * throwaway text so that each thread sets up its font before its first image.
 */
#include "downloadwindow/PictureConversion.h"

#include "imaging/export/PictureTextMeasure.h"
#include "imaging/export/TextBand.h"
#include "platform/BackgroundWork.h"

namespace {

QString readFailureText(const SitExportPicture::ReadFailure &failure, const QString &tooShortReason)
{
    // The window's text is used only when the loader reported a length (shortLength not negative)
    // and a text was supplied; otherwise the loader's own reason stands.
    if (failure.shortLength < 0 || tooShortReason.isEmpty())
        return failure.reason;
    return tooShortReason.arg(failure.shortLength).arg(failure.leastLength);
}

} // namespace

std::optional<std::vector<PictureBuffer::SaveOrder>> PictureConversion::operator()(QString *whyNot,
                                                                                  QString *whyNotRead) const
{
    SitExportPicture converter;
    PictureBuffer picture;
    // Load takes a reference, so an empty buffer is passed when paletteStrip is null.
    const PictureBuffer noStrip;
    if (!converter.Load(sitPath, choices, paletteStrip ? *paletteStrip : noStrip, picture)) {
        if (whyNotRead)
            *whyNotRead = readFailureText(converter.NotRead(), tooShortReason);
        return std::nullopt;
    }
    if (const AttachmentFiles::WriteFailure &failure = converter.VisibleNotWritten(); failure.happened()) {
        // The path and the system's reason go on separate lines, in that order.
        if (whyNot)
            *whyNot = failure.path + QStringLiteral("\r\n") + failure.systemReason;
        return std::nullopt;
    }
    BackgroundWork::giveWay();
    if (band.lineCount > 0) {
        TextBandLines lines = MakeBandLines(converter.Facts(), band.captions, choices.fahrenheit, band.datePattern);
        // The window's ticks are set on the lines built from the image's facts.
        lines.date = band.date;
        lines.time = band.time;
        lines.emissivity = band.emissivity;
        lines.minMax = band.minMax;
        lines.memo = band.memo;
        AddTextBand(picture, lines, band.lineCount, band.rightEdge);
    }
    // The BMP and the JPEG are outputs of their own: one that cannot be saved does not keep
    // the other from being written.
    std::vector<PictureBuffer::SaveOrder> pictures;
    if (!bmpPath.isEmpty()) {
        // The BMP is set up first, so the JPEG's change to 24 bits comes after the BMP's save
        // order is taken. Quality 0 clears the JPEG setting for it.
        picture.SetJpegQuality(0);
        picture.SetFileFormat(PictureBuffer::BmpFormat);
        picture.SetFileName(bmpPath);
        pictures.push_back(picture.PendingSave());
    }
    if (!jpegPath.isEmpty()) {
        picture.SetFileFormat(PictureBuffer::JpegFormat);
        // JPEG stores 24-bit colour, so a picture with fewer bits per pixel is converted first.
        if (picture.BitDepth() < 24)
            picture.ConvertDepth(24);
        picture.SetJpegQuality(jpegQuality);
        picture.SetFileName(jpegPath);
        pictures.push_back(picture.PendingSave());
    }
    // With neither path set, an empty list is returned, which is still a value and not nullopt.
    return pictures;
}

void PictureConversion::PrepareThread()
{
    // The palette bar's labels and the band's lines: digits, signs and letters.
    const QString text = QStringLiteral("-0123456789.5 °C °F Max Temp : Emissivity");
    PictureBuffer scratch;
    scratch.CreateImage(24, PictureTextMeasure::width(text) + 4, 2 * PictureTextMeasure::height(text), 0);
    scratch.SetRect(0, 0, scratch.ImageWidth(), scratch.ImageHeight());
    scratch.SetText(text);
    // Only drawing makes the calling thread load and shape the font; the scratch image is then
    // dropped.
    scratch.DrawText();
}
