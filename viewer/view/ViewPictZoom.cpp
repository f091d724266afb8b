// Zoom and panning of the view window: the zoom slider's handlers, the fitting of the
// picture into the picture area, the click zoom and the zoom keys.
#include "viewer/view/ViewPict.h"

#include "common/LangStrings.h"
#include "common/Rounding.h"
#include "imaging/state/ViewerState.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDPanel.h"
#include "platform/widgets/ZoomSlider.h"
#include "viewer/view/Twips.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int leftOf(const QWidget *w) { return Twips::fromPixels(w->x()); }
int topOf(const QWidget *w) { return Twips::fromPixels(w->y()); }
int widthOf(const QWidget *w) { return Twips::fromPixels(w->width()); }
int heightOf(const QWidget *w) { return Twips::fromPixels(w->height()); }

int rounded(double value)
{
    return RoundHalfEvenToInt(value, INT_MIN / 2, INT_MAX / 2, 0);
}

// Rounded to whole twips, halved with the remainder dropped toward zero.
int halvedTowardZero(double twips)
{
    return rounded(twips) / 2;
}

} // namespace

void ViewPict::ZoomAdj_Change()
{
    const CurrentImage &image = m_state.image;
    if (image.gImageWidth == 0 || image.gImageHeight == 0)
        return;
    m_state.gActiveField = 3;
    m_state.gZoom = ZoomAdj->Value();
    if (m_state.gZoomHold)
        return;
    m_state.gZoom = std::max(m_state.gZoom, m_state.gZoomMin);
    showZoomStep();
    const bool unchanged = RoundHalfEven(Picbuf1->ZoomIn()) == m_state.gZoom;
    applyZoomFactors();
    fitZoomedPicture(unchanged);
}

// Lets the buffer take the size of the zoomed picture, clamps it to the picture area and
// places it: centred when it fits, panned by its own scroll bars when it does not.
void ViewPict::fitZoomedPicture(bool unchanged)
{
    if (!Picbuf1->ZoomMode())
        Picbuf1->SetScrollBarMode(PictureView::NoScrollBars);
    Picbuf1->SetZoomMode(true);

    // The size of the whole zoomed picture, which the buffer takes before it is fitted (its
    // own change notification may already have clamped it to the picture area).
    const double viewportWidth = m_state.gViewportWidth;
    const double viewportHeight = m_state.gViewportHeight;
    const int zoomedWidth = Twips::fromPixels(Picbuf1->ShownSize().width());
    const int zoomedHeight = Twips::fromPixels(Picbuf1->ShownSize().height());
    ScrollNeedV = zoomedHeight > viewportHeight ? 2 : 0;
    ScrollNeedH = zoomedWidth > viewportWidth ? 1 : 0;
    if (zoomedHeight >= viewportHeight || zoomedWidth >= viewportWidth) {
        if (!m_state.image.gImagePath.isEmpty() && m_state.gZoom > m_state.gZoomMin) {
            Picbuf1->SetZoomMode(false);
        } else {
            if (Picbuf1->ScrollBarMode() != PictureView::NoScrollBars)
                Picbuf1->SetScrollBarMode(PictureView::NoScrollBars);
            Picbuf1->SetZoomMode(true);
        }
    } else {
        Picbuf1->SetZoomMode(true);
    }
    Picbuf1->resize(std::min(Picbuf1->width(), Twips::toPixels(viewportWidth)),
                    std::min(Picbuf1->height(), Twips::toPixels(viewportHeight)));

    if (m_state.gZoom > m_state.gZoomMin) {
        FitPictureBuffer();
        placePanPosition(unchanged);
    }
    Picbuf1->Refresh();
    m_state.gActiveField = 3;
}

// An open keeps the zoom factors it chose but fits the buffer to the new picture, which a
// slider left at the same step would not: a small picture after a large one is centred.
void ViewPict::FitOpenedPicture()
{
    if (m_state.image.gImageWidth == 0 || m_state.image.gImageHeight == 0)
        return;
    // Fitting is no zoom by the user: the zoom point stays unset until the first click.
    const int activeField = m_state.gActiveField;
    const int zoomX = m_state.gZoomX;
    const int zoomY = m_state.gZoomY;
    fitZoomedPicture(RoundHalfEven(Picbuf1->ZoomIn()) == m_state.gZoom);
    FitPictureBuffer();
    m_state.gActiveField = activeField;
    m_state.gZoomX = zoomX;
    m_state.gZoomY = zoomY;
}

// A half-scale picture shows at half size on the lowest step; every other step magnifies
// by the step times the scale.
void ViewPict::applyZoomFactors()
{
    const float scale = m_state.gViewScale;
    if (scale < 1.0f && m_state.gZoom == 1) {
        Picbuf1->SetZoomIn(1);
        Picbuf1->SetZoomOut(1 / scale);
    } else {
        Picbuf1->SetZoomIn(float(m_state.gZoom * scale));
        Picbuf1->SetZoomOut(1);
    }
}

