/*
 * Carries out the selection commands between the editor state, the document and the system
 * clipboard. Copy takes the selected cells from the document, cut follows a successful copy with
 * an edit of the document, and paste only sets a floating region in the state. All of these, like
 * delete and select all, do nothing while an area tool is dragging; escape goes straight to the
 * area tools.
 */
#include "shell/region_commands.h"

#include <QCursor>
#include <QWidget>

#include "document/document.h"
#include "editing/editor_state.h"
#include "map/area_tools.h"
#include "platform/dialogs.h"
#include "shell/region_clipboard.h"

namespace kwe {

RegionCommands::RegionCommands(Document &document, EditorState &state, AreaTools &areaTools, Dialogs &dialogs,
                               QWidget &mainWindow, QWidget &map, int cellPixels, QObject *parent)
    : QObject(parent), document_(document), state_(state), areaTools_(areaTools), dialogs_(dialogs),
      mainWindow_(mainWindow), map_(map), cellPixels_(cellPixels), picture_(document.catalogues(), state, cellPixels)
{
}

bool RegionCommands::copySelection()
{
    const std::optional<CellRect> &selection = state_.selection();
    if (!selection || areaTools_.dragging() || state_.floating())
        return false;
    // No region from the selection counts as a failed copy: no picture is made and the clipboard
    // stays as it was.
    const std::optional<Region> region = takeRegion(document_.question(), *selection);
    return region && putRegionOnClipboard(*region, picture_.picture(*region));
}

void RegionCommands::copy()
{
    copySelection();
}

void RegionCommands::cut()
{
    // The cells are cut only once their copy is on the clipboard, so a failed copy loses nothing.
    // Success also implies that there is a selection to dereference.
    if (copySelection())
        document_.cutRegion(*state_.selection());
}

void RegionCommands::deleteSelection()
{
    if (state_.selection() && !areaTools_.dragging() && !state_.floating())
        document_.deleteRegion(*state_.selection());
}

void RegionCommands::paste()
{
    // Anything else on the clipboard, or a text that does not read, is no
    // region: nothing happens.
    std::optional<Region> region = regionOnClipboard();
    if (!region || areaTools_.dragging())
        return;
    state_.setTool(MapTool::Selection);
    state_.setSelection(std::nullopt);
    state_.setFloating(FloatingRegion{std::move(*region), pointerCell(), std::nullopt});
}

void RegionCommands::selectAll()
{
    if (areaTools_.dragging())
        return;
    state_.setTool(MapTool::Selection);
    state_.setFloating(std::nullopt);
    state_.setSelection(CellRect{1, 1, kMapColumns, kMapRows});
}

void RegionCommands::escape()
{
    areaTools_.escape();
}

Cell RegionCommands::pointerCell() const
{
    // Pixels count from 0 and cells from 1: with cells of 16 pixels, x = 40 gives 40 / 16 + 1 = 3.
    // The check of the cell size also keeps the division from a zero.
    const QPoint at = map_.mapFromGlobal(QCursor::pos());
    if (!map_.rect().contains(at) || cellPixels_ <= 0)
        return {1, 1};
    return {at.x() / cellPixels_ + 1, at.y() / cellPixels_ + 1};
}

QString RegionCommands::refusalText(PlaceCheck check, bool moving)
{
    // The ending opens with ので, so that it joins the limit put before it: TooManyRooms on a move
    // gives 部屋は33個までしか作れないので移動できません。 A check without a limit to name gets the bare refusal at the
    // end.
    const QString end = moving ? QStringLiteral("ので移動できません。") : QStringLiteral("ので貼り付けられません。");
    switch (check) {
    case PlaceCheck::TooManyMonsters:
        return QStringLiteral("モンスターは19体までしか置けない") + end;
    case PlaceCheck::TooManyItems:
        return QStringLiteral("アイテムは127個までしか置けない") + end;
    case PlaceCheck::TooManyRooms:
        return QStringLiteral("部屋は33個までしか作れない") + end;
    case PlaceCheck::NotARegion:
    case PlaceCheck::Allowed:
        break;
    }
    return moving ? QStringLiteral("移動できません。") : QStringLiteral("貼り付けられません。");
}

void RegionCommands::showRefusal(PlaceCheck check, bool moving)
{
    dialogs_.message(&mainWindow_, refusalText(check, moving), MessageButtons::Ok);
}

} // namespace kwe
