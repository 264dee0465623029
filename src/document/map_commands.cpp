/*
 * Undo steps for painting terrain and for moving the stairs or the player in the question being
 * edited. The constructors read the state to go back to from the document, so a command must be
 * built before its edit is done. An edit goes through the model functions and returns the cells to
 * show anew; an undo writes the kept values back itself. Paints of one drag are gathered in a
 * single command, which absorbs the later ones.
 */
#include "document/map_commands.h"

#include <algorithm>

#include "model/map_edits.h"

namespace kwe {

namespace {

// The names are literals, so that a step holds no copy of its name.
QString positionName(PositionCommand::Of of, bool removed)
{
    if (of == PositionCommand::Of::Player)
        return QStringLiteral("プレイヤーの移動");
    return removed ? QStringLiteral("階段の消去") : QStringLiteral("階段の配置");
}

} // namespace

PaintCommand::PaintCommand(Document &document, int x, int y, int16_t terrain)
    : QuestionCommand(document, QStringLiteral("マップパーツ")), changes_{{static_cast<uint8_t>(x),
                                                                           static_cast<uint8_t>(y),
                                                                           document.question().Terrain(x, y), terrain}}
{
}

bool PaintCommand::changesSet(const Puzzle &) const
{
    // Judged from the kept changes alone: the puzzle is not looked at, so absorb can pass an empty
    // one.
    return std::any_of(changes_.begin(), changes_.end(), [](const TerrainChange &c) { return c.before != c.after; });
}

Change PaintCommand::edit(Question &q) const
{
    Change change;
    for (const TerrainChange &c : changes_)
        for (const Cell &cell : kwe::paintTerrain(q, c.x, c.y, c.after))
            change.cells.push_back(cell);
    return change;
}

Change PaintCommand::restore(Puzzle &puzzle)
{
    return Change::ofCells(restoreTerrain(puzzle.ws.question, changes_));
}

void PaintCommand::absorb(const Command &later, const Puzzle &)
{
    for (const TerrainChange &change : static_cast<const PaintCommand &>(later).changes_) {
        // A cell painted from 3 to 5 and then from 5 to 7 ends as one change from 3 to 7.
        // Replacing `before` as well would make the undo stop at 5.
        const auto same = std::find_if(changes_.begin(), changes_.end(), [&change](const TerrainChange &c) {
            return c.x == change.x && c.y == change.y;
        });
        if (same != changes_.end())
            same->after = change.after;
        else
            changes_.push_back(change);
    }
    // A drag that painted everything back as it was is no step at all.
    setObsolete(!changesSet({}));
}

PositionCommand::PositionCommand(Document &document, Of of, std::optional<Cell> to)
    : QuestionCommand(document, positionName(of, !to)), of_(of), to_(to), before_(position(document.question()))
{
}

Cell PositionCommand::position(const Question &q) const
{
    // The player is entry 0 of the monsters.
    return of_ == Of::Stairs ? Cell{q.StairsX, q.StairsY} : Cell{q.Monsters[0].X, q.Monsters[0].Y};
}

Change PositionCommand::edit(Question &q) const
{
    // The player needs a cell to go to: `to_` is read unchecked here, and only the stairs may come
    // with none.
    if (of_ == Of::Player)
        return Change::ofCells(placePlayer(q, to_->x, to_->y));
    return Change::ofCells(to_ ? placeStairs(q, to_->x, to_->y) : removeStairs(q));
}

Change PositionCommand::restore(Puzzle &puzzle)
{
    Question &q = puzzle.ws.question;
    CellList cells;
    // Read before the write below, or the cell being left would not be among those shown anew.
    const Cell now = position(q);
    addCell(cells, now.x, now.y);
    addCell(cells, before_.x, before_.y);
    if (of_ == Of::Stairs) {
        q.StairsX = static_cast<int16_t>(before_.x);
        q.StairsY = static_cast<int16_t>(before_.y);
    } else {
        q.Monsters[0].X = static_cast<int16_t>(before_.x);
        q.Monsters[0].Y = static_cast<int16_t>(before_.y);
    }
    return Change::ofCells(std::move(cells));
}

} // namespace kwe
