#include "shell/editor.h"

#include <QCoreApplication>
#include <QMenu>

#include "map/map_overlays.h"
#include "map/map_painter.h"
#include "map/map_tools.h"
#include "map/map_view.h"
#include "map/palette_window.h"
#include "model/common.h"
#include "placement/item_dialog.h"
#include "placement/monster_dialog.h"
#include "placement/player_dialog.h"
#include "placement/rooms_window.h"
#include "placement/trap_dialog.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/drawing_surface.h"
#include "platform/twips.h"
#include "platform/window_placement.h"
#include "shell/about_window.h"
#include "shell/area_editing.h"
#include "shell/check_window.h"
#include "shell/main_window.h"
#include "shell/map_shift.h"
#include "shell/recent_files_menu.h"
#include "shell/tool_windows.h"
#include "shell/work_recovery.h"

namespace kwe {

namespace {

// How long start-up waits for a window manager to frame the main window.
constexpr int kFramingMilliseconds = 1000;

} // namespace

Editor::Editor(Dialogs &dialogs, EditorStorage storage)
    : dialogs_(dialogs), storage_(std::move(storage)), endProgram_([] { QCoreApplication::exit(0); })
{
}

Editor::~Editor() = default;

CheckWindow *Editor::checkWindow() const
{
    return toolWindows_ ? toolWindows_->checkWindow() : nullptr;
}

OverviewWindow *Editor::overviewWindow() const
{
    return toolWindows_ ? toolWindows_->overviewWindow() : nullptr;
}

void Editor::start()
{
    // The main window first, with its controls and menus, not yet shown:
    // every other window is made as its child.
    mainWindow_ = std::make_unique<Form11>(document_, state_, fileCommands_, dialogs_);
    Form11 &main = *mainWindow_;
    showSplash();

    // The cell side, rounded half to even; the map is painted with it.
    CellPixels = static_cast<int16_t>(roundHalfEven(main.Picture1->width() / 36.0));
    main.setCellPixels(CellPixels);
    PutE = std::make_unique<MapPainter>(document_.catalogues(), document_.question(), main.Picture1->canvas(), state_,
                                        CellPixels);
    mapView_ = std::make_unique<MapView>(document_, state_, *PutE);
    mapOverlays_ = std::make_unique<MapOverlays>(document_, state_, *main.Picture1, CellPixels);

    // The catalogues before the windows whose lists come from them.
    document_.fillCatalogues();
    loadWindows();
    mapTools_ = std::make_unique<MapTools>(document_, state_, CellPixels);
    mapShift_ = std::make_unique<MapShift>(document_, dialogs_, main, *main.Picture1);
    toolWindows_ = std::make_unique<ToolWindows>(main, *palette_, *rooms_, document_);
    areaEditing_ = std::make_unique<AreaEditing>(document_, state_, *mapTools_, dialogs_, main, CellPixels);
    connectWindows();
    if (!storage_.recoveryFolder.isEmpty())
        recovery_ = std::make_unique<WorkRecovery>(document_, fileCommands_, main, dialogs_, storage_.recoveryFolder,
                                                   storage_.recoveryTiming);
    if (storage_.settings)
        recentFiles_ = std::make_unique<RecentFilesMenu>(main, *storage_.settings);

    // About mode for the rest of the run.
    about_->hide();
    about_->setAboutMode();

    main.show();
    // The tool windows go beside the main window's frame, which a window
    // manager adds only once the window is on the screen.
    waitUntilFramed(&main, kFramingMilliseconds);
    toolWindows_->showAtStartUp();
    main.showEmptySet();
}

void Editor::offerRecoveredSets()
{
    if (recovery_)
        recovery_->offerOrphans();
}

void Editor::showSplash()
{
    // Owned by the main window, so that it opens above it.
    about_ = new Form00(mainWindow_.get());
    CenterForm(about_, kDialogFrame);
    about_->setSplashMode();
    about_->show();
    // Let the window system map and paint the splash before the slow part.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    about_->repaint();
}

void Editor::loadWindows()
{
    Form11 &main = *mainWindow_;
    palette_ = new Form12(state_, main);
    palette_->Form_Load();
    rooms_ = new Form13(document_, dialogs_, main, *palette_);
    for (QWidget *window : std::initializer_list<QWidget *>{palette_, rooms_})
        fitClientToControls(window);
}

template <typename Dialog> Dialog &Editor::loaded(Dialog *&dialog)
{
    if (!dialog) {
        dialog = new Dialog(document_, dialogs_, *mainWindow_);
        dialog->Form_Load();
        fitClientToControls(dialog);
        // A placement tool repaints its pressed cell once its dialog has
        // closed.
        if constexpr (requires { &Dialog::repaintRequested; })
            QObject::connect(dialog, &Dialog::repaintRequested, mainWindow_.get(),
                             [painter = PutE.get()](int x, int y) { painter->PutCell(x, y); });
    }
    return *dialog;
}

Form14 &Editor::monsterDialog()
{
    return loaded(monsters_);
}

Form15 &Editor::itemDialog()
{
    return loaded(items_);
}

Form16 &Editor::trapDialog()
{
    return loaded(traps_);
}

Form17 &Editor::playerDialog()
{
    return loaded(player_);
}

void Editor::connectWindows()
{
    Form11 &main = *mainWindow_;
    DrawingSurface *map = main.Picture1;
    MapTools *tools = mapTools_.get();
    QObject::connect(map, &DrawingSurface::MouseDown, tools, &MapTools::Picture1_MouseDown);
    QObject::connect(map, &DrawingSurface::MouseMove, tools, &MapTools::Picture1_MouseMove);
    QObject::connect(map, &DrawingSurface::MouseUp, tools, &MapTools::Picture1_MouseUp);
    QObject::connect(tools, &MapTools::pointerOverCell, &main, &Form11::showPointerCell);
    QObject::connect(tools, &MapTools::otherToolPressed, tools,
                     [this](MapTool tool, int x, int y) { handOnPress(tool, x, y); });
    QObject::connect(&main, &Form11::toolDoubleClicked, tools, [this](MapTool tool) { handOnDoubleClick(tool); });
    QObject::connect(&main, &Form11::shiftRequested, &main,
                     [shift = mapShift_.get()](int dx, int dy) { shift->ShiftMap(dx, dy); });

    ToolWindows *windows = toolWindows_.get();
    QObject::connect(&main, &Form11::resized, windows, &ToolWindows::mainWindowResized);
    QObject::connect(&main, &Form11::activated, windows, &ToolWindows::bringBack);
    QObject::connect(&main, &Form11::checkRequested, windows, &ToolWindows::showCheckWindow);
    QObject::connect(&main, &Form11::overviewRequested, windows, &ToolWindows::showOverviewWindow);
    QObject::connect(&main, &Form11::aboutRequested, &main, [this] { dialogs_.showModal(about_); });
    QObject::connect(&main, &Form11::exitConfirmed, &main, [this] { closeWindowsAndEnd(); });
    // The save dialog is reached through the File menu (or Save of a set
    // without a name): it is made once the menu first shows, while the user
    // reads it.
    afterFirstPaint(main.mnuFile, [this] { dialogs_.prepareSaveFileName(mainWindow_.get()); });
}

void Editor::handOnPress(MapTool tool, int x, int y)
{
    switch (tool) {
    case MapTool::Rooms:
        rooms_->RoomsTool(x, y);
        break;
    case MapTool::Monsters:
        monsterDialog().MonsterTool(x, y);
        break;
    case MapTool::Items:
        itemDialog().ItemTool(x, y);
        break;
    case MapTool::Traps:
        trapDialog().TrapTool(x, y);
        break;
    default:
        break;
    }
}

void Editor::handOnDoubleClick(MapTool tool)
{
    switch (tool) {
    case MapTool::MapParts:
        palette_->showBesideMainWindow();
        break;
    case MapTool::Rooms:
        rooms_->Option2_DblClick();
        break;
    case MapTool::Stairs:
        mapTools_->Option6_DblClick();
        break;
    case MapTool::Player:
        playerDialog().Option7_DblClick();
        break;
    default:
        break;
    }
}

void Editor::closeWindowsAndEnd()
{
    // A dialog never made has nothing to close.
    for (QWidget *window : std::initializer_list<QWidget *>{palette_, rooms_, monsters_, items_, traps_, player_})
        if (window)
            window->close();
    // A normal end: nothing is left to recover.
    if (recovery_)
        recovery_->noteEnding();
    endProgram_();
}

} // namespace kwe
