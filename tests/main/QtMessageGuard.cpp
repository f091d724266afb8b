#include "QtMessageGuard.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

// Messages that tell about the machine the tests run on, the broken files that tests give on
// purpose, or the control's own notices, not about a misuse of Qt.
constexpr std::array harmlessPrefixes = {
    "QStandardPaths: ",              // the runtime folder's owner or rights on a shared machine
    "This plugin does not support ", // what the off-screen platform leaves out
    "qt.qpa.xcb: ",                  // the virtual display's missing extensions
    "qt.multimedia.",                // no sound output on the machine
    "qt.gui.imageio.jpeg: ",         // a broken JPEG file that a test opens
    "camera control: ",              // what the control leaves out of a card listing, and why
};

bool isHarmless(const QString &message)
{
    for (const char *prefix : harmlessPrefixes) {
        if (message.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

QString fullText(const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "default") != 0)
        return QString::fromLatin1(context.category) + QLatin1String(": ") + message;
    return message;
}

void failOnWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString text = fullText(context, message);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (type == QtDebugMsg || type == QtInfoMsg || isHarmless(text))
        return;
    ADD_FAILURE() << "Qt said: " << text.toStdString();
}

} // namespace

void failTestsOnQtWarnings()
{
    qInstallMessageHandler(failOnWarning);
}
