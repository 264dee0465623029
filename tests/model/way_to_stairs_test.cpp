#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "model/catalogues.h"
#include "model/set_checker.h"
#include "model/way_to_stairs.h"
#include "support/clean_question.h"

namespace kwe {
namespace {

// A question drawn from its top-left corner, row by row; every cell the
// picture leaves out is wall. '.' open space, '~' water, '#' wall, '@' the
// player on open space, 'P' the player in a wall, '>' the stairs on open
// space, 'X' the stairs in a wall, 'W' the stairs on water.
Question drawn(const std::vector<std::string> &rows)
{
    Question q = emptyQuestion();
    q.Title = u"道";
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int x = static_cast<int>(c) + 1;
            const int y = static_cast<int>(r) + 1;
            const char what = rows[r][c];
            q.Terrain(x, y) = what == '~' || what == 'W'                  ? kTerrainWater
                              : what == '#' || what == 'P' || what == 'X' ? kTerrainWall
                                                                          : kTerrainSpace;
            if (what == '@' || what == 'P') {
                q.Monsters[0].X = static_cast<int16_t>(x);
                q.Monsters[0].Y = static_cast<int16_t>(y);
            }
            if (what == '>' || what == 'X' || what == 'W') {
                q.StairsX = static_cast<int16_t>(x);
                q.StairsY = static_cast<int16_t>(y);
            }
        }
    }
    return q;
}

struct WayCase {
    const char *name;
    std::vector<std::string> picture;
    WayOutcome outcome;
    int steps; // when found
};

const WayCase kWayCases[] = {
    {"a straight corridor", {"@....>"}, WayOutcome::Found, 5},
    {"a wall to go round",
     {"@.#.>", //
      "..#..", //
      "....."},
     WayOutcome::Found,
     4},
    {"a long way round a wall",
     {"@.#>", //
      "..#.", //
      "..#.", //
      "..#.", //
      "...."},
     WayOutcome::Found,
     8},
    {"a diagonal step through a gap",
     {"##.>", //
      "@.##"},
     WayOutcome::Found,
     3},
    {"water that blocks", {"@.~.>"}, WayOutcome::Blocked, 0},
    {"water to go round",
     {"@.~.>", //
      "....."},
     WayOutcome::Found,
     4},
    {"a wall that blocks", {"@.#.>"}, WayOutcome::Blocked, 0},
    {"stairs walled in",
     {"@.....", //
      "...###", //
      "...#>#", //
      "...###"},
     WayOutcome::Blocked,
     0},
    {"stairs in a wall", {"@..X"}, WayOutcome::Blocked, 0},
    {"stairs in a wall next to the player", {"@X"}, WayOutcome::Blocked, 0},
    {"stairs on water", {"@..W"}, WayOutcome::Blocked, 0},
    {"no stairs", {"@...."}, WayOutcome::NoStairs, 0},
    {"the player in a wall sets out", {"P..>"}, WayOutcome::Found, 3},
    {"the player walled in", {"@#>"}, WayOutcome::Blocked, 0},
};

Cell playerCell(const Question &q)
{
    return Cell{q.Monsters[0].X, q.Monsters[0].Y};
}

// The way starts on the player, ends on the stairs, goes one step to a
// neighbour at a time and enters only open space.
void expectWalkable(const Question &q, const WayToStairs &way)
{
    ASSERT_FALSE(way.cells.empty());
    EXPECT_EQ(way.steps(), static_cast<int>(way.cells.size()) - 1);
    EXPECT_EQ(way.cells.front(), playerCell(q));
    EXPECT_EQ(way.cells.back(), (Cell{q.StairsX, q.StairsY}));
    for (size_t i = 1; i < way.cells.size(); ++i) {
        const Cell a = way.cells[i - 1];
        const Cell b = way.cells[i];
        SCOPED_TRACE(testing::Message() << "step " << i << " to (" << b.x << ", " << b.y << ")");
        EXPECT_EQ(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 1);
        ASSERT_TRUE(isMapCell(b.x, b.y));
        EXPECT_EQ(q.Terrain(b.x, b.y), kTerrainSpace);
    }
}

TEST(WayToStairs, FindsTheShortestWayThroughOpenSpace)
{
    for (const WayCase &c : kWayCases) {
        SCOPED_TRACE(c.name);
        const Question q = drawn(c.picture);
        const WayToStairs way = findWayToStairs(q);
        EXPECT_EQ(way.outcome, c.outcome);
        if (c.outcome == WayOutcome::Found) {
            EXPECT_EQ(way.steps(), c.steps);
            expectWalkable(q, way);
        } else {
            EXPECT_TRUE(way.cells.empty());
            EXPECT_EQ(way.steps(), 0);
        }
    }
}

