#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>
#include <QUndoCommand>

#include "document/change.h"
#include "document/document.h"
#include "model/puzzle.h"

namespace kwe {

// One step of the history: one edit of the question in one slot. redo() does
// the edit with the model's function, the first time as every later time;
// undo() puts back what the command saved of the question before it. Both
// first show the command's own question, as a switch by the selector does,
// and return what changed, which the document tells the views: a command
// emits no signal itself.
class Document::Command : public QUndoCommand
{
public:
    void redo() final;
    void undo() final;

    // Whether doing the edit now would change what the set holds. It is
    // decided before the edit is done, so that an edit that changes nothing
    // is no step and leaves the steps that were undone to be redone.
    virtual bool changesSet(const Puzzle &puzzle) const = 0;

    // A later command joins this one when both are of one kind (the same id,
    // not -1), made in one Edit on one question.
    bool joins(const Command &later) const;
    bool mergeWith(const QUndoCommand *other) final;
    int group() const { return group_; }

protected:
    Command(Document &document, const QString &name);

    virtual Change apply(Puzzle &puzzle) = 0;
    virtual Change restore(Puzzle &puzzle) = 0;
    // Takes in a later command that joins this one and has just been done,
    // and marks this one obsolete when together they change nothing. Only
    // commands with an id are ever merged.
    virtual void absorb(const Command &later, const Puzzle &puzzle);

private:
    Document &document_;
    const int16_t slot_;
    const int group_;
};

// The ids of the commands that a drag, typing or a dialog extends.
enum CommandId : int {
    PaintCommandId = 1,
    TitleCommandId = 2,
    TurnLimitCommandId = 3,
    MonsterCommandId = 4,
};

// A command whose edit changes the question being edited and nothing around
// it. Whether it changes the set is seen by doing the edit on a copy.
class QuestionCommand : public Document::Command
{
public:
    bool changesSet(const Puzzle &puzzle) const override;

protected:
    using Command::Command;

    // The model's edit; what it changed, for the views.
    virtual Change edit(Question &q) const = 0;
    // Does the edit. A command that keeps part of what the edit changed for
    // its undo takes it here.
    Change apply(Puzzle &puzzle) override { return edit(puzzle.ws.question); }
};

// Whether two questions hold the same: equal in everything but the leftover
// fields of empty monster entries, which every store reorders.
bool sameContent(const Question &a, const Question &b);

// Adds (x, y) to the cells once, if it is a map cell: no stairs (0, 0) and
// places a file put off the map are no cells to repaint.
void addCell(CellList &cells, int x, int y);

// Every map cell where a monster entry that differs between two lists stood
// or stands, each once.
CellList monsterCells(const std::array<MonsterRec, kMonsterEntries> &from,
                      const std::array<MonsterRec, kMonsterEntries> &to);

// The terrain of one map cell before and after an edit.
struct TerrainChange {
    uint8_t x = 0;
    uint8_t y = 0;
    int16_t before = 0;
    int16_t after = 0;
};
using TerrainChanges = std::vector<TerrainChange>;

// The cells among `cells` whose terrain differs between two grids, each once.
TerrainChanges terrainChanges(const CellGrid &before, const CellGrid &after, const CellList &cells);
// Gives each changed cell back the terrain it had before; the cells.
CellList restoreTerrain(Question &q, const TerrainChanges &changes);

} // namespace kwe
