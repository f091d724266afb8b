#pragma once

#include <string>

// The transport library's own files, by the suite's rule for every file it reads or writes
// (see common/SuiteFiles.h), on the C++ runtime alone: a settings file is read only when it
// is a regular file no longer than its bound, opened without waiting for a pipe's writer;
// a file is written whole beside its target, synced and renamed over a regular target only.
namespace PortFiles {

enum class ReadOutcome { Read, Missing, Refused };

// The whole file into *contents; Refused with the reason in *reason for a pipe, a device, a
// socket, a folder, a link loop, a file longer than longest or a failed read.
ReadOutcome readSettings(const std::string& path, long long longest, std::string* contents, std::string* reason);

enum class WriteOutcome { Written, NotConfirmed, Failed };

// Writes bytes to a hidden file beside target (".<name>.<8 hex digits>.part"), syncs it and
// renames it over target, then syncs the folder, all in the one folder that the walk to target
// opened. A link is written through by the rule of every writer (platform/PathWalk.h), at
// every part of the path: the file is made or replaced where its chain of links ends, and the
// links stay. Failed, with the reason in *reason, when a step up to the rename
// failed, target is no regular file, its links lead round in a loop, into a folder that does
// not exist or through another user's link in a folder that is sticky and writable by all;
// nothing is then written. NotConfirmed, with the system's reason, when the bytes are in
// place under target but the folder could not be synced.
WriteOutcome writeWhole(const std::string& target, const std::string& bytes, std::string* reason);

// Makes the folder and its missing folders above it by the same rule; false, with the reason
// in *reason (when given), when it is no folder now.
bool makeFolders(const std::string& folder, std::string* reason = nullptr);

} // namespace PortFiles
