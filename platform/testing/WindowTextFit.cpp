/*
 * Turns each listed window into two gtest cases per language, made when RegisterTests runs: one
 * opens the window and checks that its texts fit, the other walks its screen-reader actions
 * against clicks. Each case keeps its own copy of the entry and the language number. That number
 * indexes languageNames, so it also picks the name handed to the checks.
 */
#include "platform/testing/WindowTextFit.h"

#include "platform/testing/ActionWalk.h"
#include "platform/testing/TextFit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace WindowTextFit {

namespace {

// A name's index is the language number given to WindowEntry::open, so the order must stay 0
// English, 1 German, 2 Spanish.
const char *const languageNames[] = {"English", "German", "Spanish"};

class WindowTextFitTest : public testing::Test
{
public:
    WindowTextFitTest(WindowEntry window, int language) : m_window(std::move(window)), m_language(language) {}

    void TestBody() override
    {
        // opened holds the scene until TestBody ends, so the window stays alive through the check.
        const OpenedWindow opened = m_window.open(m_language);
        // ASSERT ends the case here, so a window that failed to open is reported by its name and
        // never dereferenced.
        ASSERT_NE(opened.window, nullptr) << m_window.name;
        TextFit::ExpectTextsFit(*opened.window, QString::fromLatin1(languageNames[m_language]));
    }

protected:
    WindowEntry m_window;
    int m_language;
};

// The screen-reader walk of the same window: every action does what its click does.
class WindowActionsTest : public WindowTextFitTest
{
public:
    using WindowTextFitTest::WindowTextFitTest;

    void TestBody() override
    {
        // The walk gets an opener rather than one opened window, so when to open the window is
        // left to the walk.
        ActionWalk::ExpectActionsMatchClicks([this] { return m_window.open(m_language); },
                                             QString::fromLatin1(m_window.name),
                                             QString::fromLatin1(languageNames[m_language]));
    }
};

// Every character that is not a letter or digit becomes '_': a window named "Print setup" in
// German gives "Print_setup_German".
std::string testName(const char *window, int language)
{
    std::string name = std::string(window) + '_' + languageNames[language];
    for (char &c : name) {
        // isalnum takes unsigned char values; a negative char passed straight in would be
        // undefined behaviour.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

} // namespace

bool RegisterTests(const char *suite, std::vector<WindowEntry> windows)
{
    for (const WindowEntry &window : windows) {
        for (int language = 0; language < int(std::size(languageNames)); ++language) {
            // The factories capture the entry by value, since windows is gone once RegisterTests
            // returns.
            testing::RegisterTest(suite, testName(window.name, language).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [window, language]() -> testing::Test * {
                                      return new WindowTextFitTest(window, language);
                                  });
            testing::RegisterTest(suite, (testName(window.name, language) + "_Actions").c_str(), nullptr, nullptr,
                                  __FILE__, __LINE__, [window, language]() -> testing::Test * {
                                      return new WindowActionsTest(window, language);
                                  });
        }
    }
    // The result only lets a caller run this from the initialiser of a static bool.
    return true;
}

} // namespace WindowTextFit
