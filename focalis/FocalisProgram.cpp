/*
 * Starts the calculator. It sets up the application with its names, window font and accessible
 * controls, then installs the string table and a Qt dialog provider. Finally it shows the splash
 * window over the shared state and the shipped lens table, and runs the event loop.
 */
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "focalis/FocalisState.h"
#include "focalis/Main.h"
#include "platform/widgets/AccessibleControls.h"
#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/SuiteFonts.h"
#include "platform/widgets/QtDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Focalis"));
    QApplication::setApplicationDisplayName(QStringLiteral("Focalis"));
    SuiteFonts::UseWindowFont();
    AccessibleControls::Install();

    ProgramLanguage::Use(focalisStringTable());
    QtDialogs dialogs;
    Dialogs::setCurrent(&dialogs);

    FocalisState state;
    // The splash deletes itself when it closes, so nothing here frees it.
    auto *splash = new Main(state, AppFolders::shippedDataFile(QLatin1String(SuiteFiles::LensTable.name)));
    splash->show();
    const int result = application.exec();
    // The current dialogs are reset before the local provider goes out of scope.
    Dialogs::setCurrent(nullptr);
    return result;
}
