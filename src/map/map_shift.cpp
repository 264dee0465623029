#include "map/map_shift.h"

#include <algorithm>
#include <cstdlib>

#include <QScrollBar>

#include "map/map_painter.h"
#include "placement/rooms_window.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/drawing_surface.h"
#include "shell/editor.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

bool columnOutside(int x)
{
    return x < 1 || x > kMapColumns;
}

bool rowOutside(int y)
{
    return y < 1 || y > kMapRows;
}

// The four directions of the menu; any other step would read beyond the
// border ring.
bool isUnitStep(int dx, int dy)
{
    return std::abs(dx) + std::abs(dy) == 1;
}

} // namespace

void MapShift::ShiftMap(int dx, int dy)
{
    if (!isUnitStep(dx, dy))
        return;
    const int16_t r = CheckShift(dx, dy);
    if (r != kShiftAllowed) {
        static const char *const kRefusals[] = {
            "部屋がはみ出すのでシフトできません。",
            "モンスターがはみ出すのでシフトできません。",
            "はみ出すものがあるのでシフトできません。",
        };
        editor_.dialogs.message(editor_.form11.get(), QString::fromUtf8(kRefusals[r - 1]), MessageButtons::Ok);
        return;
    }

    Hourglass hourglass;
    // Rooms and monsters first, so that the cell repaint finds every monster
    // at its new cell.
    ShiftRooms(dx, dy);
    ShiftMonsters(dx, dy);
    ShiftCells(dx, dy);
    editor_.form11->Picture1->repaint();
}

int16_t MapShift::CheckShift(int dx, int dy) const
{
    const Workspace &ws = editor_.ws();

    const size_t rooms = std::min<size_t>(static_cast<size_t>(std::max<int>(ws.RoomCount, 0)), ws.Rooms.size());
    for (size_t i = 0; i < rooms; ++i) {
        const RoomRec &room = ws.Rooms[i];
        if (columnOutside(room.X1 + dx) || rowOutside(room.Y1 + dy) || columnOutside(room.X2 + dx) ||
            rowOutside(room.Y2 + dy))
            return kRoomLeaves;
    }

    const int monsters = std::clamp<int>(ws.MonsterCount, 0, kMaxMonsters);
    for (int j = 1; j <= monsters; ++j) {
        const MonsterRec &monster = ws.Monsters[j];
        if (columnOutside(monster.X + dx) || rowOutside(monster.Y + dy))
            return kMonsterLeaves;
    }

    // The edge line that would leave the map, as one column or one row.
    const MonsterRec &player = ws.Monsters[0];
    const auto occupied = [&](int x, int y) { return ws.ItemAt(x, y) != 0 || ws.TrapAt(x, y) != kNoTrap; };
    if (dx != 0) {
        const int edge = dx < 0 ? 1 : kMapColumns;
        for (int y = 1; y <= kMapRows; ++y)
            if (occupied(edge, y) || player.X == edge || ws.StairsX == edge)
                return kEdgeOccupied;
    }
    if (dy != 0) {
        const int edge = dy < 0 ? 1 : kMapRows;
        for (int x = 1; x <= kMapColumns; ++x)
            if (occupied(x, edge) || player.Y == edge || ws.StairsY == edge)
                return kEdgeOccupied;
    }
    return kShiftAllowed;
}

void MapShift::ShiftRooms(int dx, int dy)
{
    Workspace &ws = editor_.ws();
    const size_t rooms = std::min<size_t>(static_cast<size_t>(std::max<int>(ws.RoomCount, 0)), ws.Rooms.size());
    for (size_t i = 0; i < rooms; ++i) {
        RoomRec &room = ws.Rooms[i];
        room.X1 = static_cast<int16_t>(room.X1 + dx);
        room.X2 = static_cast<int16_t>(room.X2 + dx);
        room.Y1 = static_cast<int16_t>(room.Y1 + dy);
        room.Y2 = static_cast<int16_t>(room.Y2 + dy);
    }

    // The rooms window keeps its room on view and shows its new corners.
    Form13 &window = *editor_.form13;
    const int v = window.HScroll1->value();
    if (rooms > 0 && v >= 1 && static_cast<size_t>(v) <= rooms) {
        const RoomRec &room = ws.Rooms[static_cast<size_t>(v - 1)];
        window.showCorners(room.X1, room.Y1, room.X2, room.Y2);
    }
}

void MapShift::ShiftMonsters(int dx, int dy)
{
    Workspace &ws = editor_.ws();
    const int monsters = std::clamp<int>(ws.MonsterCount, 0, kMaxMonsters);
    for (int j = 1; j <= monsters; ++j) {
        ws.Monsters[j].X = static_cast<int16_t>(ws.Monsters[j].X + dx);
        ws.Monsters[j].Y = static_cast<int16_t>(ws.Monsters[j].Y + dy);
    }
}

void MapShift::ShiftCells(int dx, int dy)
{
    if (!isUnitStep(dx, dy))
        return;
    Workspace &ws = editor_.ws();
    MapPainter &painter = *editor_.PutE;

    // Against the direction of the shift, so that every source cell is read
    // before it is overwritten.
    const int xFirst = dx == 1 ? kMapColumns : 1, xStep = dx == 1 ? -1 : 1;
    const int yFirst = dy == 1 ? kMapRows : 1, yStep = dy == 1 ? -1 : 1;

    ws.Monsters[0].X = static_cast<int16_t>(ws.Monsters[0].X + dx);
    ws.Monsters[0].Y = static_cast<int16_t>(ws.Monsters[0].Y + dy);
    if (ws.StairsX != 0) {
        ws.StairsX = static_cast<int16_t>(ws.StairsX + dx);
        ws.StairsY = static_cast<int16_t>(ws.StairsY + dy);
    }

    // Only map cells are written; the vacated line is filled from the border
    // ring, which stays wall with no item and no trap.
    const DrawingSurface::Batch wholeMap(*editor_.form11->Picture1);
    for (int i = 0, x = xFirst; i < kMapColumns; ++i, x += xStep) {
        for (int j = 0, y = yFirst; j < kMapRows; ++j, y += yStep) {
            ws.Terrain(x, y) = ws.Terrain(x - dx, y - dy);
            ws.ItemAt(x, y) = ws.ItemAt(x - dx, y - dy);
            ws.TrapAt(x, y) = ws.TrapAt(x - dx, y - dy);
            painter.PutCell(x, y);
        }
    }
}

} // namespace kwe
