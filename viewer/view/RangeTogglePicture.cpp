#include "viewer/view/RangeTogglePicture.h"

#include "platform/SuiteFonts.h"

#include <QFont>
#include <QPainter>

QImage RangeTogglePicture::picture(bool autoGainOn)
{
    // Drawn in colour first, then reduced to the fixed table below; the drawing uses only
    // these colours, so the reduction is exact apart from text edges.
    const QList<QRgb> table = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(192, 192, 192),
                               qRgb(192, 0, 0), qRgb(0, 160, 0)};
    QImage colour(92, 19, QImage::Format_RGB32);
    colour.fill(table[backgroundEntry]);
    QPainter painter(&colour);
    QFont font = SuiteFonts::arialPixels(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(table[0]);
    painter.drawText(QRect(2, 0, 56, 19), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(words));
    const QRect field(60, 2, 30, 15);
    painter.fillRect(field, autoGainOn ? table[5] : table[4]);
    painter.setPen(table[1]);
    painter.drawText(field, Qt::AlignCenter, QString::fromLatin1(stateWord(autoGainOn)));
    painter.end();
    QImage indexed = colour.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    return indexed;
}
