// The Edit menu: pictures of the current image on the desktop clipboard.
#include "viewer/mainwindow/MainMDI.h"

#include "imaging/state/ViewerState.h"
#include "platform/Clipboard.h"
#include "platform/PictureBuffer.h"
#include "platform/widgets/PictureView.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/view/ViewPict.h"

#include <QAction>
#include <QLabel>

namespace {

// The name stored in gActiveChild while the view window is shown; the first two copy commands go
// on only when it matches.
const QString ViewWindowName = QStringLiteral("VIEWPICT");

} // namespace

void MainMDI::connectCopyCommands()
{
    connect(mnucopyclip, &QAction::triggered, this, &MainMDI::mnucopyclip_Click);
    connect(mnucopyclip2, &QAction::triggered, this, &MainMDI::mnucopyclip2_Click);
    connect(mnucopyclip3, &QAction::triggered, this, &MainMDI::mnucopyclip3_Click);
    connect(mnuCopyVis, &QAction::triggered, this, &MainMDI::mnuCopyVis_Click);
    connect(mnuMerge, &QAction::triggered, this, &MainMDI::mnuMerge_Click);
}

// The view window is the frame's only child window; it is the active one while it is shown.
QString MainMDI::activeChildName() const
{
    // Empty when there is no view or it is hidden, so those commands return without touching the
    // clipboard.
    return m_view && !m_view->isHidden() ? ViewWindowName : QString();
}

// The fixed picture of the view window's welcome panel.
QImage MainMDI::welcomePicture() const
{
    return m_view ? m_view->Image1->pixmap().toImage() : QImage();
}

void MainMDI::mnucopyclip_Click()
{
    m_state.gActiveChild.clear();
    m_state.gActiveChild = activeChildName();
    if (m_state.gActiveChild != ViewWindowName)
        return;
    Clipboard::clear();
    const PictureView *shown = m_view->Picbuf1;
    // With the picture hidden or empty, the welcome panel's picture is copied instead; a shown
    // picture goes out converted to 32-bit RGB.
    if (!shown->isHidden() && !shown->Picture().IsEmpty())
        Clipboard::setImage(shown->Picture().PictureObject().convertToFormat(QImage::Format_RGB32));
    else
        Clipboard::setImage(welcomePicture());
}

void MainMDI::mnucopyclip2_Click()
{
    m_state.gActiveChild.clear();
    m_state.gActiveChild = activeChildName();
    if (m_state.gActiveChild != ViewWindowName)
        return;
    Clipboard::clear();
    if (!m_state.image.isOpen()) {
        Clipboard::setImage(welcomePicture());
        return;
    }
    m_view->BuildPaletteBarImage();
    m_view->PicBuf6->CopyToClipboard(PictureBuffer::ClipboardWholePicture);
}

void MainMDI::mnucopyclip3_Click()
{
    // Unlike the two copies above, this one neither checks the active child nor clears the
    // clipboard first; without a view, welcomePicture gives an empty image.
    if (!m_state.image.isOpen() || !m_view) {
        Clipboard::setImage(welcomePicture());
        return;
    }
    m_view->BuildPaletteBarImage();
    m_view->Picbuf3->CopyToClipboard(PictureBuffer::ClipboardWholePicture);
}

void MainMDI::mnuCopyVis_Click()
{
    if (!m_state.image.isOpen() || !m_attachments)
        return;
    PictureBuffer &visible = m_attachments->Picbuf3;
    // The working rectangle is set to the whole visible-light picture, so the rectangle copy takes
    // all of it.
    visible.SetRect(0, 0, visible.ImageWidth(), visible.ImageHeight());
    visible.CopyToClipboard(PictureBuffer::ClipboardWorkingRectangle);
}

void MainMDI::mnuMerge_Click()
{
    if (!m_state.image.isOpen() || !m_view)
        return;
    // The composite is built into the view's Picbuf3 first, so the clipboard gets the shown
    // picture, its palette bar and the visible-light picture together.
    buildComposite();
    m_view->Picbuf3->CopyToClipboard(PictureBuffer::ClipboardWholePicture);
}
