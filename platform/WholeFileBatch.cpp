#include "platform/WholeFileBatch.h"

#include <memory>

namespace WholeFileBatch {
namespace {

using Writers = std::vector<std::unique_ptr<WholeFileWriter>>;

bool isInPlace(const WholeFileWriter &writer)
{
    return writer.failure() == WholeFileWriter::Failure::None;
}

// The first file before the given one that was renamed into the same folder, whose folder's
// sync stands for both; none when it is the first.
const WholeFileWriter *confirmedBefore(const Writers &writers, std::size_t index)
{
    for (std::size_t before = 0; before < index; ++before) {
        const WholeFileWriter &earlier = *writers[before];
        const bool renamed = isInPlace(earlier) || earlier.failure() == WholeFileWriter::Failure::NotConfirmed;
        if (renamed && earlier.sameFolder(*writers[index]))
            return &earlier;
    }
    return nullptr;
}

} // namespace

std::vector<Outcome> writeWhole(std::span<const File> files)
{
    Writers writers;
    writers.reserve(files.size());
    for (const File &file : files) {
        auto writer = std::make_unique<WholeFileWriter>(file.target);
        // Each write starts the disk on the bytes at once.
        if (!writer->begin() || !writer->write(file.bytes))
            writer->discard();
        writers.push_back(std::move(writer));
    }
    // The first sync waits for the disk to take the other files' bytes too: those after it
    // find little left to do.
    for (const auto &writer : writers)
        writer->sync();
    for (const auto &writer : writers)
        writer->putInPlace();
    for (std::size_t i = 0; i < writers.size(); ++i) {
        if (!isInPlace(*writers[i]))
            continue;
        if (const WholeFileWriter *confirmed = confirmedBefore(writers, i))
            writers[i]->takeConfirmation(*confirmed);
        else
            writers[i]->confirm();
    }
    std::vector<Outcome> outcomes;
    outcomes.reserve(writers.size());
    for (const auto &writer : writers)
        outcomes.push_back({writer->failure(), writer->errorText()});
    return outcomes;
}

} // namespace WholeFileBatch
