/*
 * Sets up the Qt application and its dialogs, runs the start-up, then the event loop.
 */
#include "camfetch/CamfetchState.h"
#include "camfetch/Global.h"
#include "common/strings/ProgramStringTables.h"
#include "common/LangStrings.h"
#include "platform/widgets/AccessibleControls.h"
#include "platform/PictureMemory.h"
#include "platform/SuiteFonts.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    PictureMemory::KeepFreedPictures();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Camfetch"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pyrelle Camfetch"));
    SuiteFonts::UseWindowFont();
    AccessibleControls::Install();

    ProgramLanguage::Use(camfetchStringTable());
    QtDialogs dialogs;
    // Start-up and the window reach the dialogs through Dialogs::current, so they are installed
    // first and cleared on every exit before the local dialogs object goes out of scope.
    Dialogs::setCurrent(&dialogs);

    CamfetchState state;
    if (!StartProgram(state)) {
        Dialogs::setCurrent(nullptr);
        return 1;
    }
    const int result = application.exec();
    Dialogs::setCurrent(nullptr);
    return result;
}
