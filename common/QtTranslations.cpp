/*
 * Installs Qt's own translation catalogue for the chosen language, with at most one installed at a
 * time. Each language's translator is loaded once and kept for the process, so switching back
 * reuses it. A catalogue that failed to load leaves its slot empty, so the next call for that
 * language tries to load it again.
 */
#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>
#include <memory>

namespace QtTranslations {

namespace {

struct Installed
{
    std::array<std::unique_ptr<QTranslator>, 3> byLanguage;
    QTranslator *current = nullptr;
};

Installed &installed()
{
    static Installed translations;
    return translations;
}

const char *const catalogues[] = {nullptr, "qtbase_de", "qtbase_es"};

} // namespace

bool Follow(int languageIndex)
{
    if (!QCoreApplication::instance())
        return false;
    Installed &state = installed();
    // Index 0 and any index out of range are not known: they remove the installed translator,
    // leave Qt's English and answer true.
    const bool known = languageIndex > 0 && languageIndex < int(std::size(catalogues));
    QTranslator *wanted = nullptr;
    if (known) {
        std::unique_ptr<QTranslator> &translator = state.byLanguage[std::size_t(languageIndex)];
        if (!translator) {
            auto loaded = std::make_unique<QTranslator>();
            if (!loaded->load(QString::fromLatin1(catalogues[languageIndex]),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                loaded.reset();
            translator = std::move(loaded);
        }
        wanted = translator.get();
    }
    if (wanted != state.current) {
        if (state.current)
            QCoreApplication::removeTranslator(state.current);
        if (wanted)
            QCoreApplication::installTranslator(wanted);
        state.current = wanted;
    }
    return !known || wanted;
}

} // namespace QtTranslations
