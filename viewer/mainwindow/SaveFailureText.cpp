/*
 * Builds the texts shown when a save fails. Each message is looked up by language-string id, with
 * English as the fallback. The in-place messages share one layout, built by message: a headline,
 * the file's path, the reason from reason, and any system reason, joined with CRLF. A write the
 * disk did not confirm gets WholeFileWriter's own message instead, both for in-place changes and
 * for picture exports.
 */
#include "viewer/mainwindow/SaveFailureText.h"

#include "common/LangStrings.h"
#include "platform/WholeFileWriter.h"

#include <QStringList>

namespace {

// Example: a read-only file gives the text of id 700 or 701, then the path, then the text of 703,
// then the system's reason when it refused, each on its own line.
QString message(int id, const char *english, const QString &path, ImageFileRewrite::Failure failure,
                const QString &systemReason)
{
    // A file that was written is no change that failed: what is told is only that the disk did
    // not confirm it, as for every other file written.
    if (failure == ImageFileRewrite::Failure::NotConfirmed)
        return WholeFileWriter::notConfirmedMessage(path, systemReason);
    QStringList lines{GetLangString(id, QString::fromUtf8(english)), path, SaveFailureText::reason(failure)};
    if (!systemReason.isEmpty())
        lines.append(systemReason);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

namespace SaveFailureText {

QString reason(ImageFileRewrite::Failure failure)
{
    using ImageFileRewrite::Failure;
    // Unreadable and WriteFailed share one text. None, and any value the switch does not name,
    // yields an empty string.
    switch (failure) {
    case Failure::Missing:
        return GetLangString(702, QStringLiteral("The file does not exist."));
    case Failure::ReadOnly:
        return GetLangString(703, QStringLiteral("The file is read-only."));
    case Failure::WrongKind:
        return GetLangString(704, QStringLiteral("The file is not an image of this kind."));
    case Failure::Changed:
        return GetLangString(705, QStringLiteral("The file has changed since it was opened."));
    case Failure::Unreadable:
    case Failure::WriteFailed:
        return GetLangString(706, QStringLiteral("The file could not be written; it is unchanged."));
    case Failure::TooLargeForSound:
        return GetLangString(708, QStringLiteral("The image is too large to hold a sound: its header gives the "
                                                 "sound's position in eight digits."));
    case Failure::NoRoomForSound:
        return GetLangString(709, QStringLiteral("The image and the sound together would be larger than an image "
                                                 "file can be (256 MB)."));
    case Failure::NotConfirmed:
        return GetLangString(844, QStringLiteral("The file was written; the system could not confirm that it is safe on disk."));
    case Failure::None:
        break;
    }
    return {};
}

QString commentAndMemo(const QString &path, ImageFileRewrite::Failure failure, const QString &systemReason)
{
    return message(700, "The comment and memo could not be saved.", path, failure, systemReason);
}

QString soundIntoImage(const QString &path, ImageFileRewrite::Failure failure, const QString &systemReason)
{
    return message(701, "The sound could not be saved into the image.", path, failure, systemReason);
}

QString pictureNotSaved(const QString &target, const QString &why, bool notConfirmed)
{
    // The %1 of the looked-up text is replaced by why, so a translation decides where the reason
    // goes.
    return notConfirmed ? WholeFileWriter::notConfirmedMessage(target, why)
                        : GetLangString(955, QStringLiteral("The picture was not saved. %1")).arg(why);
}

} // namespace SaveFailureText
