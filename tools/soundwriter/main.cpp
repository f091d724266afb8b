// Writes camera sound notes and SIT files with each kind of attachment into a folder:
// NOTE0001.SND (a separate note), code1.sit (note inside), code2.sit (picture),
// code3.sit (note and picture), appended.sit (an appended WAV), separate.sit (names
// NOTE0001.SND) and old.sit (a version-3.0 camera with a note file).
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"
#include "platform/NativePath.h"
#include "tools/writercommandline/WriterCommandLine.h"
#include "tools/writercommandline/WriterOutput.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const WriterCommandLine commandLine(argc, argv, "soundwriter <folder>");
    if (!commandLine.path())
        return commandLine.exitCode();
    SoundNoteSpec noteSpec;
    noteSpec.samples = SoundNoteWriter::toneSamples(8000);
    const QByteArray note = SoundNoteWriter::buildNote(noteSpec);
    const QByteArray jpeg = SitAttachmentWriter::jpegPicture(320, 240);
    std::vector<std::int16_t> waveSamples;
    for (const int value : noteSpec.samples)
        waveSamples.push_back(std::int16_t(value * 32));
    const QByteArray wave = SoundNoteWriter::waveFile(noteSpec.rate, waveSamples);

    SitAttachmentSpec code1;
    code1.id = "PYRL 4.00 ";
    code1.attachmentCode = 1;
    code1.note = note;
    SitAttachmentSpec code2 = code1;
    code2.attachmentCode = 2;
    code2.note.clear();
    code2.jpeg = jpeg;
    SitAttachmentSpec code3 = code1;
    code3.attachmentCode = 3;
    code3.jpeg = jpeg;
    SitAttachmentSpec separate;
    separate.soundPos = "NOTE0001";
    separate.soundKind = "SND";
    SitAttachmentSpec old = separate;
    old.id = "PYRL 3.00 ";
    SitAttachmentSpec appended; // a version whose files carry no note behind the pixels
    appended.id = "PYRL 3.00 ";
    appended.appendedWave = wave;

    return WriterOutput::writeFolder("soundwriter", NativePath::decode(*commandLine.path()),
                                     {
                                         {QStringLiteral("NOTE0001.SND"), note},
                                         {QStringLiteral("code1.sit"), SitAttachmentWriter::buildFile(code1)},
                                         {QStringLiteral("code2.sit"), SitAttachmentWriter::buildFile(code2)},
                                         {QStringLiteral("code3.sit"), SitAttachmentWriter::buildFile(code3)},
                                         {QStringLiteral("separate.sit"), SitAttachmentWriter::buildFile(separate)},
                                         {QStringLiteral("appended.sit"), SitAttachmentWriter::buildFile(appended)},
                                         {QStringLiteral("old.sit"), SitAttachmentWriter::buildFile(old)},
                                     });
}
