// The shapes of the map-parts tool and the edits of a region, as the
// document applies them.
#include "document/document.h"
#include "model/terrain_shapes.h"

namespace kwe {

namespace {

bool roomsDiffer(const Question &a, const Question &b)
{
    return a.RoomCount != b.RoomCount || a.Rooms != b.Rooms;
}

} // namespace

void Document::paintLine(Cell from, Cell to, int16_t terrain)
{
    const CellList cells = kwe::paintLine(puzzle_.ws.question, from, to, terrain);
    if (!cells.empty())
        emit cellsChanged(cells);
}

void Document::paintRectangle(Cell a, Cell b, int16_t terrain)
{
    const CellList cells = kwe::paintRectangle(puzzle_.ws.question, a, b, terrain);
    if (!cells.empty())
        emit cellsChanged(cells);
}

void Document::fillArea(Cell start, int16_t terrain)
{
    const CellList cells = kwe::fillArea(puzzle_.ws.question, start, terrain);
    if (!cells.empty())
        emit cellsChanged(cells);
}

void Document::cutRegion(CellRect rect)
{
    deleteRegion(rect);
}

void Document::deleteRegion(CellRect rect)
{
    Question &q = puzzle_.ws.question;
    const Question before = q;
    const CellList cells = kwe::clearRegion(q, rect);
    emit cellsChanged(cells);
    if (roomsDiffer(before, q))
        emit roomsChanged(RoomsChange::Recalled, -1);
}

RegionPlaced Document::placeRegion(const Region &region, Cell topLeft)
{
    Question &q = puzzle_.ws.question;
    const Question before = q;
    RegionPlaced placed = kwe::placeRegion(q, region, topLeft);
    if (placed.placed()) {
        emit cellsChanged(placed.cells);
        if (roomsDiffer(before, q))
            emit roomsChanged(RoomsChange::Recalled, -1);
    }
    return placed;
}

RegionPlaced Document::moveRegion(CellRect rect, Cell topLeft)
{
    Question &q = puzzle_.ws.question;
    const Question before = q;
    RegionPlaced moved = kwe::moveRegion(q, rect, topLeft);
    if (moved.placed()) {
        emit cellsChanged(moved.cells);
        if (roomsDiffer(before, q))
            emit roomsChanged(RoomsChange::Recalled, -1);
    }
    return moved;
}

} // namespace kwe
