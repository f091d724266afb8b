#include "QtStringPrinter.h"

#include <cstdio>
#include <ostream>

void PrintTo(QStringView text, std::ostream *out)
{
    bool plain = true;
    *out << '"';
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'"' || code == u'\\') {
            *out << '\\' << char(code);
        } else if (code >= 0x20 && code < 0x7f) {
            *out << char(code);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(code));
            *out << escaped;
            plain = false;
        }
    }
    *out << '"';
    // A lone surrogate makes the text invalid UTF-16, so only the escaped form is printed.
    if (!plain && text.isValidUtf16())
        *out << "\n    As Text: \"" << text.toString().toStdString() << '"';
}

void PrintTo(const QString &text, std::ostream *out)
{
    PrintTo(QStringView(text), out);
}
