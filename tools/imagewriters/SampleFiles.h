#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Pyrelle's sample files of every kind besides SIT, one scene each: a warm spot on a
// gradient. Written into folder as sample.tmp (large TMP), sample2617.tmp (small TMP),
// sample.bin, sample.txi, samplecal.bmp, sample.rti (version 2.1, three frames, with
// sample-000.APD … sample-002.APD beside it) and samplev3.rti (version 3.0, 8-bit).
namespace SampleFiles {

// Each file's name and bytes.
QList<std::pair<QString, QByteArray>> files();
// The names written, or an error text in *error.
QStringList writeAll(const QString &folder, QString *error = nullptr);

} // namespace SampleFiles
