#pragma once

#include "platform/WholeFileWriter.h"

#include <QByteArrayView>
#include <QString>

#include <span>
#include <vector>

// Several files written whole together, such as the pictures of one converted image. Each is
// written as WholeFileWriter writes one (beside its target, synced, renamed over it, its
// folder synced), but the disk's work is shared: the disk starts on every file's bytes before
// the first is synced, the files are renamed once all are synced, and each folder is synced
// once for all the files renamed into it. Each file is whole or not written on its own: one
// that fails leaves its old target and no partial file, keeps no other from being written,
// and tells its failure and the system's reason as WholeFileWriter tells them.
namespace WholeFileBatch {

struct File
{
    QString target;
    QByteArrayView bytes;
};

struct Outcome
{
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    QString errorText; // the system's reason
    bool written() const { return failure == WholeFileWriter::Failure::None; }
};

// One outcome a file, in their order.
std::vector<Outcome> writeWhole(std::span<const File> files);

} // namespace WholeFileBatch
