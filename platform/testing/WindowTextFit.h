#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// The text-fit walk of a program's windows: each window, opened in English, German and
// Spanish as a user sees it, must show every text whole and name every control (see
// TextFit), and every screen-reader action must do what its click does (see ActionWalk). A program's test
// lists its windows once; a new window joins the walk with one more entry.
namespace WindowTextFit {

// A window opened as the user sees it, with everything it needs kept alive beside it.
struct OpenedWindow
{
    std::shared_ptr<void> scene;
    QWidget *window = nullptr;
};

// One window: its name and how to open it in a language (0 English, 1 German, 2 Spanish)
// with an image or a calculation in it wherever that fills its texts.
struct WindowEntry
{
    const char *name;
    std::function<OpenedWindow(int language)> open;
};

// An entry whose window `make` opens from a fresh Scene, the program set up in that
// language: Scene(int language) sets the program up; make(Scene &) returns the shown window.
template<typename Scene, typename Make>
WindowEntry windowOf(const char *name, Make make)
{
    return {name, [make](int language) {
                auto scene = std::make_shared<Scene>(language);
                QWidget &window = make(*scene);
                return OpenedWindow{scene, &window};
            }};
}

// Registers two tests per window and language: the text-fit walk, named
// <suite>.<window>_<language>, and the screen-reader action walk (see ActionWalk), named
// <suite>.<window>_<language>_Actions. Call it
// once, at static initialisation, from the program's test:
//   const bool registered = WindowTextFit::RegisterTests("ViewerTextFit", {windowOf<...>(...), ...});
bool RegisterTests(const char *suite, std::vector<WindowEntry> windows);

} // namespace WindowTextFit
