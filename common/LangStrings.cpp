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

// The text of id in the running program's language in table; empty when table has none.
QString inLanguage(const StringTable &table, int id)
{
    const qint64 entryId = qint64(id) + ProgramLanguage::Offset();
    if (entryId < std::numeric_limits<int>::min() || entryId > std::numeric_limits<int>::max())
        return {};
    return table.text(int(entryId));
}

// A platform message in the running program's language. Viewer's table words every one in
// every language, so a table that leaves one out (or a test's own table) takes Viewer's
// wording in the same language, never another language's.
QString platformWording(PlatformMessage message)
{
    if (const int id = ProgramLanguage::Table().platformMessageId(message); id != 0) {
        if (const QString own = inLanguage(ProgramLanguage::Table(), id); !own.isEmpty())
            return own;
    }
    const StringTable &viewer = viewerStringTable();
    const int viewerId = viewer.platformMessageId(message);
    const QString worded = inLanguage(viewer, viewerId);
    return worded.isEmpty() ? viewer.text(viewerId) : worded;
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
    const QString text = inLanguage(ProgramLanguage::Table(), id);
    return text.isEmpty() ? defaultText : text;
}
