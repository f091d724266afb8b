#include "common/LangStrings.h"

#include "common/QtTranslations.h"
#include "common/strings/ProgramStringTables.h"

#include <limits>

namespace {

struct LanguageState
{
    StringTable table;
    int offset = 0;
};

LanguageState &state()
{
    static LanguageState languageState;
    return languageState;
}

// A platform message in the running program's language. Viewer's table words every one, so a
// table that leaves one out (or a test's own table) gets Viewer's English.
QString platformWording(PlatformMessage message)
{
    const int id = ProgramLanguage::Table().platformMessageId(message);
    const StringTable &viewer = viewerStringTable();
    const QString english = viewer.text(viewer.platformMessageId(message));
    return id == 0 ? english : GetLangString(id, english);
}

// Wherever the language strings are linked in, the platform's messages are worded by them.
[[maybe_unused]] const bool platformWordingInstalled = (SetPlatformWording(&platformWording), true);

} // namespace

void ProgramLanguage::Use(const StringTable &table)
{
    state().table = table;
}

void ProgramLanguage::SetOffset(int offset)
{
    state().offset = offset;
    QtTranslations::Follow(offset / 1000);
}

int ProgramLanguage::Offset()
{
    return state().offset;
}

const StringTable &ProgramLanguage::Table()
{
    return state().table;
}

QString GetLangString(int id, const QString &defaultText)
{
    const qint64 entryId = qint64(id) + ProgramLanguage::Offset();
    if (entryId < std::numeric_limits<int>::min() || entryId > std::numeric_limits<int>::max())
        return defaultText;
    const QString text = ProgramLanguage::Table().text(int(entryId));
    return text.isEmpty() ? defaultText : text;
}
