// Writes Pyrelle's sample files of every kind besides SIT: imagewriters <folder>
#include "platform/NativePath.h"
#include "tools/imagewriters/SampleFiles.h"
#include "tools/writercommandline/WriterCommandLine.h"
#include "tools/writercommandline/WriterOutput.h"

int main(int argc, char **argv)
{
    const WriterCommandLine commandLine(argc, argv, "imagewriters <folder>");
    if (!commandLine.path())
        return commandLine.exitCode();
    return WriterOutput::writeFolder("imagewriters", NativePath::decode(*commandLine.path()), SampleFiles::files());
}
