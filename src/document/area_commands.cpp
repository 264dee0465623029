/*
 * Copies the terrain grid before a shape is painted and keeps only the cells that really differ,
 * so that undo writes back and repaints those cells alone.
 */
#include "document/area_commands.h"

#include <utility>

namespace kwe {

ShapeCommand::ShapeCommand(Document &document, const QString &name, std::function<CellList(Question &)> shape)
    : QuestionCommand(document, name), shape_(std::move(shape))
{
}

Change ShapeCommand::apply(Puzzle &puzzle)
{
    Question &q = puzzle.ws.question;
    const CellGrid before = q.Terrain;
    Change change = edit(q);
    changes_ = terrainChanges(before, q.Terrain, change.cells);
    return change;
}

Change ShapeCommand::restore(Puzzle &puzzle)
{
    return Change::ofCells(restoreTerrain(puzzle.ws.question, changes_));
}

} // namespace kwe
