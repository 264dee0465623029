#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "document/document.h"

namespace kwe {

class CheckWindow;
class Dialogs;
class FileCommands;
class Form00;
class Form11;
class Form12;
class Form13;
class Form14;
class Form15;
class Form16;
class Form17;
class MapPainter;
class MapShift;
class MapTools;
class MapView;

// All program state: the document with the set, the shell's values and every
// window, wired together. Created once by main() and afresh by every test;
// nothing is global.
class Editor
{
public:
    explicit Editor(Dialogs &dialogs);
    ~Editor();
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;

    // Loads the main window and runs its start-up sequence.
    void start();

    Dialogs &dialogs;
    Document document;

    int16_t CellPixels = 0;
    // Main window flags (-1 true, 0 false). Minimized: the main window was
    // minimized at the last notification, and the tool windows are hidden.
    int16_t Minimized = 0;
    int16_t PaletteShown = 0;
    int16_t RoomsShown = 0;

    // Ends the program once the exit is confirmed. main() makes it leave the
    // event loop; tests record it.
    std::function<void()> endProgram;

    // The main window is declared first so that it is destroyed last.
    std::unique_ptr<Form11> form11;
    std::unique_ptr<Form00> form00;
    std::unique_ptr<Form12> form12;
    std::unique_ptr<Form13> form13;
    std::unique_ptr<Form14> form14;
    std::unique_ptr<Form15> form15;
    std::unique_ptr<Form16> form16;
    std::unique_ptr<Form17> form17;
    // The set checker's window, made when it is first asked for.
    std::unique_ptr<CheckWindow> checkWindow;

    // Map painting and its view of the document, the map's pointer tools,
    // the whole-map shift and the file commands.
    std::unique_ptr<MapPainter> PutE;
    std::unique_ptr<MapView> mapView;
    std::unique_ptr<MapTools> mapTools;
    std::unique_ptr<MapShift> mapShift;
    std::unique_ptr<FileCommands> fileCommands;
};

} // namespace kwe
