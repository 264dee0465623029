#pragma once

#include <array>
#include <cstdint>

#include "document/command.h"

namespace kwe {

// The second press of the rooms tool: the room between the pending corner
// and the pressed cell. Its undo gives the first corner back as pending.
class RoomAddCommand final : public Document::Command
{
public:
    RoomAddCommand(Document &document, int x, int y);

    // False when the question holds the most rooms it can: the press is
    // refused.
    bool changesSet(const Puzzle &puzzle) const override;

protected:
    Change apply(Puzzle &puzzle) override;
    Change restore(Puzzle &puzzle) override;

private:
    Cell corner_;
    Cell second_;
    int16_t entry_;
    RoomRec unused_; // the record the new room overwrites, which keeps what it held
    TerrainChanges changes_;
};

// A room edit of the rooms window, with the terrain it changed.
class RoomTerrainCommand : public QuestionCommand
{
protected:
    using QuestionCommand::QuestionCommand;

    Change apply(Puzzle &puzzle) override;
    // Gives back the terrain the edit changed.
    CellList restoreTerrain(Question &q) const { return kwe::restoreTerrain(q, changes_); }

private:
    TerrainChanges changes_;
};

// A room moved or resized through the rooms window.
class RoomMoveCommand final : public RoomTerrainCommand
{
public:
    RoomMoveCommand(Document &document, int entry, RoomRec corners);

protected:
    Change edit(Question &q) const override;
    Change restore(Puzzle &puzzle) override;

private:
    int16_t entry_;
    RoomRec corners_;
    RoomRec before_;
};

// A room deleted through the rooms window: the later rooms move down.
class RoomDeleteCommand final : public RoomTerrainCommand
{
public:
    RoomDeleteCommand(Document &document, int entry);

protected:
    Change edit(Question &q) const override;
    Change restore(Puzzle &puzzle) override;

private:
    int16_t entry_;
    std::array<RoomRec, kMaxRooms> roomsBefore_;
    int16_t countBefore_;
};

} // namespace kwe
