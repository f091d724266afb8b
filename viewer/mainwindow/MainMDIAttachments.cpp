/*
 * Carries out the attachment view's requests on the main window: each setter shows, hides, moves
 * or enables one of the frame's buttons, menus or actions. The two picture buffers it holds are
 * handed out by reference, and a message box reports the attachment working files that could not
 * be prepared.
 */
#include "viewer/mainwindow/MainMDIAttachments.h"

#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/WorkingFileText.h"
#include "viewer/view/Twips.h"

#include "platform/Dialogs.h"
#include "platform/widgets/ThreeDButton.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

void MainMDIAttachments::setPlaySoundButtonVisible(bool visible)
{
    m_frame.btnPlaysound->setVisible(visible);
}

void MainMDIAttachments::setEmbedSoundButtonVisible(bool visible)
{
    m_frame.btnEmbedSound->setVisible(visible);
}

void MainMDIAttachments::setVisibleLightCommandsVisible(bool visible)
{
    m_frame.btnViewVis->setVisible(visible);
    m_frame.mnuView->menuAction()->setVisible(visible);
    m_frame.mnuCopyVis->setVisible(visible);
    m_frame.mnuMerge->setVisible(visible);
}

void MainMDIAttachments::setViewVisibleButtonLeft(int twips)
{
    // The left edge arrives in twips and is converted to pixels; the button keeps its vertical
    // position.
    m_frame.btnViewVis->move(Twips::toPixels(twips), m_frame.btnViewVis->y());
}

void MainMDIAttachments::setSaveCompositeEnabled(bool enabled)
{
    m_frame.mnuSaveComposite->menuAction()->setEnabled(enabled);
}

void MainMDIAttachments::tellNotPrepared(const AttachmentFiles::WriteFailure &sound,
                                         const AttachmentFiles::WriteFailure &visible)
{
    QStringList lines{WorkingFileText::soundNote(sound), WorkingFileText::visiblePicture(visible)};
    // A part with empty text is dropped, so the message holds only the failures that produced a
    // text, one per line.
    lines.removeAll(QString());
    Dialogs::current().messageBox(lines.join(QStringLiteral("\r\n")), MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
}
