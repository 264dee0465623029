/*
 * Checks how the monster list is edited. monsterTargetAt picks the entry for a cell,
 * presetNewMonsterFacing and setMonsterFacing handle the facing, setMonster writes the rest, and
 * deleteMonster closes the gap. Entry 0 is the player and entries 1 to 19 hold monsters without
 * gaps, so the entry after the count is the next new one.
 */
#include <gtest/gtest.h>

#include "model/monster_edits.h"

namespace kwe {
namespace {

// A monster of level 1, facing right and not waiting.
MonsterRec placed(int16_t kind, int16_t x, int16_t y, int16_t order)
{
    return MonsterRec{kind, 1, x, y, 1, 0, kFalse, order};
}

// A question with `count` monsters on (10 + i, 5).
Question withMonsters(int count)
{
    // The count may be at most 19, the last entry. Kind and order equal the entry number, which
    // makes a moved record easy to recognise.
    Question q = emptyQuestion();
    for (int i = 1; i <= count; ++i)
        q.Monsters[static_cast<size_t>(i)] = placed(static_cast<int16_t>(i), static_cast<int16_t>(10 + i % 20),
                                                    static_cast<int16_t>(5 + i / 20), static_cast<int16_t>(i));
    q.MonsterCount = static_cast<int16_t>(count);
    return q;
}

TEST(MonsterEdits, TargetIsTheFirstMonsterOnTheCellElseTheNextEntryElseRefused)
{
    struct Case {
        int monsters;
        int x, y;
        MonsterTarget expected;
    };
    // Entry 0 in the result means refused: with 19 monsters there is no room for one more, yet a
    // cell that already holds a monster still gives its entry.
    const Case cases[] = {
        {0, 3, 3, {1, true}},   {3, 12, 5, {2, false}}, {3, 3, 3, {4, true}},
        {18, 3, 3, {19, true}}, {19, 3, 3, {0, true}},  {19, 11, 5, {1, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.monsters << " monsters, cell " << c.x << "," << c.y);
        const MonsterTarget t = monsterTargetAt(withMonsters(c.monsters), c.x, c.y);
        EXPECT_EQ(t.entry, c.expected.entry);
        EXPECT_EQ(t.isNew, c.expected.isNew);
    }
}

TEST(MonsterEdits, ThePlayerIsNeverTheTarget)
{
    Question q = emptyQuestion(); // the player stands on (1, 1)
    // Entry 0 is skipped in the search, so the player's cell counts as empty and the next new
    // entry is offered.
    EXPECT_EQ(monsterTargetAt(q, 1, 1).entry, 1);
}

TEST(MonsterEdits, NewMonsterFacesDownOnlyWhenItsEntryCarriesNoFacing)
{
    Question q = emptyQuestion();
    q.Monsters[1].DirX = 0;
    q.Monsters[1].DirY = 0;
    presetNewMonsterFacing(q, 1);
    EXPECT_EQ(q.Monsters[1].DirY, 1);
    // A facing other than (0, 0), such as one left behind by a delete, is kept.
    q.Monsters[2].DirX = -1;
    q.Monsters[2].DirY = -1;
    presetNewMonsterFacing(q, 2);
    EXPECT_EQ(q.Monsters[2].DirX, -1);
    EXPECT_EQ(q.Monsters[2].DirY, -1);
}

TEST(MonsterEdits, OkRaisesTheCountOnlyForANewEntryAndKeepsUnknownKindAndLevel)
{
    Question q = withMonsters(2);
    // Entry 3 is one past the count of 2, so it is new and the count rises. MonsterChoice brings
    // no facing, which is why (0, 0) is expected.
    setMonster(q, 3, 7, 8, MonsterChoice{int16_t{4}, int16_t{2}, -5, true});
    EXPECT_EQ(q.MonsterCount, 3);
    EXPECT_EQ(q.Monsters[3], (MonsterRec{4, 2, 7, 8, 0, 0, kTrue, -5}));

    q.Monsters[1].Kind = 3; // a kind without names, read from a file
    q.Monsters[1].Level = 9;
    // An empty kind or level keeps what the entry holds, while position and order are still
    // written.
    setMonster(q, 1, 20, 20, MonsterChoice{std::nullopt, std::nullopt, 4, false});
    EXPECT_EQ(q.MonsterCount, 3);
    EXPECT_EQ(q.Monsters[1].Kind, 3);
    EXPECT_EQ(q.Monsters[1].Level, 9);
    EXPECT_EQ(q.Monsters[1].X, 20);
    EXPECT_EQ(q.Monsters[1].Order, 4);
}

TEST(MonsterEdits, DeleteMovesLaterMonstersDownAndLeavesTheFacingForTheNext)
{
    Question q = withMonsters(5);
    // A facing unlike that of the other monsters, so that it can be recognised after the delete.
    q.Monsters[3].DirX = -1;
    q.Monsters[3].DirY = 1;
    const MonsterRec fourth = q.Monsters[4], fifth = q.Monsters[5];
    // Entries 4 and 5 move to 3 and 4. Entry 5 is emptied but takes over the deleted monster's
    // facing, which the next new monster starts with.
    deleteMonster(q, 3);
    EXPECT_EQ(q.MonsterCount, 4);
    EXPECT_EQ(q.Monsters[3], fourth);
    EXPECT_EQ(q.Monsters[4], fifth);
    EXPECT_EQ(q.Monsters[5].Kind, kEmptyKind);
    EXPECT_EQ(q.Monsters[5].DirX, -1);
    EXPECT_EQ(q.Monsters[5].DirY, 1);
    EXPECT_EQ(monsterTargetAt(q, 2, 2).entry, 5);
}

TEST(MonsterEdits, DeleteOfTheLastOfAFullListAndOfANewEntry)
{
    Question q = withMonsters(19);
    // Nothing lies behind entry 19, so the move down must stop before the end of the array.
    deleteMonster(q, 19);
    EXPECT_EQ(q.MonsterCount, 18);
    EXPECT_EQ(q.Monsters[19].Kind, kEmptyKind);

    const Question before = q;
    deleteMonster(q, 19); // a dialog opened for a new monster
    EXPECT_EQ(q, before);
    deleteMonster(q, 0); // never the player
    EXPECT_EQ(q, before);
}

TEST(MonsterEdits, FacingPicksStayWithinOneStep)
{
    Question q = emptyQuestion();
    setMonsterFacing(q, 1, -1, 1);
    EXPECT_EQ(q.Monsters[1].DirX, -1);
    EXPECT_EQ(q.Monsters[1].DirY, 1);
    // The steps 2 and -5 are cut to 1 and -1, keeping their signs.
    setMonsterFacing(q, 1, 2, -5);
    EXPECT_EQ(q.Monsters[1].DirX, 1);
    EXPECT_EQ(q.Monsters[1].DirY, -1);
    const Question before = q;
    // Entry 0 is the player, whose facing this call must not change.
    setMonsterFacing(q, 0, 1, 1);
    EXPECT_EQ(q, before);
}

} // namespace
} // namespace kwe
