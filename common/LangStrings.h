#pragma once

#include "common/StringTable.h"

#include <QString>

// The running program's string table and language offset (0 English, 1000 German, 2000
// Spanish). Each program calls Use() with its own table and SetOffset(GetLanguage() * 1000)
// at start-up; Viewer's preferences change the offset while it runs. Qt's own texts follow
// the offset's language.
class ProgramLanguage
{
public:
    static void Use(const StringTable &table);
    static void SetOffset(int offset);
    static int Offset();
    static const StringTable &Table();
};

// The text of the program's string-table entry id + the language offset; the default
// (which callers give in English) when that entry is missing or empty.
QString GetLangString(int id, const QString &defaultText);
