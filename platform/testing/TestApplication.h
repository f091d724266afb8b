#pragma once

#include <QApplication>

// Widget tests need one QApplication for the whole test program; the first test that needs
// it creates it (the tests run with the offscreen platform).
inline QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "pyrelle_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *application =
        qobject_cast<QApplication *>(QCoreApplication::instance()) ?: new QApplication(argc, argv);
    return *application;
}
