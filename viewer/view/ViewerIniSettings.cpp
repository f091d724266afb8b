/*
 * Reads and writes the five-line viewer settings file. Reading takes the user's config copy when
 * it exists, or else the shipped one. It decodes at most five lines from their native bytes, and
 * fromLines clamps each value. Writing turns the fields back into padded lines and encodes them.
 * SettingsFile then replaces the file whole.
 */
#include "viewer/view/ViewerIniSettings.h"

#include "common/FileNumber.h"
#include "common/Rounding.h"
#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/SettingsFile.h"

#include <cmath>
#include <optional>

namespace {

constexpr int maxImageType = 6;
constexpr int maxPalette = 10;

// A settings number rounded to a 16-bit integer, halves to even; none when it does not fit.
std::optional<int> settingsInteger(const QString &line)
{
    // Padded numbers round-trip: " 3 " from toLines reads back as 3, and 2.5 rounds to 2.
    const double rounded = RoundHalfEven(ParseFileNumber(line));
    // A non-finite value or one outside the 16-bit range gives none, and the callers turn that
    // into 0.
    if (!std::isfinite(rounded) || rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return int(rounded);
}

} // namespace

QString ViewerIniSettings::filePath()
{
    return AppFolders::configFile(fileName());
}

QString ViewerIniSettings::filePathToRead()
{
    const QString own = filePath();
    // When the config file is not there, the shipped data file is read instead.
    return FileFacts::isTaken(own) ? own : AppFolders::shippedDataFile(fileName());
}

ViewerIniSettings ViewerIniSettings::readAtStart(QString *refusal)
{
    const QString path = filePathToRead();
    // The bound applied depends on which file was chosen: user settings for the config path,
    // shipped settings otherwise.
    return read(path, refusal, path == filePath() ? SuiteFiles::ViewerSettings : SuiteFiles::ShippedViewerSettings);
}

ViewerIniSettings ViewerIniSettings::read(const QString &path, QString *refusal, const SuiteFiles::File &kind)
{
    const SettingsFile file = SettingsFile::read(path, kind.longest);
    if (refusal)
        *refusal = file.refused() ? file.refusalMessage() : QString();
    QStringList lines;
    // A folder named in bytes that are not UTF-8 is kept as those bytes, and read back as them.
    for (const QByteArray &line : file.lines(5))
        lines.append(NativePath::decode(line));
    return fromLines(lines);
}

ViewerIniSettings ViewerIniSettings::fromLines(const QStringList &lines)
{
    ViewerIniSettings settings;
    if (lines.size() > 0)
        settings.sourcePath = lines[0];
    if (lines.size() > 1)
        settings.targetPath = lines[1];
    if (lines.size() > 2) {
        const int type = settingsInteger(lines[2]).value_or(0);
        // The type is clamped to the nearest end: 9 becomes 6 and -2 becomes 0.
        settings.defaultImageType = type > maxImageType ? maxImageType : (type < 0 ? 0 : type);
    }
    if (lines.size() > 3) {
        const int palette = settingsInteger(lines[3]).value_or(0);
        // Unlike the type, an out-of-range palette resets to 0 rather than clamping: 12 gives 0.
        settings.defaultPalette = (palette > maxPalette || palette < 0) ? 0 : palette;
    }
    // The unit must match exactly, so "c" or " F" keeps the default "F".
    if (lines.size() > 4 && (lines[4] == QLatin1String("C") || lines[4] == QLatin1String("F")))
        settings.defaultUnit = lines[4];
    return settings;
}

QStringList ViewerIniSettings::toLines() const
{
    const auto padded = [](int number) { return QLatin1Char(' ') + QString::number(number) + QLatin1Char(' '); };
    return {sourcePath, targetPath, padded(defaultImageType), padded(defaultPalette), defaultUnit};
}

bool ViewerIniSettings::write(const QString &path, QString *error, WholeFileWriter::Failure *failure,
                              QList<int> *notKept) const
{
    QList<QByteArray> values;
    for (const QString &line : toLines())
        values << NativePath::encode(line);
    // The target is read first, always with the user-settings bound, and the new lines are written
    // through that reading.
    return SettingsFile::read(path, SuiteFiles::ViewerSettings.longest).writeLines(values, notKept, error, failure);
}
