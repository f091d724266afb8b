// Writes Pyrelle's palette.dta: palettegen <output path>
#include "tools/palettes/PaletteRamps.h"

#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: palettegen <palette.dta>\n");
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "palettegen: cannot write %s\n", argv[1]);
        return 1;
    }
    file.write(PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes()));
    if (!file.commit()) {
        std::fprintf(stderr, "palettegen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
