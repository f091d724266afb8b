#include "viewer/view/ViewerIniSettings.h"

#include "common/FileNumber.h"
#include "common/Rounding.h"
#include "platform/AppFolders.h"
#include "platform/RegularFile.h"
#include "platform/WholeFileWriter.h"

#include <QFile>

#include <cmath>
#include <optional>

namespace {

constexpr int maxImageType = 6;
constexpr int maxPalette = 10;

// A settings number rounded to a 16-bit integer, halves to even; none when it does not fit.
std::optional<int> settingsInteger(const QString &line)
{
    const double rounded = RoundHalfEven(ParseFileNumber(line));
    if (!std::isfinite(rounded) || rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return int(rounded);
}

} // namespace

QString ViewerIniSettings::filePath()
{
    return AppFolders::configDir() + fileName();
}

QString ViewerIniSettings::filePathToRead()
{
    const QString own = filePath();
    return QFile::exists(own) ? own : AppFolders::shippedDataFile(fileName());
}

ViewerIniSettings ViewerIniSettings::read(const QString &path)
{
    // Five short lines: what lies beyond the first kilobytes is never a setting.
    constexpr qint64 LongestRead = 64 * 1024;
    const RegularFile file = RegularFile::open(path);
    if (!file.ok())
        return {};
    const QByteArray bytes = file.readAt(0, LongestRead);
    QStringList lines;
    qsizetype start = 0;
    while (lines.size() < 5 && start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        QByteArray line = bytes.mid(start, end < 0 ? -1 : end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(QString::fromUtf8(line));
        start = end < 0 ? bytes.size() : end + 1;
    }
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
        settings.defaultImageType = type > maxImageType ? maxImageType : (type < 0 ? 0 : type);
    }
    if (lines.size() > 3) {
        const int palette = settingsInteger(lines[3]).value_or(0);
        settings.defaultPalette = (palette > maxPalette || palette < 0) ? 0 : palette;
    }
    if (lines.size() > 4 && (lines[4] == QLatin1String("C") || lines[4] == QLatin1String("F")))
        settings.defaultUnit = lines[4];
    return settings;
}

QStringList ViewerIniSettings::toLines() const
{
    const auto padded = [](int number) { return QLatin1Char(' ') + QString::number(number) + QLatin1Char(' '); };
    return {sourcePath, targetPath, padded(defaultImageType), padded(defaultPalette), defaultUnit};
}

bool ViewerIniSettings::write(const QString &path, QString *error) const
{
    QByteArray content;
    for (const QString &line : toLines())
        content += line.toUtf8() + "\r\n";
    return WholeFileWriter::writeWhole(path, content, error);
}
