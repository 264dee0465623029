/*
 * Ties each step of the history to the question it was made on: redo and undo first bring that
 * question into the workspace, then apply or restore the edit and publish the Change it returns.
 * Merging needs the same id, group number and slot. The free functions compare questions and
 * collect changed cells, so that an edit without effect is recognised and the repaint stays small.
 */
#include "document/command.h"

#include <algorithm>

namespace kwe {

Document::Command::Command(Document &document, const QString &name)
    : QUndoCommand(name), document_(document), slot_(static_cast<int16_t>(document.currentQuestion())),
      group_(document.groupOfNewCommand())
{
}

void Document::Command::redo()
{
    document_.showQuestion(slot_);
    document_.publish(apply(document_.puzzle_));
}

void Document::Command::undo()
{
    document_.showQuestion(slot_);
    document_.publish(restore(document_.puzzle_));
}

bool Document::Command::joins(const Command &later) const
{
    return id() != -1 && later.id() == id() && later.group_ == group_ && later.slot_ == slot_;
}

bool Document::Command::mergeWith(const QUndoCommand *other)
{
    // The history merges only commands of one id, and every command on it is
    // one of these.
    const auto &later = static_cast<const Command &>(*other);
    if (!joins(later))
        return false;
    absorb(later, document_.puzzle_);
    return true;
}

void Document::Command::absorb(const Command &, const Puzzle &) {}

// Runs edit() on the copy, not apply(), so that a command which saves undo data in apply() saves
// none while it is only being asked.
bool QuestionCommand::changesSet(const Puzzle &puzzle) const
{
    Question probe = puzzle.ws.question;
    edit(probe);
    return !sameContent(probe, puzzle.ws.question);
}

bool sameContent(const Question &a, const Question &b)
{
    // Two questions that differ only in, say, the old position left behind in an empty entry
    // compare as equal.
    const auto withoutLeftovers = [](const Question &q) {
        Question plain = q;
        for (MonsterRec &m : plain.Monsters)
            if (m.Kind == kEmptyKind)
                m = MonsterRec{kEmptyKind};
        return plain;
    };
    return withoutLeftovers(a) == withoutLeftovers(b);
}

void addCell(CellList &cells, int x, int y)
{
    if (isMapCell(x, y) && std::find(cells.begin(), cells.end(), Cell{x, y}) == cells.end())
        cells.push_back({x, y});
}

CellList monsterCells(const std::array<MonsterRec, kMonsterEntries> &from,
                      const std::array<MonsterRec, kMonsterEntries> &to)
{
    CellList cells;
    for (size_t i = 0; i < to.size(); ++i) {
        if (to[i] == from[i])
            continue;
        // Both places count: a monster moved from (2, 3) to (4, 3) gives both cells, while one
        // added or deleted gives just one.
        for (const MonsterRec *m : {&from[i], &to[i]})
            if (m->Kind != kEmptyKind)
                addCell(cells, m->X, m->Y);
    }
    return cells;
}

TerrainChanges terrainChanges(const CellGrid &before, const CellGrid &after, const CellList &cells)
{
    TerrainChanges changes;
    for (const Cell &cell : cells) {
        // The map check has to come first: it guards the grid access and the narrowing to uint8_t.
        if (isMapCell(cell.x, cell.y) && before(cell.x, cell.y) != after(cell.x, cell.y))
            changes.push_back({static_cast<uint8_t>(cell.x), static_cast<uint8_t>(cell.y), before(cell.x, cell.y),
                               after(cell.x, cell.y)});
    }
    return changes;
}

CellList restoreTerrain(Question &q, const TerrainChanges &changes)
{
    CellList cells;
    cells.reserve(changes.size() + 1);
    for (const TerrainChange &c : changes) {
        q.Terrain(c.x, c.y) = c.before;
        cells.push_back({c.x, c.y});
    }
    return cells;
}

} // namespace kwe
