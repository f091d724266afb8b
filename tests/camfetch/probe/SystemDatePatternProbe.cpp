// Prints the text band's date pattern for the regional settings that this process starts
// with: Qt reads the system's date form once, so each setting needs a process of its own.
#include "downloadwindow/DatePattern.h"

#include <cstdio>

int main()
{
    std::fputs(SystemDatePattern().toUtf8().constData(), stdout);
    return 0;
}
