// Writes Pyrelle's sample SIT image: sitwriter <output.sit>
#include "platform/NativePath.h"
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/writercommandline/WriterCommandLine.h"
#include "tools/writercommandline/WriterOutput.h"

int main(int argc, char **argv)
{
    const WriterCommandLine commandLine(argc, argv, "sitwriter <output.sit>");
    // Without a path, exits with the code the command-line parser chose.
    if (!commandLine.path())
        return commandLine.exitCode();
    // The sample scene is built and encoded in memory, then passed to WriterOutput under the
    // tool's name.
    return WriterOutput::writeFile("sitwriter", NativePath::decode(*commandLine.path()), SitWriter::buildFile(sampleScene()));
}
