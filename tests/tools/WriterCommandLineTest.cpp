// Every file writer in tools/ answers --help with its usage and refuses an option it does not
// know or an empty path (which would stand for the folder it runs in); neither writes anything
// into the folder it runs in.
#include "WriterRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Writer
{
    const char *name;
    const char *program;
};

class WriterCommandLineTest : public testing::TestWithParam<Writer>
{
protected:
    QTemporaryDir folder;
};

TEST_P(WriterCommandLineTest, HelpShowsTheUsageAndWritesNothing)
{
    const Writer writer = GetParam();
    for (const char *help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const WriterRun run = runIn(folder.path(), writer.program, {QString::fromLatin1(help)});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: %1 <").arg(QLatin1String(writer.name)))) << run.out.toStdString();
        EXPECT_EQ(everythingIn(folder.path()), QStringList());
    }
}

TEST_P(WriterCommandLineTest, AnUnknownOptionAWrongCountOfPathsOrAnEmptyPathIsRefusedWithTheUsage)
{
    const Writer writer = GetParam();
    const QList<QStringList> refused{{"--bogus"}, {"-o", "out"}, {"out", "--force"}, {}, {"one", "two"}, {""}};
    for (const QStringList &arguments : refused) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const WriterRun run = runIn(folder.path(), writer.program, arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: %1 <").arg(QLatin1String(writer.name)))) << run.err.toStdString();
        if (!arguments.isEmpty() && arguments.first().startsWith(QLatin1Char('-'))) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("unknown option ") + arguments.first())) << run.err.toStdString();
        }
        EXPECT_EQ(everythingIn(folder.path()), QStringList());
    }
}

// After "--" a name that looks like an option is a path like any other.
TEST_P(WriterCommandLineTest, AfterTheEndOfOptionsADashedNameIsThePath)
{
    const Writer writer = GetParam();
    const WriterRun run = runIn(folder.path(), writer.program, {QStringLiteral("--"), QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(everythingIn(folder.path()), QStringList{QStringLiteral("--help")});
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterCommandLineTest,
                         testing::Values(Writer{"sitwriter", SITWRITER}, Writer{"imagewriters", IMAGEWRITERS},
                                         Writer{"palettegen", PALETTEGEN}, Writer{"soundwriter", SOUNDWRITER}),
                         [](const testing::TestParamInfo<Writer> &info) { return std::string(info.param.name); });

} // namespace
