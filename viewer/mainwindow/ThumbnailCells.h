#pragma once

#include "imaging/state/OpenedFile.h"

#include <QPixmap>
#include <QString>

class PictureBuffer;

// One thumbnail cell of the image browser's page, as the image information dialog and the
// sound commands read it from the cell's controls.
struct ThumbnailCell
{
    QString path; // SSPanel3 tool-tip: the file's full path
    QString comment; // SSPanel3 tag: the comment, the word for none, or empty for kinds without one
    QString memo; // Picbuf3 tag
    int pictureWidth = 0; // Picbuf3's picture
    int pictureHeight = 0;
    QString date; // txtDate, txtTime, txtEmiss as the thumbnail reader formats them
    QString time;
    QString emissivity;
    QString sound; // txtSound: empty, "SIT", the 1-based position of an appended WAV or a sound file's path
    int soundKind = 0; // CellSoundKind: 4 note in the file, 2 WAV in the file, 1 separate file, 0 none
    QString visibleOffset; // txtVisOffset: 1-based position of the visible-light JPEG, empty when none
    OpenedFile opened; // the file as the page read it, which a save of the texts must still find
};

// The image browser's page as the frame's commands reach it while the browser is open.
class ThumbnailCells
{
public:
    virtual ~ThumbnailCells() = default;

    // The cell over which the pop-up menu was last opened (gPopupSlot).
    virtual int popupCell() const = 0;
    // Cell 0..9 of the page shown; an empty cell for any other index.
    virtual ThumbnailCell cell(int index) const = 0;
    // The comment and memo tags of a cell, and its file as the save left it.
    virtual void setCellTexts(int index, const QString &comment, const QString &memo, const OpenedFile &opened) = 0;
    // LoadIMG.Picbuf5 and its loading buffer: the visible-light picture of a thumbnail.
    virtual PictureBuffer &visibleThumbnail() = 0;
    virtual PictureBuffer &visibleThumbnailLoading() = 0;
    // The browser's play and stop button (Command13): its picture, shown while a note plays.
    virtual QPixmap playButtonPicture() const = 0;
    virtual void showPlayButton(bool shown, const QString &toolTip) = 0;
};
