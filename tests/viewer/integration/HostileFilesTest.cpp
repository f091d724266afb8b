// Files that are no image whatever their names say: a device, a FIFO or a socket named like
// an image is refused at once with a clear message, on the command line and from the open
// dialog, and the viewer is left without an image, never hanging or reading without end.
#include "ViewerFixture.h"

#include "platform/testing/HostileFiles.h"
#include "platform/widgets/ThreeDPanel.h"
#include "tests/main/CaseName.h"


namespace {

struct HostileOpen
{
    HostileFiles::Kind kind;
    bool fromCommandLine;
};

// Opens path as the user would, on the command line or from the open dialog, answering the
// refusal that must name it.
class RefusedOpenTest : public ViewerFixture
{
protected:
    void openRefused(const QString &path, const QString &message, bool fromCommandLine)
    {
        if (fromCommandLine) {
            dialogs.answer(MsgBoxAnswer::Ok).withPrompt(message);
            openAsStartFile(path);
        } else {
            dialogs.chooseFile(path);
            dialogs.answer(MsgBoxAnswer::Ok).withPrompt(message);
            frame->mnuLoadIMG->trigger();
        }
    }
};

class HostileFilesTest : public RefusedOpenTest, public testing::WithParamInterface<HostileOpen>
{
};

TEST_P(HostileFilesTest, EveryReaderRefusesAtOnceAndLeavesNoImage)
{
    const HostileOpen c = GetParam();
    for (const char *extension : {"SIT", "TMP", "RTI", "BIN", "BMP", "TXI", "JPG", "TIF"}) {
        SCOPED_TRACE(extension);
        openAsStartFile(writeSit(QStringLiteral("good.sit")));
        ASSERT_FALSE(view->Picbuf1->isHidden());
        const QString path = folder.filePath(QStringLiteral("x.%1").arg(QLatin1String(extension)));
        ASSERT_TRUE(HostileFiles::make(c.kind, path));

        openRefused(path, path + QStringLiteral(" is not a file that can be opened"), c.fromCommandLine);
        EXPECT_EQ(dialogs.pendingCount(), 0);
        EXPECT_TRUE(state.image.gImagePath.isEmpty());
        EXPECT_EQ(frame->windowTitle(), "Pyrelle Viewer");
        EXPECT_TRUE(view->Picbuf1->isHidden());
        EXPECT_FALSE(state.gOpenBusy || state.gLoading || state.gBusy);
        QFile::remove(path);
    }
}

// A folder named like an image is called a folder, on the command line and from the open
// dialog, in place of a list of kinds of file it is not.
TEST_F(RefusedOpenTest, AFolderNamedLikeAnImageIsCalledAFolder)
{
    for (const char *extension : {"SIT", "TMP", "RTI", "BIN", "BMP", "TXI", "JPG", "TIF"}) {
        for (const bool fromCommandLine : {true, false}) {
            SCOPED_TRACE(std::string(extension) + (fromCommandLine ? " command line" : " open dialog"));
            const QString path = folder.filePath(QStringLiteral("folder.%1").arg(QLatin1String(extension)));
            ASSERT_TRUE(QDir().mkpath(path));
            openRefused(path, path + QStringLiteral(" is a folder, not a file that can be opened."), fromCommandLine);
            EXPECT_EQ(dialogs.pendingCount(), 0);
            EXPECT_TRUE(state.image.gImagePath.isEmpty());
            EXPECT_FALSE(state.gOpenBusy || state.gLoading || state.gBusy);
            QDir(path).removeRecursively();
        }
    }
}

// The refusal speaks the user's language.
TEST_F(ViewerFixture, TheRefusalOfAPipeIsInTheChosenLanguage)
{
    showFrame();
    ProgramLanguage::SetOffset(1000);
    const QString path = folder.filePath(QStringLiteral("x.SIT"));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, path));
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(path + QStringLiteral(" ist keine Datei, die sich öffnen lässt"));
    openAsStartFile(path);
    EXPECT_EQ(dialogs.pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, HostileFilesTest,
                         testing::Values(HostileOpen{HostileFiles::Kind::DeviceLink, true},
                                         HostileOpen{HostileFiles::Kind::Fifo, true},
                                         HostileOpen{HostileFiles::Kind::Socket, true},
                                         HostileOpen{HostileFiles::Kind::Fifo, false},
                                         HostileOpen{HostileFiles::Kind::DeviceLink, false}),
                         [](const testing::TestParamInfo<HostileOpen> &info) {
                             const char *road = info.param.fromCommandLine ? "from_the_command_line" : "from_the_open_dialog";
                             return CaseName::join(HostileFiles::name(info.param.kind), road);
                         });

} // namespace
