/*
 * Stands in for the image browser's page with ten cells held in plain fields, so a test can set
 * the popup cell and cell contents directly and read back what the viewer wrote: cell texts, the
 * two picture buffers, and whether the play button was shown with which tool tip.
 */
#pragma once

#include "platform/PictureBuffer.h"
#include "viewer/mainwindow/ThumbnailCells.h"

// The image browser's page as a test lays it out.
class FakeThumbnailCells : public ThumbnailCells
{
public:
    int popupCell() const override { return popup; }
    // Any index outside 0 to 9, negative ones included, yields a default-constructed cell rather
    // than reading past the array.
    ThumbnailCell cell(int index) const override { return index >= 0 && index < 10 ? cells[index] : ThumbnailCell(); }
    void setCellTexts(int index, const QString &comment, const QString &memo, const OpenedFile &opened) override
    {
        cells[index].comment = comment;
        cells[index].memo = memo;
        cells[index].opened = opened;
    }
    PictureBuffer &visibleThumbnail() override { return picture; }
    PictureBuffer &visibleThumbnailLoading() override { return loading; }
    // An empty pixmap, so there is never a play button image to draw.
    QPixmap playButtonPicture() const override { return {}; }
    void showPlayButton(bool shown, const QString &toolTip) override
    {
        playButtonShown = shown;
        playButtonTip = toolTip;
    }

    int popup = 0;
    ThumbnailCell cells[10];
    PictureBuffer picture;
    PictureBuffer loading;
    bool playButtonShown = false;
    QString playButtonTip;
};
