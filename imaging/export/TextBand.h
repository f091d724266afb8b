#pragma once

#include <QString>

class PictureBuffer;

// The image data the text band can show, as finished lines ("Min Temp : 21.5 °C").
struct TextBandLines
{
    bool date = false, time = false, emissivity = false, minMax = false, memo = false;
    QString minimumLine, maximumLine, dateLine, timeLine, emissivityLine;
    QString memoLine;      // "Memo : <memo>"
    bool memoEmpty = true; // an empty memo gets no line
};

// The two text blocks of the band: minimum, date or time, emissivity and memo at the left;
// maximum and, when the date is shown too, the time at the right, ending at the thermal
// picture's right edge. Lines are joined by CR LF.
QString LeftBlock(const TextBandLines &lines);
QString RightBlock(const TextBandLines &lines);

// Band height for lineCount lines of lineHeight pixels: one line less when the memo line is
// wanted but the memo is empty.
int BandHeight(const TextBandLines &lines, int lineCount, int lineHeight);

// Adds the white band below the picture and writes the blocks into it; the picture becomes
// 24-bit. rightEdge is where the right block ends (the thermal picture's width).
void AddTextBand(PictureBuffer &picture, const TextBandLines &lines, int lineCount, int rightEdge);
