/*
 * Paints the tool button icons. picture makes a transparent 32 by 32 pixmap with antialiasing and
 * hands its painter to one draw function per Kind. Each draw function works in pixel coordinates
 * with the top left at 0,0. The painter lives only inside picture, so a transform left behind by a
 * draw function, such as the gear's translation, ends with it.
 */
#include "viewer/mainwindow/ToolButtonPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int side = 32;
const QColor ink(40, 40, 48);
const QColor warm(200, 60, 20);

void drawGear(QPainter &p)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(QColor(150, 150, 160));
    QPainterPath teeth;
    // Eight teeth at 45-degree steps. Each is a 6 by 6 square lying 14 to 8 units above the
    // origin, rotated about the origin, so its inner edge sits under the body of radius 9.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4.0;
        QTransform t;
        t.rotateRadians(a);
        teeth.addPolygon(t.map(QPolygonF(QRectF(-3, -14, 6, 6))));
        teeth.closeSubpath();
    }
    // The path was built around the origin; moving to 16,16 centres the gear, whose teeth then
    // reach from about 2 to 30 pixels across.
    p.translate(16, 16);
    p.drawPath(teeth);
    p.drawEllipse(QPointF(0, 0), 9, 9);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
}

void drawCamera(QPainter &p)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(4, 9, 24, 17), 3, 3);
    p.drawRect(QRectF(10, 5, 8, 4));
    p.setBrush(warm);
    p.drawEllipse(QPointF(16, 17.5), 5, 5);
    // A green arrow at the bottom right: its three strokes meet at 26,31, so it points downward.
    p.setPen(QPen(QColor(0, 120, 0), 2));
    p.drawLine(26, 27, 26, 31);
    p.drawLine(23, 28, 26, 31);
    p.drawLine(29, 28, 26, 31);
}

void drawFolder(QPainter &p)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(235, 190, 80));
    QPainterPath path;
    path.moveTo(3, 8);
    path.lineTo(12, 8);
    path.lineTo(15, 11);
    path.lineTo(29, 11);
    path.lineTo(29, 26);
    path.lineTo(3, 26);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor(250, 215, 120));
    p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(31, 14), QPointF(28, 26), QPointF(3, 26)}));
}

void drawDisk(QPainter &p)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(60, 80, 150));
    p.drawRect(QRectF(5, 5, 22, 22));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 5, 14, 8));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(9, 17, 14, 10));
}

void drawThumbnails(QPainter &p)
{
    p.setPen(QPen(ink, 1));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            // The gradient spans each square's own height, 4 to 15 for the top row and 17 to 28
            // for the bottom. Every thumbnail therefore shades from yellow to dark red on its own.
            QLinearGradient g(0, 4 + row * 13, 0, 15 + row * 13);
            g.setColorAt(0, QColor(255, 230, 80));
            g.setColorAt(1, QColor(120, 0, 60));
            p.setBrush(g);
            p.drawRect(QRectF(4 + col * 13, 4 + row * 13, 11, 11));
        }
    }
}

void drawBlackHot(QPainter &p)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::black);
    // Pie angles are in sixteenths of a degree, counted anticlockwise from three o'clock. Starting
    // at 90 and sweeping 180 degrees fills the left half black; starting at 270 fills the right
    // half white.
    p.drawPie(QRectF(5, 5, 22, 22), 90 * 16, 180 * 16);
    p.setBrush(Qt::white);
    p.drawPie(QRectF(5, 5, 22, 22), 270 * 16, 180 * 16);
}

void drawSpeaker(QPainter &p)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(90, 90, 100));
    p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(10, 12), QPointF(17, 6), QPointF(17, 26), QPointF(10, 20),
                             QPointF(4, 20)}));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
    p.drawArc(QRectF(14, 6, 14, 20), -60 * 16, 120 * 16);
}

void drawEmbed(QPainter &p)
{
    drawSpeaker(p);
    p.setPen(QPen(warm, 2));
    p.drawLine(24, 20, 24, 30);
    p.drawLine(20, 26, 24, 30);
    p.drawLine(28, 26, 24, 30);
}

void drawEye(QPainter &p)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    QPainterPath eye;
    eye.moveTo(3, 16);
    eye.quadTo(16, 4, 29, 16);
    eye.quadTo(16, 28, 3, 16);
    p.drawPath(eye);
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(QPointF(16, 16), 5, 5);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 16), 2, 2);
}

} // namespace

QPixmap ToolButtonPictures::picture(Kind kind)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case Kind::Preferences: drawGear(painter); break;
    case Kind::Download: drawCamera(painter); break;
    case Kind::Open: drawFolder(painter); break;
    case Kind::SaveBmp: drawDisk(painter); break;
    case Kind::Thumbnails: drawThumbnails(painter); break;
    case Kind::BlackHot: drawBlackHot(painter); break;
    case Kind::PlaySound: drawSpeaker(painter); break;
    case Kind::EmbedSound: drawEmbed(painter); break;
    case Kind::VisibleLight: drawEye(painter); break;
    }
    return pixmap;
}
