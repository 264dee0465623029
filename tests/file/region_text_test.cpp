/*
 * Checks the text form of a region in both directions: `encodeRegionText` must give exactly the
 * expected lines, and `decodeRegionText` must turn them back into an equal region. One small
 * region and its fifteen lines serve as the common sample; most tests spoil or vary a fresh copy
 * of one or the other. Encoding yields an empty optional for a region the text cannot hold, while
 * decoding yields either a region or an error with a 1-based line and a fault. The larger round
 * trip builds its regions from a full question instead, to reach the limits of counts and values.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "file/format/region_text.h"
#include "model/question.h"
#include "model/region_edits.h"

namespace kwe {
namespace {

// A region of 3 x 2 cells with one of everything, and its text line by line.
Region smallRegion()
{
    Region r = blankRegion(3, 2);
    // Indexed by row first, so each inner list reads like a terrain line of the text: "012", then
    // "210".
    const int16_t terrain[2][3] = {{0, 1, 2}, {2, 1, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            r.at(x, y).terrain = terrain[y][x];
    // Coordinates inside a region count from 0, unlike those of a question's map, and a room is
    // given by two corners that both lie in it. In this region x may be 0 to 2 and y 0 or 1.
    r.rooms = {{0, 0, 1, 1}};
    // The record starts with kind 5 and level 2 and holds the cell (2, 1) after them, but the text
    // puts the cell first: "2 1 5 2 -1 0 1 3". The waiting flag kTrue is written as 1, though 1
    // itself is not a valid flag in the record.
    r.monsters = {{5, 2, 2, 1, -1, 0, kTrue, 3}};
    r.at(1, 0).item = ItemRec{3, 2, 15, kFalse};
    r.at(0, 1).trap = 4;
    r.stairs = Cell{2, 0};
    r.player = Cell{0, 0};
    return r;
}

// The tests below address these lines by number and expect errors at fixed lines, so adding or
// moving a line here shifts their numbers too.
const std::vector<std::string> kSmallLines = {
    "KWE region 1",     // 1
    "size 3 2",         // 2
    "012",              // 3
    "210",              // 4
    "rooms 1",          // 5
    "0 0 1 1",          // 6
    "monsters 1",       // 7
    "2 1 5 2 -1 0 1 3", // 8
    "items 1",          // 9
    "1 0 3 2 15 0",     // 10
    "traps 1",          // 11
    "0 1 4",            // 12
    "stairs 2 0",       // 13
    "player 0 0",       // 14
    "end",              // 15
};

// Ends every line with `lineEnd`, the last one included; a text without its final line end has to
// be cut afterwards.
std::string joined(const std::vector<std::string> &lines, const char *lineEnd = "\n")
{
    std::string text;
    for (const std::string &line : lines)
        text += line + lineEnd;
    return text;
}

TEST(RegionText, WritesTheLinesOfItsFormat)
{
    EXPECT_EQ(encodeRegionText(smallRegion()), joined(kSmallLines));
    const RegionTextRead read = decodeRegionText(joined(kSmallLines));
    ASSERT_TRUE(read.region) << read.error.line;
    EXPECT_EQ(*read.region, smallRegion());
}

TEST(RegionText, RegionsReadBackAsWritten)
{
    // A busy whole map, a blank cell, and values beyond the catalogues that a
    // question file can bring.
    Question q = emptyQuestion();
    // The map counts from 1. The remainder by 10 keeps each code to the single digit a terrain
    // cell has in the text, and covers all of 0 to 9.
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            q.Terrain(x, y) = static_cast<int16_t>((x * 7 + y) % 10);
    for (int i = 0; i < kMaxRooms; ++i)
        q.Rooms[static_cast<size_t>(i)] = {static_cast<int16_t>(1 + i), 2, static_cast<int16_t>(1 + i), 3};
    q.RoomCount = kMaxRooms;
    // Monster entries in use start at 1, whereas rooms start at 0, so this loop runs up to and
    // including the maximum. The negative orders check that the sign survives.
    for (int j = 1; j <= kMaxMonsters; ++j)
        q.Monsters[static_cast<size_t>(j)] = {
            static_cast<int16_t>(j), static_cast<int16_t>(j % 3 + 1), static_cast<int16_t>(j), 10, -1, 1,
            j % 2 ? kTrue : kFalse,  static_cast<int16_t>(-j * 1000)};
    q.MonsterCount = kMaxMonsters;
    // A large kind and the lowest 16-bit level must pass: the text limits the form and range of
    // numbers, not whether a catalogue knows them.
    q.Monsters[7].Kind = 200;
    q.Monsters[8].Level = -32768;
    for (int s = 1; s <= kMaxItems; ++s) {
        q.Items[static_cast<size_t>(s)] = {static_cast<int16_t>(s % 11), static_cast<int16_t>(s % 21),
                                           static_cast<int16_t>(s * 200), s % 3 ? kFalse : kTrue};
        // The map cell holds the number of the item's entry. Items fill rows of 36 from row 12 on,
        // so no two share a cell: item 36 lies at (36, 12) and item 37 at (1, 13).
        q.ItemAt(1 + (s - 1) % 36, 12 + (s - 1) / 36) = static_cast<int16_t>(s);
    }
    q.Items[5].Value = 32767;
    // Column 3 gets code 99; the others get the remainder, so column 18 has 18 and column 19 has
    // 0.
    for (int x = 1; x <= kMapColumns; ++x)
        q.TrapAt(x, 20) = static_cast<int16_t>(x == 3 ? 99 : x % 19);
    q.StairsX = 36;
    q.StairsY = 24;

    std::vector<Region> regions = {*takeRegion(q, {1, 1, kMapColumns, kMapRows}), *takeRegion(q, {5, 12, 4, 9}),
                                   blankRegion(1, 1), blankRegion(36, 1), blankRegion(1, 24)};
    for (const Region &region : regions) {
        SCOPED_TRACE(testing::Message() << region.width << " x " << region.height);
        const std::optional<std::string> text = encodeRegionText(region);
        // Both optionals are asserted before they are dereferenced. A failed assertion leaves the
        // whole test, so the regions after it are not tried; the trace tells which size it was.
        ASSERT_TRUE(text);
        const RegionTextRead read = decodeRegionText(*text);
        ASSERT_TRUE(read.region) << read.error.line;
        EXPECT_EQ(*read.region, region);
    }
}

TEST(RegionText, LineEndsAreLineFeedsWithOrWithoutCarriageReturns)
{
    // The second text has plain line feeds but lacks the one after "end", so the last line must
    // count without a line end.
    for (const std::string &text :
         {joined(kSmallLines, "\r\n"), joined(kSmallLines).substr(0, joined(kSmallLines).size() - 1)}) {
        const RegionTextRead read = decodeRegionText(text);
        ASSERT_TRUE(read.region) << read.error.line;
        EXPECT_EQ(*read.region, smallRegion());
    }
}

TEST(RegionText, ARegionTheTextCannotCarryIsNotWritten)
{
    struct Case {
        const char *name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(Region &);
    };
    // Each change breaks one rule. Terrain 10 would take two digits where a row has one per cell,
    // and the resized lists repeat a valid entry, so it is their length that is too great.
    const Case cases[] = {
        {"not well formed", [](Region &r) { r.cells.pop_back(); }},
        {"a terrain code of two digits", [](Region &r) { r.at(0, 0).terrain = 10; }},
        {"a negative terrain code", [](Region &r) { r.at(0, 0).terrain = -1; }},
        {"a waiting flag of 1", [](Region &r) { r.monsters[0].Waiting = 1; }},
        {"a cursed flag of 1", [](Region &r) { r.at(1, 0).item->Cursed = 1; }},
        {"twenty monsters", [](Region &r) { r.monsters.resize(20, r.monsters[0]); }},
        {"34 rooms", [](Region &r) { r.rooms.resize(34, r.rooms[0]); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one case's damage does not reach the next.
        Region region = smallRegion();
        c.spoil(region);
        EXPECT_FALSE(encodeRegionText(region));
    }
}

TEST(RegionText, RefusesAnythingButAWholeRegionWithTheLineOfTheFault)
{
    using F = RegionTextFault;
    struct Case {
        const char *name;
        std::string text;
        RegionTextError error;
    };
    // The small text with line `line` (1-based) replaced, or cut after
    // line `keep`.
    const auto replaced = [](size_t line, const std::string &with) {
        std::vector<std::string> lines = kSmallLines;
        lines[line - 1] = with;
        return joined(lines);
    };
    const auto cut = [](size_t keep) {
        return joined(std::vector<std::string>(kSmallLines.begin(), kSmallLines.begin() + static_cast<long>(keep)));
    };
    // The new line takes the number `before` and pushes the rest down: "end" inserted at 15 closes
    // the region there, and the old "end" becomes trailing data at 16.
    const auto inserted = [](size_t before, const std::string &line) {
        std::vector<std::string> lines = kSmallLines;
        lines.insert(lines.begin() + static_cast<long>(before - 1), line);
        return joined(lines);
    };
    // The expected faults also fix which check comes first. A number of plain digits that is too
    // big, even forty of them, is out of range and not malformed. A count is judged on its own
    // line, before its entries: 7 traps are too many for 3 x 2 = 6 cells. With too few item lines,
    // "traps 1" is read as an item and is malformed.
    const Case cases[] = {
        {"nothing", "", {1, F::NotRegionText}},
        {"some other text", "hello\nworld\n", {1, F::NotRegionText}},
        {"a picture's bytes", std::string("\x89PNG\r\n\x1a\n", 8), {1, F::NotRegionText}},
        {"a question file", "\x82\x6a\x82\x76\x96\xe2\x91\xe8\r\n", {1, F::NotRegionText}},
        {"another version", replaced(1, "KWE region 2"), {1, F::OtherVersion}},
        {"a version of another form", replaced(1, "KWE region 1.0"), {1, F::OtherVersion}},
        {"the header alone", "KWE region 1\n", {2, F::Truncated}},
        {"cut in the terrain", cut(3), {4, F::Truncated}},
        {"cut in the monsters", cut(7), {8, F::Truncated}},
        {"cut before the end", cut(14), {15, F::Truncated}},
        {"no size", replaced(2, "3 2"), {2, F::Malformed}},
        {"a size of one number", replaced(2, "size 3"), {2, F::Malformed}},
        {"a size of three numbers", replaced(2, "size 3 2 1"), {2, F::Malformed}},
        {"two spaces", replaced(2, "size  3 2"), {2, F::Malformed}},
        {"a trailing space", replaced(2, "size 3 2 "), {2, F::Malformed}},
        {"a plus sign", replaced(2, "size +3 2"), {2, F::Malformed}},
        {"a leading zero", replaced(2, "size 03 2"), {2, F::Malformed}},
        {"minus zero", replaced(6, "-0 0 1 1"), {6, F::Malformed}},
        {"a lone minus", replaced(6, "- 0 1 1"), {6, F::Malformed}},
        {"a letter in a number", replaced(2, "size 3x 2"), {2, F::Malformed}},
        {"a width of 0", replaced(2, "size 0 2"), {2, F::OutOfRange}},
        {"a width of 37", replaced(2, "size 37 2"), {2, F::OutOfRange}},
        {"a height of 25", replaced(2, "size 3 25"), {2, F::OutOfRange}},
        {"a number beyond 16 bits", replaced(2, "size 40000 2"), {2, F::OutOfRange}},
        {"forty digits", replaced(2, "size " + std::string(40, '9') + " 2"), {2, F::OutOfRange}},
        {"a short terrain row", replaced(3, "01"), {3, F::Malformed}},
        {"a long terrain row", replaced(4, "2100"), {4, F::Malformed}},
        {"a letter in the terrain", replaced(4, "2a0"), {4, F::Malformed}},
        {"a byte beyond ASCII", replaced(3, "0\x82\x60"), {3, F::Malformed}},
        {"34 rooms", replaced(5, "rooms 34"), {5, F::TooMany}},
        {"a hostile room count", replaced(5, "rooms 32767"), {5, F::TooMany}},
        {"a negative count", replaced(5, "rooms -1"), {5, F::OutOfRange}},
        {"a room beyond the region", replaced(6, "0 0 3 1"), {6, F::OffRegion}},
        {"a room above it", replaced(6, "0 -1 1 1"), {6, F::OffRegion}},
        {"a room of three corners", replaced(6, "0 0 1"), {6, F::Malformed}},
        {"20 monsters", replaced(7, "monsters 20"), {7, F::TooMany}},
        {"a monster beyond the region", replaced(8, "3 1 5 2 -1 0 1 3"), {8, F::OffRegion}},
        {"an empty monster entry", replaced(8, "2 1 -1 2 -1 0 1 3"), {8, F::OutOfRange}},
        {"a waiting flag of -1", replaced(8, "2 1 5 2 -1 0 -1 3"), {8, F::OutOfRange}},
        {"a monster without its order", replaced(8, "2 1 5 2 -1 0 1"), {8, F::Malformed}},
        {"128 items", replaced(9, "items 128"), {9, F::TooMany}},
        {"an item beyond the region", replaced(10, "1 2 3 2 15 0"), {10, F::OffRegion}},
        {"a cursed flag of 2", replaced(10, "1 0 3 2 15 2"), {10, F::OutOfRange}},
        {"two items on one cell",
         [] {
             std::vector<std::string> lines = kSmallLines;
             lines[8] = "items 2";
             lines.insert(lines.begin() + 10, "1 0 5 0 0 0");
             return joined(lines);
         }(),
         {11, F::DuplicateCell}},
        {"more traps than cells", replaced(11, "traps 7"), {11, F::TooMany}},
        {"trap code -1", replaced(12, "0 1 -1"), {12, F::OutOfRange}},
        {"two traps on one cell",
         [] {
             std::vector<std::string> lines = kSmallLines;
             lines[10] = "traps 2";
             lines.insert(lines.begin() + 12, "0 1 5");
             return joined(lines);
         }(),
         {13, F::DuplicateCell}},
        {"fewer item lines than the count", replaced(9, "items 2"), {11, F::Malformed}},
        {"stairs beyond the region", replaced(13, "stairs 3 0"), {13, F::OffRegion}},
        {"stairs without a cell", replaced(13, "stairs"), {13, F::Malformed}},
        {"stairs none and more", replaced(13, "stairs none 1"), {13, F::Malformed}},
        {"player and stairs swapped", replaced(13, "player 0 0"), {13, F::Malformed}},
        {"a player beyond the region", replaced(14, "player 0 2"), {14, F::OffRegion}},
        {"an unknown word at the end", replaced(15, "end x"), {15, F::Malformed}},
        {"a line too many", inserted(15, "end"), {16, F::TrailingData}},
        {"an empty line after the end", joined(kSmallLines) + "\n", {16, F::TrailingData}},
        {"garbage after the end", joined(kSmallLines) + "KWE region 1", {16, F::TrailingData}},
        {"a carriage return inside a line", replaced(2, "size 3\r2"), {2, F::Malformed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RegionTextRead read = decodeRegionText(c.text);
        // These checks do not stop the loop, so one run reports every case that fails.
        EXPECT_FALSE(read.region);
        EXPECT_EQ(read.error.line, c.error.line);
        EXPECT_EQ(read.error.fault, c.error.fault);
    }
}

TEST(RegionText, WithoutStairsOrPlayer)
{
    std::vector<std::string> lines = kSmallLines;
    // The lines stay in place with the word "none", so a missing player or stairs leaves the line
    // count at 15.
    lines[12] = "stairs none";
    lines[13] = "player none";
    const RegionTextRead read = decodeRegionText(joined(lines));
    ASSERT_TRUE(read.region);
    Region expected = smallRegion();
    expected.stairs.reset();
    expected.player.reset();
    EXPECT_EQ(*read.region, expected);
    // Checked in the writing direction as well, since the sample region has both and never
    // produces "none".
    EXPECT_EQ(encodeRegionText(expected), joined(lines));
}

TEST(RegionText, TheRefusalReadsInJapaneseWithItsLine)
{
    EXPECT_EQ(regionTextErrorMessage({12, RegionTextFault::OffRegion}),
              u"範囲のデータを読み込めませんでした。\n12 行目: 座標が範囲の外です。");
    // A default error stands for no refusal and gives an empty message, without even the general
    // first sentence.
    EXPECT_EQ(regionTextErrorMessage({}), u"");
}

} // namespace
} // namespace kwe
