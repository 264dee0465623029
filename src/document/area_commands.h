#pragma once

#include <functional>

#include "document/command.h"

namespace kwe {

// A shape of the map-parts tool painted in one go: a line, a rectangle or a
// fill. The shape is a model edit that returns the cells it changed; its
// undo gives each of them back its terrain.
class ShapeCommand final : public QuestionCommand
{
public:
    ShapeCommand(Document &document, const QString &name, std::function<CellList(Question &)> shape);

protected:
    Change edit(Question &q) const override { return Change::ofCells(shape_(q)); }
    Change apply(Puzzle &puzzle) override;
    Change restore(Puzzle &puzzle) override;

private:
    std::function<CellList(Question &)> shape_;
    TerrainChanges changes_;
};

} // namespace kwe
