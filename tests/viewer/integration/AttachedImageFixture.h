#pragma once

#include "ViewerFixture.h"

#include "imaging/imagefiles/CameraAttachments.h"
#include "platform/AppFolders.h"
#include "platform/testing/FakeWaveDevice.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"
#include "viewer/mainwindow/MainMDIAttachments.h"

// Viewer as the program puts it together, with the frame's attachment controls on a fake
// wave device: SIT images open with their sound note and visible-light picture.
class AttachedImageFixture : public ViewerFixture
{
protected:
    AttachedImageFixture()
    {
        frame->useAttachments(attachmentControls);
        UseImageCore(services, state, *frame, folder.filePath(QStringLiteral("palette.dta")), &attachments);
    }

    void TearDown() override { AppFolders::removePrivateTempDir(); }

    // The gradient scene with a sound note and a visible-light picture of width × height.
    QString writeAttachedSit(const QString &name, int width = 320, int height = 240)
    {
        SoundNoteSpec note;
        note.samples = {1023, 0, 513};
        SitAttachmentSpec layout;
        layout.id = "PYRL 4.00 ";
        layout.attachmentCode = 3;
        layout.note = SoundNoteWriter::buildNote(note);
        layout.jpeg = SitAttachmentWriter::jpegPicture(width, height);
        layout.image = gradientScene();
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SitAttachmentWriter::buildFile(layout));
        return path;
    }

    FakeWaveDevice imageSound; // ViewPict.MMControl1
    MainMDIAttachments attachmentControls{*frame, imageSound};
    CameraAttachments attachments{attachmentControls};
};
