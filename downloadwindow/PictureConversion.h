#pragma once

#include "imaging/export/SitExportPicture.h"
#include "platform/PictureBuffer.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One downloaded SIT image turned into the pictures the run saves, with the window's choices
// as they stood when it was downloaded: it holds no window, so it can be made in a thread of
// the save queue while the next image downloads.
struct PictureConversion
{
    QString sitPath;
    QString bmpPath;  // empty: no BMP is made
    QString jpegPath; // empty: no JPEG is made
    int jpegQuality = 0;
    ExportChoices choices;
    std::shared_ptr<const PictureBuffer> paletteStrip;

    // The text band below the picture; none when lineCount is 0.
    struct Band
    {
        int lineCount = 0;
        int rightEdge = SitExportPicture::Width;
        BandCaptions captions;
        QString datePattern;
        bool date = false, time = false, emissivity = false, minMax = false, memo = false;
    } band;

    // Why a file too short to be an image is not read, in the window's language: %1 its
    // length, %2 the least an image takes.
    QString tooShortReason;

    // The pictures to write (BMP first); nothing when the image cannot be converted. A working
    // file that the system refused to write leaves its path and the system's reason, one line
    // each, in *whyNot: a picture without the visible-light part asked for is not made. An
    // image that cannot be read leaves the reason in *whyNotRead.
    std::optional<std::vector<PictureBuffer::SaveOrder>> operator()(QString *whyNot = nullptr,
                                                                    QString *whyNotRead = nullptr) const;

    // Loads and shapes the pictures' text font for the calling thread, which keeps its own:
    // done once before a thread's first image, that image is made as fast as the next.
    static void PrepareThread();
};
