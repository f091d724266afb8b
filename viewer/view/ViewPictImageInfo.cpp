/*
 * Opens the image information dialog for an open image. The skip-activate flag is set, and
 * gInfoFilling is raised only while the dialog copies in the current image's details.
 */
#include "viewer/view/ViewPict.h"

#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/frmImageInfo.h"

void ViewPict::SSCommand10_Click()
{
    if (!m_state.image.isOpen())
        return;
    m_state.gSkipActivate = true;
    m_state.gInfoFilling = true;
    frmImageInfo dialog(m_state, m_frame, nullptr);
    dialog.FillFromCurrentImage();
    m_state.gInfoFilling = false;
    Dialogs::current().showModal(dialog);
}
