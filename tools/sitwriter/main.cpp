// Writes Pyrelle's sample SIT image: sitwriter <output.sit>
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/writercommandline/WriterCommandLine.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    const WriterCommandLine commandLine(argc, argv, "sitwriter <output.sit>");
    if (!commandLine.path())
        return commandLine.exitCode();
    const std::string &output = *commandLine.path();
    const QString path = QString::fromLocal8Bit(output.c_str());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!SitWriter::writeFile(path, sampleScene(), &error)) {
        std::fprintf(stderr, "sitwriter: cannot write %s: %s\n", output.c_str(), qPrintable(error));
        return 1;
    }
    return 0;
}
