#pragma once

#include <cstdint>

#include "model/cell.h"
#include "model/cell_rect.h"
#include "model/question.h"

namespace kwe {

// The map-parts tool's shapes. Each writes terrain only, on map cells only
// (cells given off the map are left out; the border ring is never written),
// and returns the cells whose terrain it changed, each once, in the order it
// changed them: an edit that returns no cell changed nothing.

// The cells of the straight line from `from` to `to`, both ends included, in
// that order: one cell for each column (or row, when the line is steeper)
// between them, in 8-connected steps without gaps. A line and its reverse
// hold the same cells, so a line does not depend on the end it is drawn
// from. Plain geometry: the cells are not clipped to the map, and one is
// made for each step, so the ends are meant to be near it (pointer cells).
CellList lineCells(Cell from, Cell to);

// The cells of a rectangle that lie on the map, row by row.
CellList rectangleCells(CellRect rect);

// Paints `terrain` on each map cell of the list; what the other shapes and a
// stroke of the pencil use.
CellList paintCells(Question &q, const CellList &cells, int16_t terrain);

// The line from `from` to `to`.
CellList paintLine(Question &q, Cell from, Cell to, int16_t terrain);

// The filled rectangle with the corner cells a and b, in either order.
CellList paintRectangle(Question &q, Cell a, Cell b, int16_t terrain);

// Fills the 4-connected area of map cells around `start` that have the
// terrain `start` has (cells touching only at a corner are not connected).
// A fill with the terrain the cell already has, or from a cell off the map,
// changes nothing.
CellList fillArea(Question &q, Cell start, int16_t terrain);

} // namespace kwe
