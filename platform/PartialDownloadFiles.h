#pragma once

#include <QString>

#include <string>

// The hidden files a download is written to before it is renamed over its target:
// ".<name>.<eight hexadecimal digits>.part" beside the target. The writer holds a lock on
// its partial file for as long as it writes, so one that nobody holds is left over from a
// run that was killed, and may go.
namespace PartialDownloadFiles {

// The partial file's name for a target called name.
std::string nameFor(const std::string &name, unsigned suffix);

// Whether fileName is a partial file's name, exactly as nameFor makes them.
bool isPartialName(const QString &fileName);

// Takes the writer's lock on its freshly made partial file.
bool holdWhileWriting(int descriptor);

// Removes from folder every regular file with a partial file's name that no writer holds;
// answers how many went. Nothing else in the folder is touched, nor anything below it.
int removeLeftovers(const QString &folder);

} // namespace PartialDownloadFiles
