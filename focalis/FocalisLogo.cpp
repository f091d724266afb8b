/*
 * Draws the calculator's logo at run time. A horizontal dark-to-bright colour gradient fills the
 * pixmap, a light grey strip runs along its bottom, and a bold title with a smaller subtitle sits
 * in white above that strip.
 */
#include "focalis/FocalisLogo.h"

#include "platform/SuiteFonts.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap FocalisLogo()
{
    // The new pixmap's content is undefined; the gradient at fillRect below covers every pixel
    // before anything else is drawn.
    QPixmap logo(270, 93);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);

    // An iron-palette band, as a thermal picture shows it.
    QLinearGradient heat(0, 0, logo.width(), 0);
    heat.setColorAt(0.0, QColor(10, 0, 40));
    heat.setColorAt(0.35, QColor(130, 0, 140));
    heat.setColorAt(0.65, QColor(230, 80, 20));
    heat.setColorAt(0.9, QColor(255, 210, 40));
    heat.setColorAt(1.0, QColor(255, 255, 220));
    painter.fillRect(logo.rect(), heat);

    // The lowest band stays light: the window writes its notice line over it.
    const int bandHeight = 22;
    painter.fillRect(QRect(0, logo.height() - bandHeight, logo.width(), bandHeight), QColor(240, 240, 240));

    QFont title = SuiteFonts::arialPixels(30);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    // The title takes rows 2 to 45 and the subtitle rows 44 to 67, so both stay above the strip,
    // which starts at 93 - 22 = 71.
    painter.drawText(QRect(0, 2, logo.width(), 44), Qt::AlignCenter, QStringLiteral("PYRELLE"));

    QFont subtitle = SuiteFonts::arialPixels(14);
    painter.setFont(subtitle);
    painter.drawText(QRect(0, 44, logo.width(), 24), Qt::AlignCenter, QStringLiteral("Focalis"));
    return logo;
}
