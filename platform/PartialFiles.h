#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The hidden files that whole-file writes (downloads, exports, settings) go through before
// they are renamed over their targets: ".<name>.<eight hexadecimal digits>.part" beside the
// target. The writer holds a lock on its partial file for as long as it writes, so one that
// nobody holds is left over from a program that was killed, and may go.
namespace PartialFiles {

// The partial file's name for a target called name.
QByteArray nameFor(QByteArrayView name, unsigned suffix);

// Whether fileName is a partial file's name, exactly as nameFor makes them.
bool isPartialName(QByteArrayView fileName);

// Takes the writer's lock on its freshly made partial file.
bool holdWhileWriting(int descriptor);

// Removes from folder every regular file with a partial file's name that no writer holds;
// answers how many went. Nothing else in the folder is touched, nor anything below it.
int removeLeftovers(const QString &folder);

// Removes, as removeLeftovers does, the partial files of the one file at target alone: those
// of the other files beside it stay.
int removeLeftoversOf(const QString &target);

} // namespace PartialFiles
