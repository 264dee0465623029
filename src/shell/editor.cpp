#include "shell/editor.h"

#include <QAction>
#include <QCoreApplication>

#include "file/file_commands.h"
#include "map/map_painter.h"
#include "map/map_shift.h"
#include "map/map_tools.h"
#include "map/map_view.h"
#include "map/palette_window.h"
#include "placement/item_dialog.h"
#include "placement/monster_dialog.h"
#include "placement/player_dialog.h"
#include "placement/rooms_window.h"
#include "placement/trap_dialog.h"
#include "shell/about_window.h"
#include "shell/check_window.h"
#include "shell/main_window.h"

namespace kwe {

Editor::Editor(Dialogs &dialogs) : dialogs(dialogs), endProgram([] { QCoreApplication::exit(0); }) {}

Editor::~Editor()
{
    // Windows refer to each other and to the painter; the helpers go first,
    // then the other windows, and the main window last. The other windows
    // are Qt children of the main window; each leaves its parent when it is
    // deleted here, so the main window deletes none of them again.
    fileCommands.reset();
    mapShift.reset();
    mapTools.reset();
    mapView.reset();
    checkWindow.reset();
    form17.reset();
    form16.reset();
    form15.reset();
    form14.reset();
    form13.reset();
    form12.reset();
    form00.reset();
    PutE.reset();
    form11.reset();
}

void Editor::start()
{
    form11 = std::make_unique<Form11>(*this);
    PutE = std::make_unique<MapPainter>(
        document.catalogues(), document.question(), *form11->Picture1, [this] { return form11->mnuGrid->isChecked(); },
        CellPixels);
    mapView = std::make_unique<MapView>(document, *PutE);
    mapShift = std::make_unique<MapShift>(document, dialogs, *form11, *form11->Picture1);
    fileCommands = std::make_unique<FileCommands>(document);
    form11->Form_Load();
}

} // namespace kwe
