// Writes Pyrelle's sample files of every kind besides SIT: imagewriters <folder>
#include "tools/imagewriters/SampleFiles.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagewriters <folder>\n");
        return 2;
    }
    QString error;
    if (SampleFiles::writeAll(QString::fromLocal8Bit(argv[1]), &error).isEmpty()) {
        std::fprintf(stderr, "imagewriters: cannot write into %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    return 0;
}
