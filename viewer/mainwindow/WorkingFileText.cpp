/*
 * Builds the messages shown when an image's sound note or visible-light picture could not be
 * written out: a translated sentence naming what failed, followed by the platform's cannot-write
 * text for the path and the system's reason.
 */
#include "viewer/mainwindow/WorkingFileText.h"

#include "common/LangStrings.h"
#include "common/PlatformMessage.h"

namespace {

QString message(int id, const char *english, const AttachmentFiles::WriteFailure &failure)
{
    // A failure that did not happen gives the empty text, so there is nothing to show.
    if (!failure.happened())
        return {};
    return GetLangString(id, QString::fromUtf8(english))
        .arg(PlatformText(PlatformMessage::CannotWrite, {failure.path, failure.systemReason}));
}

} // namespace

namespace WorkingFileText {

QString soundNote(const AttachmentFiles::WriteFailure &failure)
{
    return message(870, "The sound note could not be made ready to play. %1", failure);
}

QString visiblePicture(const AttachmentFiles::WriteFailure &failure)
{
    return message(871, "The visible-light picture could not be made ready to show. %1", failure);
}

} // namespace WorkingFileText
