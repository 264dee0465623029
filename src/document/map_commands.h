#pragma once

#include <cstdint>
#include <optional>

#include "document/command.h"

namespace kwe {

// Terrain painted by the map-parts tool: one press, or a whole drag, whose
// paints merge into one step while its Edit is open. Each cell is held once,
// with its terrain before the first paint and after the last.
class PaintCommand final : public QuestionCommand
{
public:
    PaintCommand(Document &document, int x, int y, int16_t terrain);

    int id() const override { return PaintCommandId; }
    bool changesSet(const Puzzle &puzzle) const override;

protected:
    Change edit(Question &q) const override;
    Change restore(Puzzle &puzzle) override;
    void absorb(const Command &later, const Puzzle &puzzle) override;

private:
    TerrainChanges changes_;
};

// The stairs placed or removed, or the player moved.
class PositionCommand final : public QuestionCommand
{
public:
    enum class Of { Stairs, Player };
    // To a map cell; the stairs to none are removed.
    PositionCommand(Document &document, Of of, std::optional<Cell> to);

protected:
    Change edit(Question &q) const override;
    Change restore(Puzzle &puzzle) override;

private:
    Cell position(const Question &q) const;

    Of of_;
    std::optional<Cell> to_;
    Cell before_;
};

} // namespace kwe
