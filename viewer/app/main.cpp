#include "downloadwindow/DatePattern.h"
#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/frmDownLoad.h"
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/NativePath.h"
#include "platform/widgets/AccessibleControls.h"
#include "platform/PictureMemory.h"
#include "platform/SuiteFonts.h"
#include "platform/audio/QtWaveDevice.h"
#include "platform/widgets/QtDialogs.h"
#include "viewer/browser/ImageBrowser.h"
#include "imaging/display/Palettes.h"
#include "imaging/imagefiles/CameraAttachments.h"
#include "viewer/mainwindow/ImageCoreServices.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "imaging/state/ViewerState.h"
#include "viewer/view/Main.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    PictureMemory::KeepFreedPictures();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pyrelle Viewer"));
    SuiteFonts::UseWindowFont();
    AccessibleControls::Install();
    ProgramLanguage::Use(viewerStringTable());
    QtDialogs dialogs;
    Dialogs::setCurrent(&dialogs);

    ViewerState state;
    ViewerServices services;
    MainMDI frame(state, services);
    QtWaveDevice imageSound; // the view window's sound device
    MainMDIAttachments attachmentControls(frame, imageSound);
    frame.useAttachments(attachmentControls);
    QtWaveDevice thumbnailSound; // the frame's own sound device, for the browser's notes
    frame.useThumbnailSound(thumbnailSound);
    CameraAttachments attachments(attachmentControls);
    UseImageCore(services, state, frame, {}, &attachments);
    // Leaving the event loop ends the program without any window's close handling.
    services.endProgram = [](int code) { QCoreApplication::exit(code); };
    services.showDownloadWindow = [&state](QWidget &owner) {
        DownloadWindowSetup setup;
        setup.program = DownloadProgram::Viewer;
        setup.palette = [&state](int p) { return state.gPalettes[std::size_t(p)]; };
        setup.paletteReversed = [&state](int p) { return IsPaletteReversed(state, p); };
        setup.datePattern = SystemDatePattern();
        setup.settingsPath = DownloadIni::filePath();
        frmDownLoad window(setup, &owner);
        Dialogs::current().showModal(window);
    };
    UseImageBrowser(services, state, frame);
    // Everything after the program name, as one text: a path with blanks stays one path, and
    // a name in other bytes than UTF-8 keeps them (Qt's own arguments would lose them).
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << NativePath::decode(argv[i]);
    Main *splash = new Main(state, frame, words.join(QLatin1Char(' ')));
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->Form_Load();
    splash->show();
    const int code = QApplication::exec();
    Dialogs::setCurrent(nullptr);
    return code;
}
