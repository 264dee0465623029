#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "document/document.h"
#include "editing/editor_state.h"
#include "file/file_commands.h"
#include "file/recovery_scheduler.h"

class QSettings;

namespace kwe {

class AreaEditing;
class CheckWindow;
class Dialogs;
class Form00;
class Form11;
class Form12;
class Form13;
class Form14;
class Form15;
class Form16;
class Form17;
class MapOverlays;
class OverviewWindow;
class MapPainter;
class MapShift;
class MapTools;
class MapView;
class RecentFilesMenu;
class ToolWindows;
class WorkRecovery;

// Where the editor keeps what outlives a run: main() gives the user's data
// folder and settings, a test folders of its own. Without a folder the
// editor keeps no recovery copy, without settings no list of recent sets.
struct EditorStorage {
    QString recoveryFolder;
    QSettings *settings = nullptr; // outlives the editor
    RecoveryTiming recoveryTiming{};
};

// All program state: the document with the set, the editor's state, the
// shell's values and every window. start() builds and connects them; created
// once by main() and afresh by every test, nothing is global.
class Editor
{
public:
    explicit Editor(Dialogs &dialogs, EditorStorage storage = {});
    ~Editor();
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;

    // Builds every window and helper in the order the user sees the editor
    // start, connects them, and shows the empty set.
    void start();
    // The rest of start-up once the files named on the command line are
    // open: the copies of editors that did not end normally are offered,
    // before the user can act.
    void offerRecoveredSets();

    // Ends the program once the exit is confirmed; by default it leaves the
    // event loop. Tests record it instead.
    void setEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    Document &document() { return document_; }
    EditorState &state() { return state_; }
    const FileCommands &fileCommands() const { return fileCommands_; }
    Dialogs &dialogs() { return dialogs_; }
    // The side of a map cell in pixels, once started.
    int cellPixels() const { return CellPixels; }

    // The windows and the map's painter, once started. Every window is owned
    // by the main window. The four dialogs, which start-up does not show,
    // are made and loaded when they are first asked for, and start exactly
    // as start-up would have left them; the check window and the overview
    // are made when they are first asked for, and are nullptr until then.
    Form11 &mainWindow() { return *mainWindow_; }
    Form00 &aboutWindow() { return *about_; }
    Form12 &palette() { return *palette_; }
    Form13 &roomsWindow() { return *rooms_; }
    Form14 &monsterDialog();
    Form15 &itemDialog();
    Form16 &trapDialog();
    Form17 &playerDialog();
    CheckWindow *checkWindow() const;
    OverviewWindow *overviewWindow() const;
    ToolWindows &toolWindows() { return *toolWindows_; }
    MapPainter &painter() { return *PutE; }
    MapOverlays &mapOverlays() { return *mapOverlays_; }
    MapTools &mapTools() { return *mapTools_; }
    // The shapes, the selection and the clipboard, once started.
    AreaEditing &areaEditing() { return *areaEditing_; }
    // The recovery copy and the recent sets, once started; nullptr when the
    // storage names no place for them.
    WorkRecovery *recovery() { return recovery_.get(); }
    RecentFilesMenu *recentFilesMenu() { return recentFiles_.get(); }

private:
    // The about window as a splash while the rest is made.
    void showSplash();
    // The palette and the rooms window, which start-up shows.
    void loadWindows();
    // A dialog, made and loaded the first time: what its load shows comes
    // from the catalogues alone, so it is the same whenever it runs.
    template <typename Dialog> Dialog &loaded(Dialog *&dialog);
    void connectWindows();
    // A press of a tool whose window does the rest.
    void handOnPress(MapTool tool, int x, int y);
    void handOnDoubleClick(MapTool tool);
    // The other windows close in their order, and the program ends.
    void closeWindowsAndEnd();

    Dialogs &dialogs_;
    EditorStorage storage_;
    Document document_;
    EditorState state_;
    FileCommands fileCommands_{document_};
    std::function<void()> endProgram_;
    int16_t CellPixels = 0;

    // The main window owns every other window as its Qt children, so that
    // the window system keeps them above it; deleting it deletes them.
    std::unique_ptr<Form11> mainWindow_;
    Form00 *about_ = nullptr;
    Form12 *palette_ = nullptr;
    Form13 *rooms_ = nullptr;
    Form14 *monsters_ = nullptr;
    Form15 *items_ = nullptr;
    Form16 *traps_ = nullptr;
    Form17 *player_ = nullptr;

    // The map painting, its view of the document and the grid, what it
    // shows over its cells, the map's pointer tools, the whole-map shift and
    // the tool windows' behaviour. Declared after the main window, they go
    // before it and its map surface.
    std::unique_ptr<MapPainter> PutE;
    std::unique_ptr<MapView> mapView_;
    std::unique_ptr<MapOverlays> mapOverlays_;
    std::unique_ptr<MapTools> mapTools_;
    std::unique_ptr<MapShift> mapShift_;
    std::unique_ptr<ToolWindows> toolWindows_;
    std::unique_ptr<AreaEditing> areaEditing_;
    std::unique_ptr<WorkRecovery> recovery_;
    std::unique_ptr<RecentFilesMenu> recentFiles_;
};

} // namespace kwe
