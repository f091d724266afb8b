#pragma once

#include <QEvent>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStylePainter>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

class QStyleOption;

// What a control that the platform style draws looks like, as far as the drawing of every such
// control goes: its size, state, direction, palette, font, caption and features.
struct StyledLook
{
    QSize size;
    QStyle::State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qint64 paletteKey = 0;
    QPalette::ColorGroup colourGroup = QPalette::Active;
    QFont font;
    QString caption;
    int features = 0;

    static StyledLook of(const QWidget &control, const QStyleOption &option, const QString &caption, int features);
    bool operator==(const StyledLook &other) const = default;
};

// Whether the style draws a control the same each time it is asked for the same look: Qt's
// own styles do; another may animate a control between looks.
bool DrawsLooksAlike(const QStyle &style);

// Whether a picture of control's look, drawn where painter paints, shows pixel for pixel what
// the style draws there itself: on 32-bit pixels in memory, unscaled, at whole pixels. On a
// scaled screen a picture is resampled and the control stands between pixels; on a surface
// of fewer colours the style's every layer is rounded to them, not the finished picture.
bool ShowsPicturesAsDrawn(const QWidget &control, const QPainter &painter);

// Pictures of a control as the style drew it in its last few looks, painted from there: a
// control that repaints at every press and release, or beneath one that does, is then not laid
// out and drawn anew each time (a caption is shaped again at every drawing). Where a picture
// would not show exactly what the style draws, the control is drawn as the style draws it.
// Look holds a StyledLook `styled` and whatever else the control's drawing depends on, and
// compares them all.
template<typename Look>
class DrawnLooks
{
public:
    explicit DrawnLooks(std::size_t kept) : m_kept(kept) {}

    // Paints control as draw draws it in look, over what lies beneath it.
    template<typename Draw>
    void paint(QWidget &control, const Look &look, Draw draw)
    {
        QStylePainter painter(&control);
        if (DrawsLooksAlike(*control.style()) && ShowsPicturesAsDrawn(control, painter))
            painter.drawImage(QPoint(0, 0), pictureOf(control, look, draw));
        else
            draw(painter);
    }

    // A new style or palette may draw any look anew.
    void follow(const QEvent &change)
    {
        if (change.type() == QEvent::StyleChange || change.type() == QEvent::PaletteChange)
            m_pictures.clear();
    }

private:
    template<typename Draw>
    const QImage &pictureOf(QWidget &control, const Look &look, Draw draw)
    {
        for (std::size_t i = 0; i < m_pictures.size(); ++i) {
            if (m_pictures[i].first == look) {
                std::rotate(m_pictures.begin(), m_pictures.begin() + std::ptrdiff_t(i), m_pictures.begin() + std::ptrdiff_t(i) + 1);
                return m_pictures.front().second;
            }
        }
        QImage picture(look.styled.size, QImage::Format_ARGB32_Premultiplied);
        // Fonts sized in points take the control's resolution, not a picture's default one.
        picture.setDotsPerMeterX(qRound(control.logicalDpiX() / 0.0254));
        picture.setDotsPerMeterY(qRound(control.logicalDpiY() / 0.0254));
        picture.fill(Qt::transparent);
        {
            QStylePainter painter(&picture, &control);
            // As a painter on the control itself starts.
            painter.setPen(control.palette().color(control.foregroundRole()));
            painter.setBrush(control.palette().brush(control.backgroundRole()));
            painter.setFont(control.font());
            painter.setLayoutDirection(control.layoutDirection());
            draw(painter);
        }
        if (m_pictures.size() >= m_kept)
            m_pictures.pop_back();
        m_pictures.insert(m_pictures.begin(), {look, std::move(picture)});
        return m_pictures.front().second;
    }

    std::size_t m_kept;
    std::vector<std::pair<Look, QImage>> m_pictures; // the most recently painted first
};