TEST(WayToStairs, APlayerOnTheStairsHasAWayOfNoSteps)
{
    // Whatever the cell is: the player need not walk.
    for (const char *picture : {"@", "P"}) {
        Question q = drawn({picture});
        q.StairsX = q.Monsters[0].X;
        q.StairsY = q.Monsters[0].Y;
        const WayToStairs way = findWayToStairs(q);
        EXPECT_EQ(way.outcome, WayOutcome::Found);
        EXPECT_EQ(way.cells, std::vector<Cell>{playerCell(q)});
        EXPECT_EQ(way.steps(), 0);
    }
}

TEST(WayToStairs, NothingIsSearchedFromOrToACellOffTheMap)
{
    // Open space on the border ring is never entered either.
    Question q = test::cleanQuestion();
    for (int y = 0; y < kGridRows; ++y)
        q.Terrain(0, y) = kTerrainSpace;
    const std::vector<std::pair<int, int>> players = {{0, 2}, {37, 2}, {2, 0}, {2, 25}, {-5, 300}};
    for (const auto &[x, y] : players) {
        Question off = q;
        off.Monsters[0].X = static_cast<int16_t>(x);
        off.Monsters[0].Y = static_cast<int16_t>(y);
        EXPECT_EQ(findWayToStairs(off).outcome, WayOutcome::OffMap);
    }
    Question stairsOff = q;
    stairsOff.StairsX = 37;
    EXPECT_EQ(findWayToStairs(stairsOff).outcome, WayOutcome::OffMap);

    // Column 1 walled in but for its ends: the way round does not take the
    // open column 0.
    Question ring = q;
    ring.Monsters[0].X = 1;
    ring.Monsters[0].Y = 1;
    ring.StairsX = 1;
    ring.StairsY = 24;
    for (int y = 2; y <= 23; ++y)
        ring.Terrain(1, y) = kTerrainWall;
    const WayToStairs way = findWayToStairs(ring);
    EXPECT_EQ(way.steps(), 23);
    expectWalkable(ring, way);
}

TEST(WayToStairs, RunsStraightWhereItCan)
{
    // Open ground: of the many shortest ways, the straight one along the row,
    // and from a corner the diagonal first and then the straight run.
    Question q = test::cleanQuestion();
    q.StairsX = 20;
    const WayToStairs along = findWayToStairs(q);
    ASSERT_EQ(along.steps(), 18);
    EXPECT_TRUE(std::all_of(along.cells.begin(), along.cells.end(), [](Cell c) { return c.y == 2; }));

    q.StairsY = 6;
    const WayToStairs slanting = findWayToStairs(q);
    ASSERT_EQ(slanting.steps(), 18);
    expectWalkable(q, slanting);
    for (size_t i = 1; i < slanting.cells.size(); ++i)
        EXPECT_GE(slanting.cells[i].y, slanting.cells[i - 1].y); // never back up a row
}

// The checker's findings about the way name the same way.
TEST(WayToStairs, TheCheckerCountsTheSameSteps)
{
    Catalogues catalogues;
    catalogues.InitCatalogues();
    const auto anyTitle = [](std::u16string_view) { return true; };
    const auto wayFindings = [&](const Question &q) {
        std::vector<Finding> found;
        for (const Finding &f : checkQuestion(1, q, catalogues, anyTitle))
            if (f.kind == FindingKind::TurnLimitTooShort || f.kind == FindingKind::StairsUnreachable)
                found.push_back(f);
        return found;
    };

    for (const WayCase &c : kWayCases) {
        SCOPED_TRACE(c.name);
        Question q = drawn(c.picture);
        const WayToStairs way = findWayToStairs(q);
        const std::optional<Cell> stairs = Cell{q.StairsX, q.StairsY};
        if (way.outcome == WayOutcome::Blocked) {
            EXPECT_EQ(
                wayFindings(q),
                (std::vector<Finding>{Finding{1, stairs, FindingLevel::Caution, FindingKind::StairsUnreachable, {}}}));
            continue;
        }
        q.TurnLimit = static_cast<int16_t>(way.steps());
        EXPECT_TRUE(wayFindings(q).empty());
        if (way.outcome != WayOutcome::Found || way.steps() < 2)
            continue;
        q.TurnLimit = static_cast<int16_t>(way.steps() - 1);
        const std::vector<Finding> expected = {Finding{1,
                                                       stairs,
                                                       FindingLevel::Caution,
                                                       FindingKind::TurnLimitTooShort,
                                                       {q.TurnLimit, static_cast<int16_t>(way.steps()), 0, 0}}};
        EXPECT_EQ(wayFindings(q), expected);
    }
}

} // namespace
} // namespace kwe
