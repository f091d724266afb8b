#pragma once

#include "platform/widgets/AccessibleControls.h"
#include "platform/SuiteFonts.h"
#include "platform/testing/ScreenReaderBridge.h"

#include <QApplication>

// Widget tests need one QApplication for the whole test program; the first test that needs
// it creates it, with the programs' window font, and with accessibility on where the test
// run serves a screen reader.
inline QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "pyrelle_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        auto *existing = qobject_cast<QApplication *>(QCoreApplication::instance());
        QApplication *made = existing ? existing : new QApplication(argc, argv);
        SuiteFonts::UseWindowFont();
        AccessibleControls::Install();
        awaitScreenReaderBridge();
        return made;
    }();
    return *application;
}