// The pan position for the zoom point. An unset zoom point is the picture's middle, in
// both directions; positions stay inside the part of the picture that does not fit.
void ViewPict::placePanPosition(bool unchanged)
{
    const int pictureWidth = Picbuf1->Picture().ImageWidth();
    const int pictureHeight = Picbuf1->Picture().ImageHeight();
    const bool fillsWidth = Picbuf1->width() == Twips::toPixels(m_state.gViewportWidth);
    const bool fillsHeight = Picbuf1->height() == Twips::toPixels(m_state.gViewportHeight);
    if (fillsWidth || fillsHeight) {
        if (m_state.gZoomX == -1)
            m_state.gZoomX = rounded(pictureWidth * 0.5);
        if (m_state.gZoomY == -1)
            m_state.gZoomY = rounded(pictureHeight * 0.5);
    }
    const auto position = [unchanged](bool fills, const QScrollBar *bar, int zoomPoint, int size) {
        if (!fills)
            return 0;
        const int computed = unchanged || size <= 0 ? bar->value() : rounded(double(zoomPoint) / size * bar->maximum());
        return std::clamp(computed, 0, bar->maximum());
    };
    const int x = position(fillsWidth, HScroll1, m_state.gZoomX, pictureWidth);
    const int y = position(fillsHeight, VScroll1, m_state.gZoomY, pictureHeight);
    HScroll1->setValue(x);
    VScroll1->setValue(y);
    if (!Picbuf1->ZoomMode())
        Picbuf1->CenterOn(x, y);
}

void ViewPict::ZoomAdj_Scroll()
{
    m_state.gZoom = std::max(ZoomAdj->sliderPosition(), m_state.gZoomMin);
    showZoomStep();
}

void ViewPict::showZoomStep()
{
    const int step = m_state.gZoomMin == 2 ? m_state.gZoom - 1 : m_state.gZoom;
    SSPanel26->setCaption(GetLangString(284, QStringLiteral("Zoom")) + QStringLiteral(": ") + QString::number(step));
    m_zoomStepShown = true;
}

void ViewPict::FitPictureBuffer()
{
    const int viewportWidth = Twips::toPixels(m_state.gViewportWidth);
    const int viewportHeight = Twips::toPixels(m_state.gViewportHeight);
    if (Picbuf1->height() > viewportHeight || Picbuf1->width() > viewportWidth)
        Picbuf1->resize(std::min(Picbuf1->width(), viewportWidth), std::min(Picbuf1->height(), viewportHeight));
    if (m_state.gLoading)
        return;

    const int vr = leftOf(VScroll1);
    const int hb = topOf(HScroll1);
    const int w = widthOf(Picbuf1);
    const int h = heightOf(Picbuf1);
    if (m_state.gZoom == m_state.gZoomMin) {
        Picbuf1->move(Twips::toPixels(halvedTowardZero(leftOf(SSPanel8) - 90 - w) + 45),
                      Twips::toPixels(halvedTowardZero(topOf(SSPanel1) - 90 - h) + 45));
        HScroll1->setValue(0);
        VScroll1->setValue(0);
    } else {
        if (w < m_state.gViewportWidth)
            Picbuf1->move(Twips::toPixels((vr - 45 - w) / 2 + 45), Twips::toPixels((hb - 45 - h) / 2 + 45));
        else
            Picbuf1->move(Twips::toPixels(45), Twips::toPixels(45));
        const int screenW = std::max(1, m_state.gScreenW);
        const int screenH = std::max(1, m_state.gScreenH);
        const double magnification = std::max(1e-6, double(m_state.gZoom * m_state.gViewScale));
        const int pw = w / screenW;
        const int ph = h / screenH;
        VScroll1->setRange(0, rounded(std::abs(Picbuf1->Picture().ImageHeight() - ph / magnification)));
        HScroll1->setRange(0, rounded(std::abs(Picbuf1->Picture().ImageWidth() - pw / magnification)));
        if (!Picbuf1->ZoomMode())
            Picbuf1->SetScrollBarMode(ScrollNeedH + ScrollNeedV);
    }
    if (!m_state.image.gImagePath.isEmpty())
        Picbuf1->show();
}

// Releasing the left button zooms in by one step, any other button out, around the clicked
// pixel; the first click after an open zooms around the picture's middle.
void ViewPict::Picbuf1_MouseUp(int button, int, double x, double y)
{
    if (m_state.gZoomY == -1) {
        m_state.gZoomX = m_state.image.gImageWidth / 2;
        m_state.gZoomY = m_state.image.gImageHeight / 2;
    } else {
        m_state.gZoomX = Picbuf1->ScreenToImageX(rounded(x / std::max(1, m_state.gScreenW))) + 1;
        m_state.gZoomY = Picbuf1->ScreenToImageY(rounded(y / std::max(1, m_state.gScreenH))) + 1;
    }
    if (button == PictureView::LeftButton) {
        if (ZoomAdj->Value() < m_state.gZoomMax)
            ZoomAdj->setValue(ZoomAdj->Value() + 1);
    } else if (ZoomAdj->Value() > m_state.gZoomMin) {
        ZoomAdj->setValue(ZoomAdj->Value() - 1);
    }
}

bool ViewPict::Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    if (m_state.gLoading)
        return false;
    int steps = 0;
    switch (keyCode) {
    case Qt::Key_PageUp: steps = ZoomAdj->LargeChange(); break;
    case Qt::Key_PageDown: steps = -ZoomAdj->LargeChange(); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: steps = 1; break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: steps = -1; break;
    default: return false;
    }
    Q_UNUSED(shift);
    if (m_state.gActiveField != 3)
        return false;
    stepZoomSlider(steps);
    return true;
}

void ViewPict::stepZoomSlider(int steps)
{
    ZoomAdj->setValue(std::clamp(ZoomAdj->Value() + steps, ZoomAdj->Min(), ZoomAdj->Max()));
}

void ViewPict::HScroll1_Scroll()
{
    Picbuf1->SetXpan(HScroll1->sliderPosition());
}

void ViewPict::VScroll1_Scroll()
{
    Picbuf1->SetYpan(VScroll1->sliderPosition());
}
