#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: the input as bytes, and as a file for the readers that take
// a path. The file lies in one private folder per process, rewritten for each input.
namespace FuzzInput {

QByteArray bytes(const std::uint8_t *data, std::size_t size);
// Writes the input to a file named fileName in the process's folder; its path.
QString asFile(const std::uint8_t *data, std::size_t size, const QString &fileName);
// Keeps the readers' warnings off the fuzzer's output.
void silenceMessages();

} // namespace FuzzInput
