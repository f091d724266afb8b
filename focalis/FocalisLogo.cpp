#include "focalis/FocalisLogo.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap FocalisLogo()
{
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

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 6, logo.width(), 52), Qt::AlignCenter, QStringLiteral("PYRELLE"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.drawText(QRect(0, 56, logo.width(), 28), Qt::AlignCenter, QStringLiteral("Focalis"));
    return logo;
}
