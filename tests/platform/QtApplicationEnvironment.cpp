#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/SuiteFonts.h"
#include "platform/testing/ScreenReaderBridge.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fonts, the clipboard and widgets need one application object for the whole test program;
// it is made before the first test so that every test finds it.
class QtApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
        SuiteFonts::UseWindowFont();
        awaitScreenReaderBridge();
        // The platform's messages are worded by the language strings, as in the programs.
        ProgramLanguage::Use(viewerStringTable());
    }

    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "platform_tests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

const auto *const environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
