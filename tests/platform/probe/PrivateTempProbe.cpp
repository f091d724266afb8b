// Makes the private temporary folder, puts a file in it, prints the folder and exits
// normally; the folder must be gone afterwards.
#include "platform/AppFolders.h"

#include <QFile>

#include <cstdio>

int main()
{
    QFile file(AppFolders::tempFile(QStringLiteral("SONVISTA.WAV")));
    if (!file.open(QIODevice::WriteOnly) || file.write("RIFF") != 4)
        return 1;
    file.close();
    std::puts(qPrintable(AppFolders::privateTempDir()));
    return 0;
}
