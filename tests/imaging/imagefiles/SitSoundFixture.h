#pragma once

#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include "platform/AppFolders.h"
#include "platform/testing/FakeWaveDevice.h"

#include "SoundFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// SIT images with a sound note written into a scratch folder, played on a fake wave device;
// the working copies of the notes are cleared after each test.
class SitSoundFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        note.rate = 8000;
        note.samples = {1023, 0, 513};
    }
    void TearDown() override { AppFolders::removePrivateTempDir(); }

    QString path(const QString &name) const { return folder.filePath(name); }
    static QString working(const char *name) { return AppFolders::tempFile(QLatin1String(name)); }

    QString writeImage(const QString &name, const SitAttachmentSpec &layout)
    {
        SoundFixtures::writeAll(path(name), SitAttachmentWriter::buildFile(layout));
        return path(name);
    }

    QTemporaryDir folder;
    FakeWaveDevice device;
    SoundNoteSpec note;
};
