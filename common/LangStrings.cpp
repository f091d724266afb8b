#include "common/LangStrings.h"

#include "platform/QtTranslations.h"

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
