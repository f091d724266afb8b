#pragma once

// Qt's own texts (the buttons of message boxes, the file dialogs) in the language the program
// runs in, which is the Language setting and not only the system's locale.
namespace QtTranslations {

// 0 English, 1 German, 2 Spanish; any other index leaves Qt's own English. Answers false
// when the translations of that language are not installed.
bool Follow(int languageIndex);

} // namespace QtTranslations
