#pragma once

#include <QApplication>

// One application object for the whole test program, made on first use (widgets, fonts
// and printing need it).
inline QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "focalis_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = QApplication::instance() ? qobject_cast<QApplication *>(QApplication::instance())
                                                        : new QApplication(argc, argv);
    return *app;
}
