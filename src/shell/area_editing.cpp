/*
 * Creates the objects that work on the map's selected area and connects them to the map tools and
 * the drawing surface. Key presses on the map go to the area tools, whose refusals come back to
 * the commands to be shown.
 */
#include "shell/area_editing.h"

#include "document/document.h"
#include "map/map_pointer.h"
#include "map/map_tools.h"
#include "map/region_overlay.h"
#include "platform/drawing_surface.h"
#include "shell/main_window.h"
#include "shell/region_commands.h"
#include "shell/selection_size_label.h"
#include "shell/tool_menu.h"

namespace kwe {

AreaEditing::AreaEditing(Document &document, EditorState &state, MapTools &tools, Dialogs &dialogs, Form11 &mainWindow,
                         int cellPixels)
{
    DrawingSurface &map = *mainWindow.Picture1;
    AreaTools &area = tools.areaTools();
    overlay_ = std::make_unique<RegionOverlay>(state, document.catalogues(), map, cellPixels);
    pointer_ = std::make_unique<MapPointer>(state, map);
    commands_ = std::make_unique<RegionCommands>(document, state, area, dialogs, mainWindow, map, cellPixels);
    // Made after the commands, because the menu is handed a reference to them.
    menu_ = new ToolMenu(mainWindow, state, *commands_);
    sizeLabel_ = new SelectionSizeLabel(mainWindow, state);

    QObject::connect(&tools, &MapTools::pointerOverCell, pointer_.get(), &MapPointer::pointerOverCell);
    QObject::connect(&map, &DrawingSurface::KeyDown, &area, &AreaTools::Picture1_KeyDown);
    QObject::connect(&area, &AreaTools::placeRefused, commands_.get(), &RegionCommands::showRefusal);
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
AreaEditing::~AreaEditing() = default;

} // namespace kwe
