#include "map/map_tools.h"

#include <algorithm>

#include "map/map_painter.h"
#include "map/palette_window.h"
#include "model/common.h"
#include "placement/item_dialog.h"
#include "placement/monster_dialog.h"
#include "placement/rooms_window.h"
#include "placement/trap_dialog.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "shell/editor.h"
#include "shell/main_window.h"

namespace kwe {

int MapTools::cellOf(double pixels) const
{
    // A pointer far off the surface still fits an int; the clamping that
    // follows makes it an edge cell anyway.
    const double rounded = std::clamp(roundHalfEven(pixels), -1.0e6, 1.0e6);
    const int cell = std::max<int>(editor_.CellPixels, 1);
    return static_cast<int>(rounded) / cell + 1; // truncates toward zero
}

void MapTools::Picture1_MouseDown(int, double px, double py)
{
    int x = cellOf(px);
    int y = cellOf(py);
    x = std::min(x, kMapColumns);
    y = std::min(y, kMapRows);
    // A press on the surface always lies on the map; anything else would
    // write into the border ring or outside the grids.
    if (!isMapCell(x, y))
        return;

    Editor &e = editor_;
    const Form11 &f = *e.form11;
    if (f.Option1->isChecked())
        paintTerrain(x, y);
    else if (f.Option2->isChecked())
        e.form13->RoomsTool(x, y);
    else if (f.Option3->isChecked())
        e.form14->MonsterTool(x, y);
    else if (f.Option4->isChecked())
        e.form15->ItemTool(x, y);
    else if (f.Option5->isChecked())
        e.form16->TrapTool(x, y);
    else if (f.Option6->isChecked())
        placeStairs(x, y);
    else if (f.Option7->isChecked())
        placePlayer(x, y);
}

void MapTools::Picture1_MouseMove(int buttons, double px, double py)
{
    // Beyond an edge of the surface the pointer counts as the nearest edge cell.
    const int x = std::clamp(cellOf(px), 1, kMapColumns);
    const int y = std::clamp(cellOf(py), 1, kMapRows);

    Form11 &f = *editor_.form11;
    if (buttons == 1 && f.Option1->isChecked())
        paintTerrain(x, y);
    f.Label5->setText(QStringLiteral("(") + qs(formatSigned(x)) + QStringLiteral(",") + qs(formatSigned(y)) +
                      QStringLiteral(")"));
}

void MapTools::paintTerrain(int x, int y)
{
    const Form12 &palette = *editor_.form12;
    int16_t &cell = editor_.ws().Terrain(x, y);
    if (palette.Option1->isChecked())
        cell = kTerrainSpace;
    if (palette.Option2->isChecked())
        cell = kTerrainWater;
    if (palette.Option3->isChecked())
        cell = kTerrainWall;
    editor_.PutE->PutCell(x, y);
}

void MapTools::placeStairs(int x, int y)
{
    Workspace &ws = editor_.ws();
    const bool hadStairs = ws.StairsX != 0;
    const int oldX = ws.StairsX, oldY = ws.StairsY;
    ws.StairsX = static_cast<int16_t>(x);
    ws.StairsY = static_cast<int16_t>(y);
    // A position a file brought from off the map is simply not repainted.
    if (hadStairs)
        editor_.PutE->PutCell(oldX, oldY);
    editor_.PutE->PutCell(x, y);
}

void MapTools::placePlayer(int x, int y)
{
    MonsterRec &player = editor_.ws().Monsters[0];
    const int oldX = player.X, oldY = player.Y;
    player.X = static_cast<int16_t>(x);
    player.Y = static_cast<int16_t>(y);
    editor_.PutE->PutCell(oldX, oldY);
    editor_.PutE->PutCell(x, y);
}

void MapTools::Option1_DblClick()
{
    editor_.form12->placeBesideMainWindow();
    editor_.form12->show();
}

void MapTools::Option6_DblClick()
{
    Workspace &ws = editor_.ws();
    if (ws.StairsX == 0)
        return;
    const int oldX = ws.StairsX, oldY = ws.StairsY;
    ws.StairsX = 0;
    ws.StairsY = 0;
    editor_.PutE->PutCell(oldX, oldY);
}

} // namespace kwe
