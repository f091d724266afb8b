#include "AttachedImageFixture.h"

#include "imaging/imagefiles/AttachmentFiles.h"
#include "platform/testing/ScopedFileSizeLimit.h"
#include "platform/widgets/ThreeDButton.h"

#include <QAction>

#include <cerrno>
#include <cstring>

class AttachmentWorkingFilesTest : public AttachedImageFixture
{
protected:
    static QString fileTooLarge() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }
};

// An image whose sound note and visible-light picture cannot be prepared on a full disk opens
// all the same; one message tells both, each with its working file and the system's reason,
// and neither the play button nor the visible-light commands offer what is not there.
TEST_F(AttachmentWorkingFilesTest, AFullDiskIsToldOnceForTheNoteAndThePictureOfTheOpenedImage)
{
    const QString path = writeAttachedSit(QStringLiteral("IR000009.SIT"));
    const QString wave = AttachmentFiles::workingPath(QStringLiteral("IR000009.WAV"));
    const QString jpeg = AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::VisiblePicture));
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt("The sound note could not be made ready to play. Cannot write " + wave + ": " + fileTooLarge()
                    + "\r\nThe visible-light picture could not be made ready to show. Cannot write " + jpeg + ": "
                    + fileTooLarge())
        .withIcon(MsgBoxIcon::Exclamation);
    {
        const ScopedFileSizeLimit fullDisk(32);
        ASSERT_TRUE(fullDisk.inForce());
        openAsStartFile(path);
    }
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(state.image.isOpen());
    EXPECT_TRUE(frame->btnPlaysound->isHidden());
    EXPECT_TRUE(frame->btnViewVis->isHidden());
    EXPECT_FALSE(frame->mnuCopyVis->isVisible());

    // With room again the same image opens with both, and nothing more is said.
    openAsStartFile(path);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(frame->btnPlaysound->isHidden());
    EXPECT_FALSE(frame->btnViewVis->isHidden());
}
