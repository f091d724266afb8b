// File > Close, File > Exit and the frame's close request.
#include "viewer/mainwindow/MainMDI.h"

#include "common/LangStrings.h"
#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/state/ViewerState.h"
#include "platform/widgets/ThreeDButton.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "viewer/view/ViewPict.h"

#include <QAction>
#include <QCoreApplication>

namespace {

constexpr int StatusPanelsOfTheImage = 6;

} // namespace

void MainMDI::connectCloseCommands()
{
    connect(mnuClose, &QAction::triggered, this, &MainMDI::mnuClose_Click);
    connect(mnuExit, &QAction::triggered, this, &MainMDI::mnuExit_Click);
}

void MainMDI::deleteWorkingFiles()
{
    CurrentImage &image = m_state.image;
    AttachmentFiles::removeWorkingFile(image.gSoundTempPath);
    image.gSoundTempPath.clear();
    image.gSoundTempName.clear();
    AttachmentFiles::removeWorkingFile(AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::VisiblePicture)));
}

// Back to the state without an image. The picture buffer, palette, range, unit, zoom and the
// working files stay as they are; the next open replaces them.
void MainMDI::mnuClose_Click()
{
    ImageView &view = imageView();
    view.stopSound();
    setSoundPlaying(nullptr);
    view.restoreDefaultPointer();
    view.unloadVisibleWindow();
    mnuCopyVis->setVisible(false);
    mnuMerge->setVisible(false);
    btnPlaysound->hide();
    btnEmbedSound->hide();
    btnViewVis->hide();
    view.setFrameTitle(GetLangString(189, QStringLiteral("Pyrelle Viewer")));
    m_state.image.gImagePath.clear();
    m_state.image.gImageName.clear();
    // No image, no temperatures: a unit switch now changes only the unit.
    m_state.image.gRadiometric = false;
    m_state.gScaleTopText = QStringLiteral("255");
    m_state.gScaleBottomText = QStringLiteral("0");
    if (m_view) {
        view.setPictureVisible(false);
        view.setPanelVisible(ImageView::Panel::UserRange, false);
        view.setPanelVisible(ImageView::Panel::Legend, false);
        view.setPanelVisible(ImageView::Panel::Busy, true);
    }
    for (int panel = 1; panel <= StatusPanelsOfTheImage; ++panel)
        setStatusPanelText(panel, QString());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    m_state.gClosing = false;
}

// Ends the program at once: no window's close handling runs, nothing is saved.
void MainMDI::mnuExit_Click()
{
    m_state.gClosing = true;
    imageView().stopSound();
    setSoundPlaying(nullptr);
    imageView().restoreDefaultPointer();
    imageView().unloadVisibleWindow();
    deleteWorkingFiles();
    endProgram(0);
}

void MainMDI::MDIForm_QueryUnload()
{
    imageView().stopSound();
    QCoreApplication::processEvents();
    imageView().unloadVisibleWindow();
    deleteWorkingFiles();
    m_state.gClosing = true;
}
