// The shapes of the map-parts tool and the edits of the selection's
// contents, as commands of the history.
#include <array>

#include "document/area_commands.h"
#include "document/document.h"
#include "model/terrain_shapes.h"

namespace kwe {

namespace {

// The rooms of a question, to tell whether an edit changed them.
struct RoomList {
    std::array<RoomRec, kMaxRooms> rooms;
    int16_t count;
    explicit RoomList(const Question &q) : rooms(q.Rooms), count(q.RoomCount) {}
    bool operator==(const RoomList &) const = default;
};

// What a region edit changed: its cells, and the rooms when they differ, so
// that the rooms window shows the question's rooms anew. The same after the
// undo, which puts the whole question back.
Change regionChange(CellList cells, const RoomList &before, const Question &after)
{
    Change change = Change::ofCells(std::move(cells));
    if (!(before == RoomList(after)))
        change.rooms = Change::Rooms{RoomsChange::Replaced};
    return change;
}

} // namespace

void Document::paintLine(Cell from, Cell to, int16_t terrain)
{
    run(std::make_unique<ShapeCommand>(*this, QStringLiteral("直線"), [from, to, terrain](Question &q) {
        return kwe::paintLine(q, from, to, terrain);
    }));
}

void Document::paintRectangle(Cell a, Cell b, int16_t terrain)
{
    run(std::make_unique<ShapeCommand>(*this, QStringLiteral("四角形"),
                                       [a, b, terrain](Question &q) { return kwe::paintRectangle(q, a, b, terrain); }));
}

void Document::fillArea(Cell start, int16_t terrain)
{
    run(std::make_unique<ShapeCommand>(*this, QStringLiteral("塗りつぶし"),
                                       [start, terrain](Question &q) { return kwe::fillArea(q, start, terrain); }));
}

void Document::cutRegion(CellRect rect)
{
    editWholeQuestion(QStringLiteral("切り取り"), [rect](Question &q) {
        const RoomList before(q);
        CellList cells = kwe::clearRegion(q, rect);
        return regionChange(std::move(cells), before, q);
    });
}

void Document::deleteRegion(CellRect rect)
{
    editWholeQuestion(QStringLiteral("削除"), [rect](Question &q) {
        const RoomList before(q);
        CellList cells = kwe::clearRegion(q, rect);
        return regionChange(std::move(cells), before, q);
    });
}

PlaceCheck Document::placeRegion(const Region &region, Cell topLeft)
{
    const PlaceCheck check = checkPlaceRegion(puzzle_.ws.question, region, topLeft);
    if (check != PlaceCheck::Allowed)
        return check;
    editWholeQuestion(QStringLiteral("貼り付け"), [region, topLeft](Question &q) {
        const RoomList before(q);
        CellList cells = kwe::placeRegion(q, region, topLeft).cells;
        return regionChange(std::move(cells), before, q);
    });
    return check;
}

PlaceCheck Document::moveRegion(CellRect rect, Cell topLeft)
{
    // Only a question that already holds more than a limit refuses a move;
    // a trial on a copy says so before any step is made.
    Question trial = puzzle_.ws.question;
    const PlaceCheck check = kwe::moveRegion(trial, rect, topLeft).check;
    if (check != PlaceCheck::Allowed)
        return check;
    editWholeQuestion(QStringLiteral("移動"), [rect, topLeft](Question &q) {
        const RoomList before(q);
        CellList cells = kwe::moveRegion(q, rect, topLeft).cells;
        return regionChange(std::move(cells), before, q);
    });
    return check;
}

} // namespace kwe
