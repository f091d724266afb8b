// Writes camera sound notes and SIT files with each kind of attachment into a folder:
// NOTE0001.SND (a separate note), code1.sit (note inside), code2.sit (picture),
// code3.sit (note and picture), appended.sit (an appended WAV), separate.sit (names
// NOTE0001.SND) and old.sit (a version-3.0 camera with a note file).
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QDir>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: soundwriter <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "cannot make " << folder.path() << "\n";
        return 1;
    }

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
    SitAttachmentSpec appended;
    appended.appendedWave = wave;

    bool ok = SitAttachmentWriter::writeFile(folder.filePath(QStringLiteral("NOTE0001.SND")), note);
    ok &= SitAttachmentWriter::writeFile(folder.filePath(QStringLiteral("code1.sit")), SitAttachmentWriter::buildFile(code1));
    ok &= SitAttachmentWriter::writeFile(folder.filePath(QStringLiteral("code2.sit")), SitAttachmentWriter::buildFile(code2));
    ok &= SitAttachmentWriter::writeFile(folder.filePath(QStringLiteral("code3.sit")), SitAttachmentWriter::buildFile(code3));
    ok &= SitAttachmentWriter::writeFile(folder.filePath(QStringLiteral("separate.sit")), SitAttachmentWriter::buildFile(separate));
    ok &= SitAttachmentWriter::writeFile(folder.filePath(QStringLiteral("appended.sit")), SitAttachmentWriter::buildFile(appended));
    ok &= SitAttachmentWriter::writeFile(folder.filePath(QStringLiteral("old.sit")), SitAttachmentWriter::buildFile(old));
    if (!ok) {
        QTextStream(stderr) << "cannot write into " << folder.path() << "\n";
        return 1;
    }
    return 0;
}
