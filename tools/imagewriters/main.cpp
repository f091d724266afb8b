// Writes Pyrelle's sample files of every kind besides SIT: imagewriters <folder>
#include "tools/imagewriters/SampleFiles.h"
#include "tools/writercommandline/WriterCommandLine.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const WriterCommandLine commandLine(argc, argv, "imagewriters <folder>");
    if (!commandLine.path())
        return commandLine.exitCode();
    const std::string &folder = *commandLine.path();
    QString error;
    if (SampleFiles::writeAll(QString::fromLocal8Bit(folder.c_str()), &error).isEmpty()) {
        std::fprintf(stderr, "imagewriters: cannot write into %s: %s\n", folder.c_str(), qPrintable(error));
        return 1;
    }
    return 0;
}
