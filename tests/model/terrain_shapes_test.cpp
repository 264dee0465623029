/*
 * Checks the functions that work out the cells of lines and rectangles, and those that paint or
 * fill them into a question's terrain. Lines are compared with hand-written lists and then with
 * general rules over many end points. The painting and filling tests look at two results of one
 * call: the returned list, which holds just the cells whose terrain changed, and the whole
 * question, which must equal a copy taken before with those cells set by withTerrain. Fill results
 * are sorted first where their order is left open.
 */
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include "model/terrain_shapes.h"

namespace kwe {
namespace {

// The question with `cells` set to `terrain` and nothing else changed: what a
// shape must leave.
Question withTerrain(Question q, const CellList &cells, int16_t terrain)
{
    // The question came in by value, so the caller's copy stays as it was.
    for (const Cell &c : cells)
        q.Terrain(c.x, c.y) = terrain;
    return q;
}

// For comparing a fill with the expected area: the tests fix which cells it returns and that the
// start comes first, but not the order of the rest.
CellList sorted(CellList cells)
{
    std::sort(cells.begin(), cells.end());
    return cells;
}

TEST(TerrainShapes, LinesInEveryOctant)
{
    struct Case {
        Cell from, to;
        CellList cells;
    };
    // For (10, 10) to (14, 12) the ideal row at column 11 is 10.5, which gives 11. Going up to
    // (14, 8) it is 9.5, which gives 10: again the larger coordinate, not the one further along
    // the line.
    const Case cases[] = {
        {{10, 10}, {10, 10}, {{10, 10}}},
        {{10, 10}, {13, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {{10, 10}, {10, 7}, {{10, 10}, {10, 9}, {10, 8}, {10, 7}}},
        {{10, 10}, {12, 12}, {{10, 10}, {11, 11}, {12, 12}}},
        {{10, 10}, {8, 12}, {{10, 10}, {9, 11}, {8, 12}}},
        // Shallow and steep, east and west, north and south: a cell half-way
        // between two rounds towards the larger coordinate, whichever end
        // the line starts from.
        {{10, 10}, {14, 12}, {{10, 10}, {11, 11}, {12, 11}, {13, 12}, {14, 12}}},
        {{14, 12}, {10, 10}, {{14, 12}, {13, 12}, {12, 11}, {11, 11}, {10, 10}}},
        {{10, 10}, {12, 14}, {{10, 10}, {11, 11}, {11, 12}, {12, 13}, {12, 14}}},
        {{10, 10}, {6, 12}, {{10, 10}, {9, 11}, {8, 11}, {7, 12}, {6, 12}}},
        {{10, 10}, {14, 8}, {{10, 10}, {11, 10}, {12, 9}, {13, 9}, {14, 8}}},
        {{10, 10}, {8, 6}, {{10, 10}, {10, 9}, {9, 8}, {9, 7}, {8, 6}}},
        {{10, 10}, {16, 11}, {{10, 10}, {11, 10}, {12, 10}, {13, 11}, {14, 11}, {15, 11}, {16, 11}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        EXPECT_EQ(lineCells(c.from, c.to), c.cells);
    }
}

TEST(TerrainShapes, EveryLineIsGaplessCloseToTheIdealAndTheSameBothWays)
{
    const Cell from{10, 10};
    // Targets reach 8 cells to each side of the start, so this takes in all directions, many
    // slopes and the line of a single cell.
    for (int x = 2; x <= 18; ++x) {
        for (int y = 2; y <= 18; ++y) {
            const Cell to{x, y};
            SCOPED_TRACE(testing::Message() << "to " << x << "," << y);
            const CellList cells = lineCells(from, to);
            const int dx = to.x - from.x, dy = to.y - from.y;
            // One step per cell along the longer axis, plus the start: (10, 10) to (14, 12) has 4
            // + 1 = 5 cells. This must hold before front() and back() are used, as they need a
            // list that is not empty.
            ASSERT_EQ(cells.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)) + 1));
            EXPECT_EQ(cells.front(), from);
            EXPECT_EQ(cells.back(), to);
            for (size_t i = 0; i < cells.size(); ++i) {
                // Within half a cell of the ideal line along the minor axis.
                const int cross = (cells[i].x - from.x) * dy - (cells[i].y - from.y) * dx;
                // The cross product is the distance from the ideal line along the minor axis times
                // the longer length, so half a cell can be tested in whole numbers. On the way to
                // (14, 12), cell (11, 11) gives 1 * 2 - 1 * 4 = -2, and 2 * 2 <= 4 just holds.
                EXPECT_LE(2 * std::abs(cross), std::max(std::abs(dx), std::abs(dy)));
                if (i > 0) {
                    // Together these three make a single step to one of the eight neighbours, with
                    // no gap and no repeated cell.
                    EXPECT_LE(std::abs(cells[i].x - cells[i - 1].x), 1);
                    EXPECT_LE(std::abs(cells[i].y - cells[i - 1].y), 1);
                    EXPECT_NE(cells[i], cells[i - 1]);
                }
            }
            // Holds only if a half-way cell is rounded by its coordinate; rounding by the
            // direction of drawing would give two different lines.
            CellList back = lineCells(to, from);
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(back, cells);
        }
    }
}

TEST(TerrainShapes, PaintedShapesChangeOnlyTheTerrainOfTheirMapCells)
{
    struct Case {
        const char *name;
        CellList (*paint)(Question &);
        CellList painted; // in the order painted
    };
    const Case cases[] = {
        {"line",
         [](Question &q) {
             return paintLine(q, {3, 4}, {6, 5}, kTerrainWater);
         },
         {{3, 4}, {4, 4}, {5, 5}, {6, 5}}},
        {"line clipped at the left and top",
         [](Question &q) {
             // The line passes through (-2, -2), (-1, -1) and (0, 0) before it reaches the map.
             // Those cells are dropped and the rest keep their places, so clipping does not bend
             // the line.
             return paintLine(q, {-2, -2}, {2, 2}, kTerrainWater);
         },
         {{1, 1}, {2, 2}}},
        {"line along the bottom edge",
         [](Question &q) {
             return paintLine(q, {34, 24}, {40, 24}, kTerrainWater);
         },
         {{34, 24}, {35, 24}, {36, 24}}},
        {"line wholly off the map",
         [](Question &q) {
             // Row 0 is the border ring, not map, so nothing is painted even between columns 1 and
             // 36.
             return paintLine(q, {0, 0}, {37, 0}, kTerrainWater);
         },
         {}},
        {"rectangle",
         [](Question &q) {
             // Rectangles are listed row by row from the top, left to right within a row,
             // whichever two opposite corners are given.
             return paintRectangle(q, {3, 4}, {4, 6}, kTerrainWater);
         },
         {{3, 4}, {4, 4}, {3, 5}, {4, 5}, {3, 6}, {4, 6}}},
        {"rectangle from its other corner",
         [](Question &q) {
             return paintRectangle(q, {4, 6}, {3, 4}, kTerrainWater);
         },
         {{3, 4}, {4, 4}, {3, 5}, {4, 5}, {3, 6}, {4, 6}}},
        {"rectangle from the other diagonal",
         [](Question &q) {
             return paintRectangle(q, {3, 6}, {4, 4}, kTerrainWater);
         },
         {{3, 4}, {4, 4}, {3, 5}, {4, 5}, {3, 6}, {4, 6}}},
        {"one-cell rectangle",
         [](Question &q) {
             return paintRectangle(q, {36, 24}, {36, 24}, kTerrainWater);
         },
         {{36, 24}}},
        {"rectangle over the bottom-right corner",
         [](Question &q) {
             return paintRectangle(q, {35, 23}, {99, 99}, kTerrainWater);
         },
         {{35, 23}, {36, 23}, {35, 24}, {36, 24}}},
        {"rectangle over the top-left corner",
         [](Question &q) {
             return paintRectangle(q, {0, 0}, {1, 2}, kTerrainWater);
         },
         {{1, 1}, {1, 2}}},
        {"cells of a list, repeated and off the map",
         [](Question &q) {
             // The second (5, 5) finds water already there and is not reported again. (0, 5) and
             // (6, 25) lie on the border ring and are left out.
             return paintCells(q, {{5, 5}, {0, 5}, {5, 5}, {6, 25}, {6, 24}}, kTerrainWater);
         },
         {{5, 5}, {6, 24}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Question q = emptyQuestion(); // all wall, so every water cell is a change
        const Question before = q;
        // This call does the painting as well as giving the list, so it has to come before the
        // comparison of the whole question.
        EXPECT_EQ(c.paint(q), c.painted);
        EXPECT_EQ(q, withTerrain(before, c.painted, kTerrainWater)); // the border ring included
    }
}

TEST(TerrainShapes, CellsThatAlreadyHoldTheTerrainAreNotChanges)
{
    Question q = emptyQuestion();
    q.Terrain(4, 4) = kTerrainWater;
    const Question before = q;
    // (4, 4) lies on the line but is water already, so it is missing from the list of changes.
    EXPECT_EQ(paintLine(q, {3, 4}, {5, 4}, kTerrainWater), (CellList{{3, 4}, {5, 4}}));
    EXPECT_EQ(q, withTerrain(before, {{3, 4}, {5, 4}}, kTerrainWater));
    const Question painted = q;
    // The three cells are water by now, so painting them again reports no change.
    EXPECT_EQ(paintRectangle(q, {5, 4}, {3, 4}, kTerrainWater), CellList{});
    EXPECT_EQ(q, painted);
}

TEST(TerrainShapes, FillSpreadsOverFourConnectedCellsOfTheSameTerrain)
{
    // Space cells drawn on wall:
    //   column 3..5 of row 3, column 5 of rows 4..5 (one area),
    //   (6, 6): touches (5, 5) at a corner only, so another area,
    //   (3, 5): water beside nothing.
    Question q = emptyQuestion();
    for (const Cell &c : CellList{{3, 3}, {4, 3}, {5, 3}, {5, 4}, {5, 5}, {6, 6}})
        q.Terrain(c.x, c.y) = kTerrainSpace;
    q.Terrain(3, 5) = kTerrainWater;
    const Question before = q;

    // The start lies in the middle of the top arm, so the fill has to spread both ways and then
    // down column 5.
    const CellList filled = fillArea(q, {4, 3}, kTerrainWater);
    EXPECT_EQ(filled.front(), (Cell{4, 3}));
    const CellList area = {{3, 3}, {4, 3}, {5, 3}, {5, 4}, {5, 5}};
    EXPECT_EQ(sorted(filled), sorted(area));
    EXPECT_EQ(q, withTerrain(before, area, kTerrainWater));

    // The diagonal neighbour is an area of its own.
    EXPECT_EQ(fillArea(q, {6, 6}, kTerrainWater), (CellList{{6, 6}}));
}

TEST(TerrainShapes, FillOfTheWholeMapStopsAtTheBorderRing)
{
    // The ring has the same terrain as the area being filled, so only the limits of the map can
    // stop the spread. Starting in the corner (36, 24) puts the fill next to the ring at once.
    Question q = emptyQuestion(); // the ring is wall like every map cell
    const Question before = q;
    const CellList filled = fillArea(q, {36, 24}, kTerrainSpace);
    EXPECT_EQ(filled.size(), static_cast<size_t>(kMapColumns * kMapRows));
    EXPECT_EQ(q, withTerrain(before, rectangleCells({1, 1, kMapColumns, kMapRows}), kTerrainSpace));
    EXPECT_EQ(sorted(filled), sorted(rectangleCells({1, 1, kMapColumns, kMapRows})));
}

TEST(TerrainShapes, FillsThatChangeNothing)
{
    Question q = emptyQuestion();
    const Question before = q;
    // Each of these must give an empty list: the first because there is nothing to change, the
    // others because the start is not a map cell.
    EXPECT_EQ(fillArea(q, {7, 7}, kTerrainWall), CellList{});  // the terrain the cell has
    EXPECT_EQ(fillArea(q, {0, 7}, kTerrainSpace), CellList{}); // the border ring
    EXPECT_EQ(fillArea(q, {37, 25}, kTerrainSpace), CellList{});
    EXPECT_EQ(q, before);
}

} // namespace
} // namespace kwe

namespace kwe {
namespace {

TEST(TerrainShapes, LinesRunCellByCellFromOneEndToTheOther)
{
    struct Case {
        Cell from, to;
        CellList line;
    };
    // The steep line from (10, 20) to (11, 10) moves a tenth of a column per row. At row 15 it is
    // at 10.5, which rounds to 11, so the change of column comes there.
    const Case cases[] = {
        {{5, 5}, {5, 5}, {{5, 5}}},
        {{3, 10}, {7, 10}, {{3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}}},
        {{8, 4}, {8, 1}, {{8, 4}, {8, 3}, {8, 2}, {8, 1}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{6, 2}, {3, 5}, {{6, 2}, {5, 3}, {4, 4}, {3, 5}}},
        // Two columns for each row; a cell half off the line goes the same way
        // whichever end the line is drawn from.
        {{1, 1}, {5, 3}, {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}}},
        {{5, 3}, {1, 1}, {{5, 3}, {4, 3}, {3, 2}, {2, 2}, {1, 1}}},
        {{10, 20},
         {11, 10},
         {{10, 20},
          {10, 19},
          {10, 18},
          {10, 17},
          {10, 16},
          {11, 15},
          {11, 14},
          {11, 13},
          {11, 12},
          {11, 11},
          {11, 10}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        EXPECT_EQ(lineCells(c.from, c.to), c.line);
    }
}

TEST(TerrainShapes, EveryLineAcrossTheMapIsUnbrokenAndStraight)
{
    // From every corner and the middle to every cell of the map.
    const Cell starts[] = {{1, 1}, {36, 1}, {1, 24}, {36, 24}, {18, 12}};
    // The assertions below end the test at the first bad line, so a broken lineCells does not
    // report thousands of failures.
    for (const Cell from : starts) {
        for (int y = 1; y <= kMapRows; ++y) {
            for (int x = 1; x <= kMapColumns; ++x) {
                const Cell to{x, y};
                const CellList line = lineCells(from, to);
                const int dx = to.x - from.x, dy = to.y - from.y;
                // Zero when the target is the start itself. The line then has one cell, and the
                // division by steps below has to be avoided.
                const int steps = std::max(std::abs(dx), std::abs(dy));
                ASSERT_EQ(line.size(), static_cast<size_t>(steps) + 1);
                ASSERT_EQ(line.front(), from);
                ASSERT_EQ(line.back(), to);
                for (size_t i = 0; i < line.size(); ++i) {
                    // Within half a cell of the ideal line, on the map.
                    const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
                    // From (1, 1) to (5, 3), cell 1 has an ideal row of 1.5 and a real one of 2,
                    // exactly half a cell off. The small allowance keeps floating-point rounding
                    // from failing such ties.
                    ASSERT_LE(std::abs(line[i].x - (from.x + t * dx)), 0.5 + 1e-9);
                    ASSERT_LE(std::abs(line[i].y - (from.y + t * dy)), 0.5 + 1e-9);
                    // Both ends are on the map, so rounding must not push a cell between them onto
                    // the border ring.
                    ASSERT_TRUE(isMapCell(line[i].x, line[i].y));
                    if (i > 0) {
                        ASSERT_LE(std::abs(line[i].x - line[i - 1].x), 1);
                        ASSERT_LE(std::abs(line[i].y - line[i - 1].y), 1);
                        ASSERT_NE(line[i], line[i - 1]);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kwe
