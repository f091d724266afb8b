// Writes Pyrelle's palette.dta: palettegen <output path>
#include "tools/palettes/PaletteRamps.h"
#include "tools/writercommandline/WriterCommandLine.h"

#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    const WriterCommandLine commandLine(argc, argv, "palettegen <palette.dta>");
    if (!commandLine.path())
        return commandLine.exitCode();
    const std::string &output = *commandLine.path();
    QSaveFile file(QString::fromLocal8Bit(output.c_str()));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "palettegen: cannot write %s\n", output.c_str());
        return 1;
    }
    file.write(PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes()));
    if (!file.commit()) {
        std::fprintf(stderr, "palettegen: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
