#pragma once

#include "platform/PictureBuffer.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;
class QRegion;
class QScrollBar;

// Shows the picture of its PictureBuffer at the scale ZoomIn / ZoomOut. With ZoomMode on it
// takes the size of the zoomed picture; with ZoomMode off it keeps the size it is given and
// shows the part of the picture from the pan position (Xpan, Ypan, image pixels) on, with
// its own scroll bars as ScrollBarMode asks. Pointer positions are reported in twips from
// its top left corner, 15 twips to the pixel.
class PictureView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TwipsPerPixel = 15;

    // Button and shift masks of the pointer signals.
    enum ButtonMask { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    enum ShiftMask { ShiftKey = 1, ControlKey = 2, AltKey = 4 };
    enum ScrollBarModeCode { NoScrollBars = 0, HorizontalScrollBar = 1, VerticalScrollBar = 2, BothScrollBars = 3 };

    explicit PictureView(QWidget *parent = nullptr);

    PictureBuffer &Picture() { return m_picture; }
    const PictureBuffer &Picture() const { return m_picture; }

    // Shown scale = ZoomIn / ZoomOut. A factor of 0 or less counts as 1.
    double ZoomIn() const { return m_zoomIn; }
    void SetZoomIn(double factor);
    double ZoomOut() const { return m_zoomOut; }
    void SetZoomOut(double factor);
    double Scale() const { return m_zoomIn / m_zoomOut; }

    bool ZoomMode() const { return m_zoomMode; }
    void SetZoomMode(bool followPicture);
    int ScrollBarMode() const { return m_scrollBarMode; }
    void SetScrollBarMode(int mode);
    // The names screen readers read for the view's own scroll bars, in the window's language.
    void SetScrollBarNames(const QString &horizontal, const QString &vertical);

    // Pan position in image pixels, kept inside the part of the picture that does not fit.
    int Xpan() const { return m_xpan; }
    void SetXpan(int x);
    int Ypan() const { return m_ypan; }
    void SetYpan(int y);
    // Shows the picture from pan position (x, y) on.
    void CenterOn(int x, int y);

    // The 0-based image column or row under a position in the view's own pixels; it may lie
    // outside the picture.
    int ScreenToImageX(int position) const;
    int ScreenToImageY(int position) const;

    // The size of the whole zoomed picture in screen pixels.
    QSize ShownSize() const;

    void Refresh();

    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }

    QSize sizeHint() const override;

signals:
    // Positions x and y in twips; button and shift as the masks above.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void DblClick();
    void SizeChanged();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void pictureChanged();
    void followZoomedSize();
    void layoutScrollBars();
    void applyPan(int x, int y);
    QRect pictureArea() const;
    int scrollBarExtent() const;
    bool showsHorizontalBar() const { return m_scrollBarMode & HorizontalScrollBar; }
    bool showsVerticalBar() const { return m_scrollBarMode & VerticalScrollBar; }
    int maximumXpan() const;
    int maximumYpan() const;
    void updateAccessibleDescription();
    const QImage &shownPicture() const;
    int wholeScale() const;
    void paintBlocks(QPainter &painter, const QRect &area, const QRegion &painted, int factor);
    QImage *unscaledWindowPicture(QPainter &painter) const;

    PictureBuffer m_picture;
    QScrollBar *m_horizontalBar;
    QScrollBar *m_verticalBar;
    double m_zoomIn = 1.0;
    double m_zoomOut = 1.0;
    bool m_zoomMode = true;
    int m_scrollBarMode = NoScrollBars;
    int m_xpan = 0;
    int m_ypan = 0;
    QString m_tag;
    QSize m_lastPictureSize;
    int m_lastBitDepth = -1;
    mutable QImage m_shownPicture;
    mutable bool m_shownPictureValid = false;
    // The area last painted at a whole scale outside a window's own surface, as its blocks.
    QImage m_blocks;
    QRect m_blocksArea;
    QPoint m_blocksCorner;
    int m_blocksFactor = 0;
    bool m_blocksValid = false;
    bool m_paintDue = false; // the picture's area was given to update since the last paint
};
