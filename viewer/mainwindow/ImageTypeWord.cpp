/*
 * Picks the type word shown for an image from the last three characters of its path, upper-cased.
 * The current image and a browser thumbnail each first check the endings where they decide by what
 * the image is, then fall back to the endings both share. An ending neither knows gives the
 * localised word for unknown. A label joins a word to the localised word for an image, and the
 * small TMP kind is recognised by rebuilding its label and comparing.
 */
#include "viewer/mainwindow/ImageTypeWord.h"

#include "common/LangStrings.h"

namespace {

QString ending(const QString &path)
{
    // A path of fewer than three characters is taken whole, so it matches no ending and ends as
    // unknown.
    return path.right(3).toUpper();
}

QString unknownWord()
{
    return GetLangString(273, QStringLiteral("Unknown"));
}

// The words both sources share; empty for the endings where they differ or none applies.
QString commonWord(const QString &end)
{
    if (end == QLatin1String("TXI"))
        return QStringLiteral("TXI");
    if (end == QLatin1String("TIF"))
        return QStringLiteral("TIFF");
    if (end == QLatin1String("JPG"))
        return QStringLiteral("JPEG");
    if (end == QLatin1String("SIT"))
        return QStringLiteral("SIT");
    if (end == QLatin1String("RTI"))
        return QStringLiteral("SnapShot");
    return {};
}

} // namespace

namespace ImageTypeWord {

QString forCurrentImage(const QString &path, bool radiometric, bool isTmp2617)
{
    const QString end = ending(path);
    if (end == QLatin1String("BMP"))
        return radiometric ? QStringLiteral("8163") : QStringLiteral("BMP");
    if (end == QLatin1String("TMP"))
        return isTmp2617 ? QStringLiteral("2617") : QStringLiteral("8526");
    if (end == QLatin1String("SEQ"))
        return QStringLiteral("Sequence");
    // Both source kinds are checked before commonWord, so an ending here never reaches the shared
    // table.
    if (end == QLatin1String("BIN"))
        return QStringLiteral("SIT"); // a raw frame is shown as the SIT image it was taken for
    const QString word = commonWord(end);
    return word.isEmpty() ? unknownWord() : word;
}

QString forThumbnail(const QString &path, int pictureHeight)
{
    const QString end = ending(path);
    if (end == QLatin1String("BMP"))
        return QStringLiteral("BMP");
    if (end == QLatin1String("TMP"))
        return pictureHeight == 207 ? QStringLiteral("2617") : QStringLiteral("8526");
    const QString word = commonWord(end);
    return word.isEmpty() ? unknownWord() : word;
}

QString label(const QString &word)
{
    return word + QLatin1Char(' ') + GetLangString(173, QStringLiteral("Image"));
}

bool isTmp2617Label(const QString &typeLabel)
{
    // The label is rebuilt with the current language, so a label made before a language switch no
    // longer matches.
    return typeLabel == label(QStringLiteral("2617"));
}

bool isEditableWord(const QString &word)
{
    return word == QLatin1String("SIT") || word == QLatin1String("8526") || word == QLatin1String("2617");
}

} // namespace ImageTypeWord
