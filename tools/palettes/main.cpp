// Writes Pyrelle's palette.dta: palettegen <output path>
#include "platform/NativePath.h"
#include "tools/palettes/PaletteRamps.h"
#include "tools/writercommandline/WriterCommandLine.h"
#include "tools/writercommandline/WriterOutput.h"

int main(int argc, char **argv)
{
    const WriterCommandLine commandLine(argc, argv, "palettegen <palette.dta>");
    // Without a path, exits with whatever code the command-line parser chose.
    if (!commandLine.path())
        return commandLine.exitCode();
    // Builds all palettes and their file image in memory before anything is handed on for writing.
    return WriterOutput::writeFile("palettegen", NativePath::decode(*commandLine.path()),
                                   PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes()));
}
