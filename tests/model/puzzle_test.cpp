/*
 * Exercises the question being edited, called the workspace, the bank of question slots, and the
 * moves between them. A reset writes the workspace, a store copies it into a slot and sorts its
 * monsters on the way, and a recall copies a slot back. The fixtures build on PuzzleTest, whose
 * dirtyWorkspace spoils the fields first so that anything left unwritten shows up. Later tests
 * cover swapping and copying slots, the exact order SortMonsters leaves, and the search for a
 * monster by cell.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/puzzle.h"
#include "support/question_difference.h"

namespace kwe {

// Readable failure messages for the records.
[[maybe_unused]] static void PrintTo(const MonsterRec &m, std::ostream *os)
{
    *os << "{Kind " << m.Kind << ", Level " << m.Level << ", X " << m.X << ", Y " << m.Y << ", Dir " << m.DirX << "/"
        << m.DirY << ", Waiting " << m.Waiting << ", Order " << m.Order << "}";
}

// This has to sit in kwe itself, the namespace of ItemRec: googletest finds PrintTo through the
// namespace of the argument and would not see one in the unnamed namespace below.
[[maybe_unused]] static void PrintTo(const ItemRec &i, std::ostream *os)
{
    *os << "{Category " << i.Category << ", Index " << i.Index << ", Value " << i.Value << ", Cursed " << i.Cursed
        << "}";
}

[[maybe_unused]] static void PrintTo(const RoomRec &r, std::ostream *os)
{
    *os << "{" << r.X1 << ", " << r.Y1 << ", " << r.X2 << ", " << r.Y2 << "}";
}

namespace {

const std::u16string kReachStairs = u"階段にたどり着く";
const std::u16string kDefeatAll = u"敵を全滅させる";

// A puzzle with filled catalogues.
class PuzzleTest : public ::testing::Test
{
protected:
    // The catalogues are filled before any test body runs, so that stores and recalls find them
    // ready.
    PuzzleTest() { puzzle.catalogues.InitCatalogues(); }

    // The question being edited, and the editor's state around it.
    Question &ws() { return puzzle.ws.question; }
    Workspace &workspace() { return puzzle.ws; }
    // Writes straight into the bank, past the rules of a store, so that a test can set up values
    // which otherwise only a file could bring.
    Question &slot(int p) { return puzzle.bank[static_cast<size_t>(p)]; }

    // A record whose every field derives from `tag`, so that a moved record
    // is recognised as a whole.
    static MonsterRec monster(int16_t kind, int16_t order, int16_t tag)
    {
        // Tag 0 gives level 1, position (1, 2), facing (-1, 1) and not waiting; tag 1 gives level
        // 2, position (2, 3), facing (0, 0) and waiting. Kind and order are separate arguments
        // because the sort depends on them.
        return MonsterRec{kind,
                          static_cast<int16_t>(tag % 3 + 1),
                          static_cast<int16_t>(tag + 1),
                          static_cast<int16_t>(tag + 2),
                          static_cast<int16_t>(tag % 3 - 1),
                          static_cast<int16_t>(1 - tag % 3),
                          static_cast<int16_t>(tag % 2 ? kTrue : kFalse),
                          order};
    }

    // Sets every field of the workspace to something a reset or a recall
    // must overwrite.
    void dirtyWorkspace()
    {
        // Runs over the whole grid, which is the map plus the border ring of columns 0 and 37 and
        // rows 0 and 25.
        for (int x = 0; x < kGridColumns; ++x) {
            for (int y = 0; y < kGridRows; ++y) {
                ws().Terrain(x, y) = static_cast<int16_t>((x + y) % 3);
                ws().ItemAt(x, y) = static_cast<int16_t>(x + y);
                ws().TrapAt(x, y) = static_cast<int16_t>(y % 19);
            }
        }
        // Orders fall from 100 in entry 0 to 81 in entry 19, the reverse of sorted, so a store has
        // to rearrange the monsters.
        for (int i = 0; i < kMonsterEntries; ++i)
            ws().Monsters[static_cast<size_t>(i)] = monster(static_cast<int16_t>(i == 0 ? kPlayerKind : 1 + i % 26),
                                                            static_cast<int16_t>(100 - i), static_cast<int16_t>(i));
        ws().MonsterCount = 19;
        ws().PlayerMaxHP = 42;
        // Slot 0 is filled too, though a cell value of 0 means no item, because a reset is
        // expected to leave that record alone.
        for (int k = 0; k <= kMaxItems; ++k)
            ws().Items[static_cast<size_t>(k)] =
                ItemRec{static_cast<int16_t>(k % 11), static_cast<int16_t>(k % 21), static_cast<int16_t>(k), kTrue};
        ws().Rooms.fill(RoomRec{2, 3, 4, 5});
        ws().RoomCount = 4;
        ws().StairsX = 7;
        ws().StairsY = 8;
        ws().Difficulty = 6;
        ws().Title = u"dirty";
        ws().ClearCondition = 1;
        ws().TurnLimit = 99;
    }

    Puzzle puzzle;
};

// ---- ClearQuestion ---------------------------------------------------------

TEST_F(PuzzleTest, ClearQuestionMakesAnEmptyQuestion)
{
    // Starting from spoiled fields, anything the reset forgets would keep its old value and fail
    // below.
    dirtyWorkspace();
    puzzle.ClearQuestion();

    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_EQ(ws().Terrain(x, y), kTerrainWall);
            EXPECT_EQ(ws().ItemAt(x, y), 0);
            EXPECT_EQ(ws().TrapAt(x, y), kNoTrap);
        }
    }
    EXPECT_EQ(ws().Monsters[0].X, 1);
    EXPECT_EQ(ws().Monsters[0].Y, 1);
    EXPECT_EQ(ws().PlayerMaxHP, 5);
    EXPECT_EQ(ws().MonsterCount, 0);
    // Entry 0 is left out, being the player, which a reset moves and does not empty.
    for (int i = 1; i < kMonsterEntries; ++i)
        EXPECT_EQ(ws().Monsters[static_cast<size_t>(i)].Kind, kEmptyKind) << "entry " << i;
    for (int k = 1; k <= kMaxItems; ++k)
        EXPECT_EQ(ws().Items[static_cast<size_t>(k)].Category, kFreeItem) << "slot " << k;
    EXPECT_EQ(ws().RoomCount, 0);
    EXPECT_EQ(ws().Rooms[0], RoomRec{});
    EXPECT_EQ(ws().StairsX, 0);
    EXPECT_EQ(ws().StairsY, 0);
}

TEST_F(PuzzleTest, ClearQuestionResetsTheHeader)
{
    dirtyWorkspace();
    puzzle.ClearQuestion();

    EXPECT_EQ(ws().Title, u"");
    EXPECT_EQ(ws().ClearCondition, 0);
    EXPECT_EQ(ws().TurnLimit, 0);
    EXPECT_EQ(ws().Difficulty, 1);
}

// The lists are taken over from the reset workspace before comparing, so this test covers the
// grids, the header, the counts and the stairs. The next test covers the lists.
TEST_F(PuzzleTest, TheEmptyQuestionIsWhatAResetLeaves)
{
    dirtyWorkspace();
    puzzle.ClearQuestion();
    Question fresh = emptyQuestion();
    // Only the leftovers a reset keeps differ.
    fresh.Monsters = ws().Monsters;
    fresh.Items = ws().Items;
    fresh.Rooms = ws().Rooms;
    EXPECT_EQ(test::difference(fresh, ws()), "");
}

TEST_F(PuzzleTest, ClearQuestionKeepsTheFieldsItDoesNotName)
{
    dirtyWorkspace();
    workspace().CurrentQuestion = 3;
    // This has to be a copy, as the reset writes into the very workspace it is compared with.
    const Workspace beforeWorkspace = workspace();
    const Question &before = beforeWorkspace.question;
    puzzle.ClearQuestion();

    // A reset changes only the position of the player's record; its level, facing, waiting flag
    // and order stay.
    MonsterRec player = before.Monsters[0];
    player.X = 1;
    player.Y = 1;
    EXPECT_EQ(ws().Monsters[0], player);
    for (int i = 1; i < kMonsterEntries; ++i) {
        MonsterRec leftover = before.Monsters[static_cast<size_t>(i)];
        // An entry is emptied by its kind alone. The old facing therefore survives for the next
        // monster that takes the entry.
        leftover.Kind = kEmptyKind;
        EXPECT_EQ(ws().Monsters[static_cast<size_t>(i)], leftover) << "entry " << i;
    }
    for (int k = 1; k <= kMaxItems; ++k) {
        ItemRec leftover = before.Items[static_cast<size_t>(k)];
        // In the same way a slot is freed by its category alone, with index, value and curse left
        // in place.
        leftover.Category = kFreeItem;
        EXPECT_EQ(ws().Items[static_cast<size_t>(k)], leftover) << "slot " << k;
    }
    EXPECT_EQ(ws().Items[0], before.Items[0]);
    EXPECT_EQ(workspace().CurrentQuestion, 3);
}

TEST_F(PuzzleTest, ClearAllQuestionsStoresTheEmptyQuestionIntoEverySlot)
{
    for (int p = 0; p < kQuestionCount; ++p) {
        // Old values in the slots themselves, so that a slot the call passed over would be
        // noticed.
        slot(p).Title = u"old";
        slot(p).ClearCondition = 1;
        slot(p).TurnLimit = 50;
        slot(p).Difficulty = 4;
        slot(p).RoomCount = 2;
        slot(p).StairsX = 3;
    }
    dirtyWorkspace();
    puzzle.ClearAllQuestions();

    const Question &first = slot(0);
    EXPECT_EQ(first.Title, u"");
    EXPECT_EQ(first.ClearCondition, 0);
    EXPECT_EQ(first.TurnLimit, 0);
    EXPECT_EQ(first.Difficulty, 1);
    EXPECT_EQ(first.MonsterCount, 0);
    EXPECT_EQ(first.PlayerMaxHP, 5);
    EXPECT_EQ(first.RoomCount, 0);
    EXPECT_EQ(first.StairsX, 0);
    EXPECT_EQ(first.StairsY, 0);
    EXPECT_EQ(first.Terrain(0, 0), kTerrainWall);
    EXPECT_EQ(first.Terrain(36, 24), kTerrainWall);
    EXPECT_EQ(first.TrapAt(36, 24), kNoTrap);
    EXPECT_EQ(first.Monsters[0].X, 1);
    for (int i = 1; i < kMonsterEntries; ++i)
        EXPECT_EQ(first.Monsters[static_cast<size_t>(i)].Kind, kEmptyKind) << "entry " << i;

    // Every store sorts the all-empty list, which reverses entries 1..19, so
    // the leftover records alternate between two arrangements.
    auto reversed = first.Monsters;
    // The reversal starts after entry 0 because the player is not sorted.
    std::reverse(reversed.begin() + 1, reversed.end());
    // If the list read the same both ways, the alternation checked below would prove nothing.
    ASSERT_NE(reversed, first.Monsters);
    for (int p = 1; p < kQuestionCount; ++p) {
        SCOPED_TRACE(testing::Message() << "slot " << p);
        // The same workspace is sorted again for each slot. Slot 0 has seen one reversal, slot 1
        // two and slot 2 three, so even slots equal slot 0 and odd ones are reversed.
        EXPECT_EQ(slot(p).Monsters, p % 2 == 0 ? first.Monsters : reversed);
        Question rest = slot(p);
        // With the monsters made equal, any difference reported must lie in another field.
        rest.Monsters = first.Monsters;
        EXPECT_EQ(test::difference(rest, first), "");
    }
}

TEST_F(PuzzleTest, ClearAllQuestionsGivesEverySlotTheWholeBorderRing)
{
    // As before start-up, every slot all zeros; a store alone would leave
    // column 37 and row 25 so, a trap of code 0 on every cell of them.
    ASSERT_EQ(slot(3).TrapAt(37, 25), 0);
    dirtyWorkspace();
    puzzle.ClearAllQuestions();
    const Question empty = emptyQuestion();
    for (int p = 0; p < kQuestionCount; ++p) {
        SCOPED_TRACE(testing::Message() << "slot " << p);
        EXPECT_EQ(test::difference(slot(p).Terrain, empty.Terrain), "");
        EXPECT_EQ(test::difference(slot(p).ItemAt, empty.ItemAt), "");
        EXPECT_EQ(test::difference(slot(p).TrapAt, empty.TrapAt), "");
    }
}

// ---- StoreQuestion and RecallQuestion --------------------------------------

// A workspace with content everywhere the bank carries something.
class StoreRecallTest : public PuzzleTest
{
protected:
    void SetUp() override
    {
        // The reset gives the border ring and the unused entries known values before the map is
        // filled.
        puzzle.ClearQuestion();
        for (int x = 1; x <= kMapColumns; ++x) {
            for (int y = 1; y <= kMapRows; ++y) {
                ws().Terrain(x, y) = static_cast<int16_t>((x * 7 + y) % 3);
                // Cells whose x + y is a multiple of 5 get a trap, with codes spread over 0 to 18.
                // On (2, 3) the sum is 5 and the product 6, so the code is 6.
                ws().TrapAt(x, y) = static_cast<int16_t>((x + y) % 5 == 0 ? (x * y) % 19 : kNoTrap);
            }
        }
        // The first and the last slot of the pool are used, the last one on the map's far corner,
        // to catch a copy that stops one short.
        ws().ItemAt(5, 6) = 1;
        ws().Items[1] = ItemRec{8, 3, 4, kFalse};
        ws().ItemAt(36, 24) = 127;
        ws().Items[127] = ItemRec{0, 0, 12, kTrue};

        // Orders 9, -3 and 4 force the sort to move all three monsters. The player's order of 50
        // must have no effect.
        ws().Monsters[0] = monster(kPlayerKind, 50, 0);
        ws().Monsters[1] = monster(7, 9, 1);
        ws().Monsters[2] = monster(24, -3, 2);
        ws().Monsters[3] = monster(17, 4, 3);
        ws().MonsterCount = 3;
        ws().PlayerMaxHP = 30;

        ws().Rooms[0] = RoomRec{1, 1, 3, 3};
        ws().Rooms[1] = RoomRec{5, 5, 9, 8};
        ws().Rooms[2] = RoomRec{10, 2, 36, 24};
        ws().Rooms[3] = RoomRec{9, 9, 9, 9};
        ws().RoomCount = 3; // the fourth entry is never read
        ws().StairsX = 12;
        ws().StairsY = 13;
        ws().Difficulty = 4;

        ws().Title = u"タイトル one";
        ws().ClearCondition = 1;
        ws().TurnLimit = 250;
    }
};

TEST_F(StoreRecallTest, StoreCopiesTheWorkspaceIntoItsSlotOnly)
{
    puzzle.StoreQuestion(4);

    const Question &s = slot(4);
    EXPECT_EQ(s.Title, u"タイトル one");
    EXPECT_EQ(s.ClearCondition, 1);
    EXPECT_EQ(s.TurnLimit, 250);
    EXPECT_EQ(s.Difficulty, 4);
    // The two lists match because the store sorts the workspace's own monsters and does not sort a
    // separate copy.
    EXPECT_EQ(s.Monsters, ws().Monsters);
    EXPECT_EQ(s.MonsterCount, 3);
    EXPECT_EQ(s.PlayerMaxHP, 30);
    EXPECT_EQ(s.Items[1], (ItemRec{8, 3, 4, kFalse}));
    EXPECT_EQ(s.Items[127], (ItemRec{0, 0, 12, kTrue}));
    EXPECT_EQ(s.RoomCount, 3);
    EXPECT_EQ(s.Rooms[0], (RoomRec{1, 1, 3, 3}));
    EXPECT_EQ(s.Rooms[2], (RoomRec{10, 2, 36, 24}));
    // The count is 3, so the fourth room is not copied and the slot keeps its blank record.
    EXPECT_EQ(s.Rooms[3], RoomRec{});
    EXPECT_EQ(s.StairsX, 12);
    EXPECT_EQ(s.StairsY, 13);
    // Column 0 and row 0 are part of what a store copies, but column 37 and row 25 are not, so the
    // loops end at the last map cell.
    for (int x = 0; x <= kMapColumns; ++x) {
        for (int y = 0; y <= kMapRows; ++y) {
            ASSERT_EQ(s.Terrain(x, y), ws().Terrain(x, y)) << x << "," << y;
            ASSERT_EQ(s.ItemAt(x, y), ws().ItemAt(x, y)) << x << "," << y;
            ASSERT_EQ(s.TrapAt(x, y), ws().TrapAt(x, y)) << x << "," << y;
        }
    }
    for (int p = 0; p < kQuestionCount; ++p) {
        if (p != 4) {
            // The bank begins as default questions, so equality with Question{} shows that the
            // other slots were not written.
            EXPECT_EQ(test::difference(slot(p), Question{}), "") << "slot " << p;
        }
    }
}

// A store reorders the list on view in the editor too. By the orders -3, 4 and 9, the records from
// entries 2, 3 and 1 follow the player.
TEST_F(StoreRecallTest, StoreSortsTheWorkspaceMonstersThemselves)
{
    puzzle.StoreQuestion(0);

    EXPECT_EQ(ws().Monsters[0], monster(kPlayerKind, 50, 0));
    EXPECT_EQ(ws().Monsters[1], monster(24, -3, 2));
    EXPECT_EQ(ws().Monsters[2], monster(17, 4, 3));
    EXPECT_EQ(ws().Monsters[3], monster(7, 9, 1));
    EXPECT_EQ(slot(0).Monsters, ws().Monsters);
}

TEST_F(StoreRecallTest, TheStoredBankIsWhatAStoreWouldLeaveAndChangesNothing)
{
    // The workspace belongs to slot 3, so that is the slot storedBank should fill in its copy.
    workspace().CurrentQuestion = 3;
    slot(3).Title = u"before";
    slot(7).Title = u"another";
    // Both are copied before the call, since storedBank must leave the workspace unsorted and the
    // bank unstored.
    const Question workspaceBefore = ws();
    const QuestionBank bankBefore = puzzle.bank;

    const QuestionBank stored = puzzle.storedBank();
    EXPECT_EQ(test::difference(ws(), workspaceBefore), ""); // its monsters unsorted, as they were
    EXPECT_EQ(test::difference(puzzle.bank, bankBefore), "");

    // A real store now serves as the reference: the whole bank has to come out equal to the copy
    // made earlier.
    puzzle.StoreQuestion(3);
    EXPECT_EQ(test::difference(stored, puzzle.bank), "");
    EXPECT_EQ(stored[3].Monsters[1], monster(24, -3, 2));
    EXPECT_EQ(stored[7].Title, u"another");
}

TEST_F(StoreRecallTest, RecallOfTheStoredSlotGivesBackTheStoredWorkspace)
{
    puzzle.StoreQuestion(4);
    // Copied after the store, when the monsters are already sorted, because that is the order a
    // recall gives back.
    const Question stored = ws();

    // Spoiled in between, so that the values checked below can only have come from the slot.
    dirtyWorkspace();
    puzzle.RecallQuestion(4);

    EXPECT_EQ(ws().Title, u"タイトル one");
    EXPECT_EQ(ws().ClearCondition, 1);
    EXPECT_EQ(ws().TurnLimit, 250);
    EXPECT_EQ(ws().Difficulty, 4);
    for (int x = 0; x <= kMapColumns; ++x) {
        for (int y = 0; y <= kMapRows; ++y) {
            ASSERT_EQ(ws().Terrain(x, y), stored.Terrain(x, y)) << x << "," << y;
            ASSERT_EQ(ws().ItemAt(x, y), stored.ItemAt(x, y)) << x << "," << y;
            ASSERT_EQ(ws().TrapAt(x, y), stored.TrapAt(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(ws().Monsters, stored.Monsters);
    EXPECT_EQ(ws().MonsterCount, stored.MonsterCount);
    EXPECT_EQ(ws().PlayerMaxHP, stored.PlayerMaxHP);
    // Starts at 1 because slot 0 of the pool takes no part in the store or the recall.
    for (int k = 1; k <= kMaxItems; ++k)
        ASSERT_EQ(ws().Items[static_cast<size_t>(k)], stored.Items[static_cast<size_t>(k)]) << "slot " << k;
    EXPECT_EQ(ws().RoomCount, 3);
    EXPECT_EQ(ws().Rooms[0], (RoomRec{1, 1, 3, 3}));
    EXPECT_EQ(ws().Rooms[1], (RoomRec{5, 5, 9, 8}));
    EXPECT_EQ(ws().Rooms[2], (RoomRec{10, 2, 36, 24}));
    EXPECT_EQ(ws().StairsX, 12);
    EXPECT_EQ(ws().StairsY, 13);
}

TEST_F(StoreRecallTest, LastColumnLastRowAndSpareItemSlotsStayOutOfTheBank)
{
    for (int y = 0; y < kGridRows; ++y)
        ws().Terrain(37, y) = kTerrainWater;
    for (int x = 0; x < kGridColumns; ++x)
        ws().TrapAt(x, 25) = 3;
    ws().Items[0] = ItemRec{1, 2, 3, kTrue};
    puzzle.StoreQuestion(2);

    for (int y = 0; y < kGridRows; ++y)
        EXPECT_EQ(slot(2).Terrain(37, y), 0) << "row " << y;
    // The bank starts as zeros, so a 0 where the workspace holds 3 shows that the row was not
    // copied.
    for (int x = 0; x < kGridColumns; ++x)
        EXPECT_EQ(slot(2).TrapAt(x, 25), 0) << "column " << x;
    EXPECT_EQ(slot(2).Items[0], ItemRec{});

    // A recall leaves them as the workspace holds them.
    ws().Terrain(37, 4) = kTerrainSpace;
    ws().TrapAt(8, 25) = 9;
    ws().Items[0] = ItemRec{7, 7, 7, kFalse};
    puzzle.RecallQuestion(2);
    EXPECT_EQ(ws().Terrain(37, 4), kTerrainSpace);
    EXPECT_EQ(ws().Terrain(37, 5), kTerrainWater);
    EXPECT_EQ(ws().TrapAt(8, 25), 9);
    EXPECT_EQ(ws().Items[0], (ItemRec{7, 7, 7, kFalse}));
}

TEST_F(StoreRecallTest, RecallOfASlotWithoutRoomsKeepsTheRoomList)
{
    slot(6).RoomCount = 0;
    // The count of 0 hides this record. A recall that copied the list anyway would bring it into
    // the workspace.
    slot(6).Rooms[0] = RoomRec{20, 20, 21, 21};
    // A copy of the whole list, to be compared after the recall.
    const auto rooms = ws().Rooms;
    puzzle.RecallQuestion(6);

    EXPECT_EQ(ws().RoomCount, 0);
    EXPECT_EQ(ws().Rooms, rooms);
}

TEST_F(StoreRecallTest, StoreAndRecallKeepAtMost33Rooms)
{
    // Each room carries its own number in its rows, so a lost or shifted record would be noticed.
    for (int16_t j = 0; j < kMaxRooms; ++j)
        ws().Rooms[static_cast<size_t>(j)] = RoomRec{1, j, 1, j};
    ws().RoomCount = 34; // more than a question holds
    puzzle.StoreQuestion(1);

    EXPECT_EQ(slot(1).RoomCount, kMaxRooms);
    for (int16_t j = 0; j < kMaxRooms; ++j)
        EXPECT_EQ(slot(1).Rooms[static_cast<size_t>(j)], (RoomRec{1, j, 1, j}));

    slot(1).RoomCount = 40; // as no reader leaves it
    // The recall has to limit the count itself: this one was written into the slot directly and
    // did not pass through a store.
    puzzle.RecallQuestion(1);
    EXPECT_EQ(ws().RoomCount, kMaxRooms);
}

// ---- Header ----------------------------------------------------------------

TEST_F(PuzzleTest, StoreKeepsTheTurnLimitNonNegative)
{
    const struct {
        int16_t edited, stored;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {32767, 32767}, {-32768, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edited);
        puzzle.ClearQuestion();
        ws().TurnLimit = c.edited;
        puzzle.StoreQuestion(3);
        EXPECT_EQ(slot(3).TurnLimit, c.stored);
        // Overwritten with 77 so that the value checked next must come from the slot.
        ws().TurnLimit = 77;
        puzzle.RecallQuestion(3);
        EXPECT_EQ(ws().TurnLimit, c.stored);
    }
}

TEST_F(PuzzleTest, RecallGivesBackWhatASlotHoldsEvenANegativeTurnLimit)
{
    // Only a file can bring a negative limit into a slot.
    slot(0).TurnLimit = -5;
    // The limit is raised to 0 on a store and not on a recall, so the workspace shows the slot's
    // value unchanged.
    puzzle.RecallQuestion(0);
    EXPECT_EQ(ws().TurnLimit, -5);
}

TEST_F(PuzzleTest, AClearConditionWithoutEntryLeavesTheSlotItsOwnValue)
{
    // Conditions 0 and 1 have an entry and are stored. For 5, -1 and 2 the slot keeps what it had,
    // even a 5 that has no entry either.
    const struct {
        int16_t edited, previous, stored;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {5, 1, 1}, {-1, 0, 0}, {2, 5, 5}};
    puzzle.ClearQuestion();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "edited " << c.edited << ", previous " << c.previous);
        slot(2).ClearCondition = c.previous;
        ws().ClearCondition = c.edited;
        puzzle.StoreQuestion(2);
        EXPECT_EQ(slot(2).ClearCondition, c.stored);
    }
}

TEST_F(PuzzleTest, DifficultyTravelsWithTheQuestion)
{
    // Unlike the turn limit, the difficulty is not corrected in either direction, so 0 and -2 come
    // through as they are.
    for (const int16_t difficulty : {1, 5, 6, 0, -2}) {
        SCOPED_TRACE(difficulty);
        slot(8).Difficulty = difficulty;
        puzzle.RecallQuestion(8);
        EXPECT_EQ(ws().Difficulty, difficulty);

        // A different value in the slot makes sure that the store writes the difficulty back.
        slot(8).Difficulty = 3;
        puzzle.StoreQuestion(8);
        EXPECT_EQ(slot(8).Difficulty, difficulty);
    }
}

TEST_F(PuzzleTest, TransferAndCallCopyWholeQuestions)
{
    puzzle.ClearAllQuestions();
    ws().Title = u"edited";
    ws().Terrain(4, 4) = kTerrainSpace;
    puzzle.TransferQuestion(6);
    EXPECT_EQ(slot(6).Title, u"edited");
    EXPECT_EQ(slot(6).Terrain(4, 4), kTerrainSpace);
    EXPECT_EQ(slot(0).Title, u""); // the current slot is not stored

    slot(2).Title = u"two";
    workspace().CurrentQuestion = 1;
    // A call brings slot 2 into the workspace and also stores it into the current slot, so slot 1
    // becomes a copy of question 2 while the current number stays 1.
    puzzle.CallQuestion(2);
    EXPECT_EQ(ws().Title, u"two");
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainWall);
    EXPECT_EQ(slot(1).Title, u"two");
    EXPECT_EQ(workspace().CurrentQuestion, 1);
}

// ---- Swapping and copying slots ---------------------------------------------

// Three questions told apart by their titles and a cell each, in slots 1, 4
// and 7; the workspace holds question 4 with an edit its slot does not hold
// yet and monsters out of their order.
class SetOrderTest : public PuzzleTest
{
protected:
    void SetUp() override
    {
        puzzle.ClearAllQuestions();
        // The digit in the title and the open cell both follow from the slot number: slot 4 is
        // titled "slot 4" and has (5, 2) open.
        for (const int p : {1, 4, 7}) {
            slot(p).Title = u"slot " + std::u16string(1, static_cast<char16_t>(u'0' + p));
            slot(p).Terrain(p + 1, 2) = kTerrainSpace;
        }
        // A room record past the count, which a store leaves alone.
        slot(7).Rooms[5] = RoomRec{7, 7, 8, 8};
        workspace().CurrentQuestion = 4;
        puzzle.RecallQuestion(4);
        // These edits come after the recall, so the workspace differs from slot 4 until something
        // stores it. The orders 9 and 2 are the wrong way round on purpose.
        ws().Terrain(20, 20) = kTerrainWater;
        ws().Monsters[1] = monster(3, 9, 1);
        ws().Monsters[2] = monster(5, 2, 2);
        ws().MonsterCount = 2;
        edited = ws();
        // Starts from the present content of slot 4 because a store leaves some records of its
        // target alone. Afterwards storedEdited is sorted, while edited still has its monsters in
        // the order they were entered.
        storedEdited = slot(4);
        storeQuestionInto(storedEdited, edited);
    }

    // The question as a store of it into slot p would leave it.
    Question storedInto(int p, const Question &q)
    {
        // The slot's own content is the base, so records a store skips, such as rooms past the
        // count, stay those of slot p.
        Question stored = slot(p);
        storeQuestionInto(stored, q);
        return stored;
    }

    Question edited;
    Question storedEdited;
};

TEST_F(SetOrderTest, SwapTradesTwoSlotsAndTheEditedQuestionFollowsItsContent)
{
    // Slot 4 in this copy lacks the pending edit, so after the swap slot 7 is compared with
    // storedEdited and not with before[4].
    const QuestionBank before = puzzle.bank;
    puzzle.SwapQuestions(4, 7);
    EXPECT_EQ(test::difference(slot(4), before[7]), "");
    EXPECT_EQ(test::difference(slot(7), storedEdited), "");
    // The edited question now lives in slot 7, and the current number has to follow it. Otherwise
    // the next store would write it over the question that came from slot 7.
    EXPECT_EQ(workspace().CurrentQuestion, 7);
    // The workspace is the question it was, its monsters sorted as a store
    // sorts them.
    EXPECT_EQ(ws().Terrain(20, 20), kTerrainWater);
    EXPECT_EQ(ws().Monsters[1], monster(5, 2, 2));
    EXPECT_EQ(ws().Title, u"slot 4");
    for (const int p : {0, 1, 2, 3, 5, 6, 8, 9})
        EXPECT_EQ(test::difference(slot(p), before[static_cast<size_t>(p)]), "") << "slot " << p;

    // Back again, the other way round: the set as it was, stored.
    puzzle.SwapQuestions(4, 7);
    EXPECT_EQ(workspace().CurrentQuestion, 4);
    EXPECT_EQ(test::difference(slot(4), storedEdited), "");
    EXPECT_EQ(test::difference(slot(7), before[7]), "");
}

TEST_F(SetOrderTest, SwapOfTwoOtherSlotsStoresTheEditedQuestionAndKeepsIt)
{
    const QuestionBank before = puzzle.bank;
    // Neither slot is the current one, so the number stays 4, but slot 4 still receives the
    // pending edit.
    puzzle.SwapQuestions(7, 1);
    EXPECT_EQ(test::difference(slot(1), before[7]), "");
    EXPECT_EQ(test::difference(slot(7), before[1]), "");
    EXPECT_EQ(workspace().CurrentQuestion, 4);
    EXPECT_EQ(test::difference(slot(4), storedEdited), "");
    EXPECT_EQ(ws().Terrain(20, 20), kTerrainWater);

    // A slot with itself: only the store.
    puzzle.SwapQuestions(1, 1);
    EXPECT_EQ(test::difference(slot(1), before[7]), "");
}

TEST_F(SetOrderTest, CopyStoresAsATransferDoesAndRecallsWhereTheCopyLandsOnTheEditedQuestion)
{
    // Onto another slot: a transfer of the copied question, which keeps the
    // target's records a store leaves alone.
    const QuestionBank before = puzzle.bank;
    puzzle.CopyQuestion(1, 7);
    EXPECT_EQ(test::difference(slot(7), storedInto(7, before[1])), "");
    EXPECT_EQ(slot(7).Title, u"slot 1");
    EXPECT_EQ(slot(7).Rooms[5], (RoomRec{7, 7, 8, 8}));
    EXPECT_EQ(test::difference(slot(1), before[1]), "");
    EXPECT_EQ(test::difference(slot(4), storedEdited), "");
    EXPECT_EQ(test::difference(ws(),
                               [&] {
                                   // The copy first stores the edited question, which sorts the
                                   // workspace. The saved edited is unsorted, so a sorted copy of
                                   // it is the right one to compare.
                                   Question sorted = edited;
                                   SortMonsters(sorted);
                                   return sorted;
                               }()),
              "");

    // The edited question copied: what is on view goes, as by 転送.
    puzzle.CopyQuestion(4, 9);
    // Slot 9 must get the edit and the sorted monsters, which shows that the workspace was stored
    // before its slot was copied.
    EXPECT_EQ(test::difference(slot(9), storedInto(9, storedEdited)), "");
    EXPECT_EQ(workspace().CurrentQuestion, 4);

    // Over the edited question: it is recalled, and shows the copy.
    puzzle.CopyQuestion(1, 4);
    EXPECT_EQ(workspace().CurrentQuestion, 4);
    EXPECT_EQ(ws().Title, u"slot 1");
    // The water of the edit is gone and the open cell of question 1 has arrived, so the workspace
    // really was recalled.
    EXPECT_EQ(ws().Terrain(20, 20), kTerrainWall);
    EXPECT_EQ(ws().Terrain(2, 2), kTerrainSpace);
    EXPECT_EQ(slot(4).Title, u"slot 1");
}

// ---- SortMonsters ----------------------------------------------------------

struct SortCase {
    const char *name;
    // Placed monsters as (entry, kind, order); every other entry 1..19 is empty.
    std::vector<std::array<int16_t, 3>> placed;
    // For entries 1..19 after the sort, the entry each record came from.
    std::array<int, kMaxMonsters> origin;
};

// Without this googletest would print the bytes of the case on a failure. It sits beside SortCase
// because the lookup goes by the type's namespace.
void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.name;
}

class SortMonstersTest : public PuzzleTest, public ::testing::WithParamInterface<SortCase>
{
};

TEST_P(SortMonstersTest, ExchangesWholeRecordsInTheExchangeSortOrder)
{
    ws().Monsters[0] = monster(kPlayerKind, 1000, 0);
    // Empty entries get orders from -1 to -19, lower than most placed ones. A sort that went by
    // order alone would bring them to the front.
    for (int16_t i = 1; i < kMonsterEntries; ++i)
        ws().Monsters[static_cast<size_t>(i)] = monster(kEmptyKind, static_cast<int16_t>(-i), i);
    for (const auto &[entry, kind, order] : GetParam().placed)
        ws().Monsters[static_cast<size_t>(entry)] = monster(kind, order, entry);
    ws().MonsterCount = static_cast<int16_t>(GetParam().placed.size());
    // Kept as a copy, so that each sorted record can be traced to the entry it came from.
    const auto before = ws().Monsters;

    SortMonsters(ws());

    EXPECT_EQ(ws().Monsters[0], before[0]);
    for (int i = 1; i < kMonsterEntries; ++i) {
        // The origin list has no place for the player, so entry i is found at index i - 1.
        const int from = GetParam().origin[static_cast<size_t>(i - 1)];
        EXPECT_EQ(ws().Monsters[static_cast<size_t>(i)], before[static_cast<size_t>(from)])
            << "entry " << i << " should hold the record of entry " << from;
    }
    EXPECT_EQ(ws().MonsterCount, static_cast<int16_t>(GetParam().placed.size()));
}

// The sort is not stable, and the expected lists depend on that. In the first case A stays against
// B, as their orders are equal, then trades places with C, which leaves C, B, A; a stable sort
// would give C, A, B. Empty entries trade at each meeting: 1, 2, 3 becomes 3, 1, 2 after the first
// round and 3, 2, 1 after the second, hence the reversed tails.
const SortCase kSortCases[] = {
    // A (2), B (2), C (1): C, B, A; the equal orders of A and B change places.
    {"EqualOrdersSwap",
     {{1, 1, 2}, {2, 2, 2}, {3, 3, 1}},
     {3, 2, 1, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4}},
    // Already in order, with equal orders: nothing is exchanged among them.
    {"SortedStaysPut",
     {{1, 1, 2}, {2, 2, 2}, {3, 3, 3}},
     {1, 2, 3, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4}},
    // empty, A (5), empty, B (3): B, A, then the empty entries.
    {"EmptiesGoLast", {{2, 1, 5}, {4, 2, 3}}, {4, 2, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 3, 1}},
    // Every empty entry at i is exchanged with every later one.
    {"AllEmpty", {}, {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    // Entry 19 with the lowest order comes first; negative orders sort below zero.
    {"LastEntryFirst", {{1, 4, 0}, {19, 5, -7}}, {19, 1, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SortMonstersTest, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

TEST_F(PuzzleTest, SortNeverMovesThePlayerWhateverItsOrder)
{
    // The lowest and highest int16_t would carry the player to the end or keep it in front if
    // entry 0 took part in the sort.
    for (int16_t playerOrder : {int16_t{-32768}, int16_t{0}, int16_t{32767}}) {
        ws().Monsters[0] = monster(kPlayerKind, playerOrder, 0);
        ws().Monsters[1] = monster(1, 5, 1);
        ws().Monsters[2] = monster(2, -5, 2);
        // Only the kind is set here. It alone marks an entry as empty, so two monsters are left to
        // be sorted.
        for (int i = 3; i < kMonsterEntries; ++i)
            ws().Monsters[static_cast<size_t>(i)].Kind = kEmptyKind;
        SortMonsters(ws());
        EXPECT_EQ(ws().Monsters[0], monster(kPlayerKind, playerOrder, 0));
        EXPECT_EQ(ws().Monsters[1], monster(2, -5, 2));
        EXPECT_EQ(ws().Monsters[2], monster(1, 5, 1));
    }
}

// ---- FindMonsterAt ---------------------------------------------------------

TEST_F(PuzzleTest, FindMonsterAtLooksAtEveryEntryInOrder)
{
    puzzle.ClearQuestion();
    // A reset moves the player but does not write its kind, so the test sets it.
    ws().Monsters[0].Kind = kPlayerKind;
    ws().Monsters[0].X = 4;
    ws().Monsters[0].Y = 4;
    ws().Monsters[1] = MonsterRec{7, 1, 4, 4, -1, 0, kFalse, 1}; // under the player
    ws().Monsters[2] = MonsterRec{1, 2, 10, 3, 0, 1, kFalse, 2};
    ws().Monsters[3] = MonsterRec{2, 3, 10, 3, 0, 1, kFalse, 3}; // same cell as entry 2
    ws().MonsterCount = 3;
    ws().Monsters[5] = MonsterRec{24, 1, 20, 20, 1, 1, kFalse, 0}; // beyond MonsterCount
    ws().Monsters[6].X = 30;                                       // empty, leftover position
    ws().Monsters[6].Y = 5;

    // On (4, 4) the player in entry 0 comes before the monster under it, and on (10, 3) entry 2
    // comes before entry 3. Entry 5 is found although it lies past the count, while entry 6 is
    // empty and its leftover position gives -1. The last row, (3, 10), would find entry 2 if x and
    // y were exchanged.
    const struct {
        int x, y;
        int16_t entry;
    } cases[] = {
        {4, 4, 0}, {10, 3, 2}, {20, 20, 5}, {30, 5, -1}, {1, 1, -1}, {3, 10, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindMonsterAt(ws(), c.x, c.y), c.entry) << "(" << c.x << ", " << c.y << ")";
}

} // namespace
} // namespace kwe
