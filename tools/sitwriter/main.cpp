// Writes Pyrelle's sample SIT image: sitwriter <output.sit>
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sitwriter <output.sit>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!SitWriter::writeFile(path, sampleScene(), &error)) {
        std::fprintf(stderr, "sitwriter: cannot write %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    return 0;
}
