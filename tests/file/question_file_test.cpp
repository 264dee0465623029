/*
 * Tests the question-set file format in both directions, with files built by hand as the measure.
 * The helpers first put together the 331-line file of a fresh set, then replace or cut lines of
 * it, so that a case states only what differs from it. Writer cases edit a fresh bank and compare
 * chosen lines byte for byte; reader cases decode an altered file and check the bank, or the
 * status, line and reason of a refusal. Round trips join the two through asReadBack, which
 * predicts what a read gives back. Cut, altered and random bytes finally check that a file is
 * either read as a whole set or refused with an empty bank.
 */
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file/format/question_file.h"
#include "model/puzzle.h"
#include "support/question_difference.h"

namespace kwe {
namespace {

// "ＫＷ問題データファイル" in code page 932, and the whole header line.
const std::string kMagicBytes =
    "\x82\x6A\x82\x76\x96\xE2\x91\xE8\x83\x66\x81\x5B\x83\x5E\x83\x74\x83\x40\x83\x43\x83\x8B";
// Eleven double-byte characters and six ASCII ones make 17 characters in 28 bytes. Code that cuts
// the header off a file must count the bytes.
const std::string kHeaderBytes = kMagicBytes + " v1.00";
const std::string kQuestionMarkBytes = "\x82\x70"; // "Ｑ"
const std::string kCRLF = "\r\n";

// Lines of one block of a fresh set, relative to the block's question line.
enum BlockLine {
    kQuestionLine = 0,
    kTitleLine = 1,
    kSettingsLine = 2,
    kFirstRowLine = 3,
    // The 24 map rows take offsets 3 to 26, which puts the room count at 27.
    kRoomCountLine = 27,
    kMonsterCountLine = 28,
    kItemCountLine = 29,
    kTrapCountLine = 30,
    kStairsLine = 31,
    kPlayerLine = 32,
};
constexpr int kFreshBlockLines = 33;
// One header line and ten blocks of 33 lines.
constexpr int kFreshFileLines = 331;

// 1-based line of a fresh set's file; question is 1-based.
constexpr int freshLine(int question, BlockLine line)
{
    // The 2 steps over the header and makes the result 1-based. For the settings of question 10
    // this gives 2 + 33 * 9 + 2 = 301.
    return 2 + kFreshBlockLines * (question - 1) + line;
}

// The set comes from the model's own clearing and is not put together here, so comparing its bytes
// with freshFileBytes checks the model's cleared state along with the writer.
QuestionBank freshBank()
{
    Puzzle puzzle;
    puzzle.catalogues.InitCatalogues();
    puzzle.ClearAllQuestions();
    return puzzle.bank;
}

// The fresh set's file, put together line by line.
std::string freshFileBytes()
{
    std::string file = kHeaderBytes + kCRLF;
    for (int q = 1; q <= kQuestionCount; ++q) {
        file += kQuestionMarkBytes + " " + std::to_string(q) + kCRLF;
        file += kCRLF; // empty title
        // A number is written as a sign place, its digits and a space. The sign place is a space
        // unless the number is negative, so 0, 0 and 1 become " 0  0  1 ", while -5 would become
        // "-5 ".
        file += " 0  0  1 " + kCRLF;
        for (int y = 1; y <= kMapRows; ++y)
            file += std::string(kMapColumns, '2') + kCRLF;
        // The four zeros are the counts of rooms, monsters, items and traps, in this order, with
        // no entry lines after them.
        for (int count = 0; count < 4; ++count)
            file += " 0 " + kCRLF;
        // The stairs at 0, 0 lie on no map cell; this is the state of a set in which none were
        // placed.
        file += " 0  0 " + kCRLF;
        // The player's column, row and maximum HP.
        file += " 1  1  5 " + kCRLF;
    }
    return file;
}

// Lines without their CR LF; a last piece without a line end is a line too.
std::vector<std::string> splitLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Ending at the size means that a final CR LF does not produce an extra empty line, and that
    // empty input gives no lines at all. An empty line in the middle is kept as "".
    while (start < bytes.size()) {
        const size_t end = bytes.find(kCRLF, start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string> &lines)
{
    // Puts a line end after the last line too, so joining what splitLines gave restores the bytes
    // only if they ended with CR LF.
    std::string bytes;
    for (const std::string &line : lines)
        bytes += line + kCRLF;
    return bytes;
}

// The bytes of 1-based line `n` with its line end, or "" past the end.
std::string lineBytes(const std::string &file, int n)
{
    size_t start = 0;
    // Passes n - 1 line ends. When one is not found, start becomes npos and the loop stops, so
    // that npos is never used as a position to search from.
    for (int i = 1; i < n && start != std::string::npos; ++i) {
        start = file.find(kCRLF, start);
        if (start != std::string::npos)
            start += 2;
    }
    // After the final CR LF start equals the file's size. That is one past the last line, not an
    // empty line, and gives "" as well.
    if (start == std::string::npos || start >= file.size())
        return "";
    const size_t end = file.find(kCRLF, start);
    // The + 2 keeps the CR LF in the result, so an expected line also tells a wrong line end from
    // a right one.
    return end == std::string::npos ? file.substr(start) : file.substr(start, end + 2 - start);
}

// The fresh file with 1-based line `n` replaced by `replacement` (any number
// of lines, so that a count can bring its entries along).
std::string freshWith(int n, const std::vector<std::string> &replacement)
{
    std::vector<std::string> lines = splitLines(freshFileBytes());
    lines.erase(lines.begin() + (n - 1));
    lines.insert(lines.begin() + (n - 1), replacement.begin(), replacement.end());
    return joinLines(lines);
}

// The count must not exceed 331, since resize would then add empty lines instead of cutting. A
// count of 3 leaves the header, the question line and the title, with the settings as the first
// thing absent.
std::string freshFirstLines(int count)
{
    std::vector<std::string> lines = splitLines(freshFileBytes());
    lines.resize(static_cast<size_t>(count));
    return joinLines(lines);
}

// A slot as the reader starts it: empty, the border ring included.
Question emptySlot()
{
    Question q;
    q.Difficulty = 1;
    q.Terrain.fill(kTerrainWall);
    q.ItemAt.fill(0);
    q.TrapAt.fill(kNoTrap);
    // Starts at 1 because entry 0 is the player, whose position is set below.
    for (int i = 1; i < kMonsterEntries; ++i)
        q.Monsters[i].Kind = kEmptyKind;
    q.Monsters[0].X = 1;
    q.Monsters[0].Y = 1;
    q.PlayerMaxHP = 5;
    // Slots run from 1: a 0 in ItemAt means that the cell has no item, so slot 0 can never be
    // named by a cell.
    for (int k = 1; k <= kMaxItems; ++k)
        q.Items[k].Category = kFreeItem;
    return q;
}

// Folds any value other than kFalse into kTrue, as the file has room for just the two states,
// written 1 and 0.
int16_t asFlag(int16_t value)
{
    return value != kFalse ? kTrue : kFalse;
}

// What a question holds after a write and a read: items renumbered 1..N in map
// order, monsters numbered in list order, and the fields the file does not
// carry as the reader leaves them.
Question asReadBack(const Question &q)
{
    // Starting from the empty slot gives unused monster entries, free item slots and the border
    // ring the values the reader leaves there, whatever leftovers q holds in them.
    Question r = emptySlot();
    r.Title = q.Title;
    r.ClearCondition = q.ClearCondition;
    r.TurnLimit = q.TurnLimit;
    r.Difficulty = q.Difficulty;
    r.RoomCount = q.RoomCount;
    // Unlike the writer, this does not limit the counts. The caller must pass a question whose
    // RoomCount and MonsterCount fit the tables.
    for (int j = 0; j < q.RoomCount; ++j)
        r.Rooms[j] = q.Rooms[j];
    r.MonsterCount = q.MonsterCount;
    for (int m = 1; m <= q.MonsterCount; ++m) {
        r.Monsters[m] = q.Monsters[m];
        r.Monsters[m].Waiting = asFlag(q.Monsters[m].Waiting);
        // The file has no field for Order, so an entry's order after a read is its place in the
        // list.
        r.Monsters[m].Order = static_cast<int16_t>(m);
    }
    // Of entry 0 only the position is carried over, because the player line holds nothing else of
    // it.
    r.Monsters[0].X = q.Monsters[0].X;
    r.Monsters[0].Y = q.Monsters[0].Y;
    r.PlayerMaxHP = q.PlayerMaxHP;
    int16_t slot = 0;
    // Rows are the outer loop because the writer lists items row by row. Slot 9 at (3, 2) and slot
    // 5 at (1, 4) thus become slots 1 and 2. Swapping the loops would number them the other way
    // round.
    for (int y = 1; y <= kMapRows; ++y) {
        for (int x = 1; x <= kMapColumns; ++x) {
            r.Terrain(x, y) = q.Terrain(x, y);
            r.TrapAt(x, y) = q.TrapAt(x, y);
            if (q.ItemAt(x, y) != 0) {
                // Expects ItemAt to hold a slot within the pool. A code such as 200, which the
                // writer skips, would index past the table here.
                r.Items[++slot] = q.Items[q.ItemAt(x, y)];
                r.Items[slot].Cursed = asFlag(r.Items[slot].Cursed);
                r.ItemAt(x, y) = slot;
            }
        }
    }
    r.StairsX = q.StairsX;
    r.StairsY = q.StairsY;
    return r;
}

// The first field where two questions differ, "" when they are equal.
std::string firstDifference(const Question &a, const Question &b)
{
    if (a.Title != b.Title)
        return "Title";
    // The counts are compared before the tables they belong to, so a wrong number of entries is
    // reported as such and not as the first entry that differs.
    const std::pair<const char *, std::pair<int, int>> scalars[] = {
        {"ClearCondition", {a.ClearCondition, b.ClearCondition}},
        {"TurnLimit", {a.TurnLimit, b.TurnLimit}},
        {"Difficulty", {a.Difficulty, b.Difficulty}},
        {"MonsterCount", {a.MonsterCount, b.MonsterCount}},
        {"PlayerMaxHP", {a.PlayerMaxHP, b.PlayerMaxHP}},
        {"RoomCount", {a.RoomCount, b.RoomCount}},
        {"StairsX", {a.StairsX, b.StairsX}},
        {"StairsY", {a.StairsY, b.StairsY}},
    };
    for (const auto &[name, values] : scalars) {
        if (values.first != values.second)
            return std::string(name) + " " + std::to_string(values.first) + " vs " + std::to_string(values.second);
    }
    const std::pair<const char *, std::pair<const CellGrid *, const CellGrid *>> grids[] = {
        {"Terrain", {&a.Terrain, &b.Terrain}},
        {"ItemAt", {&a.ItemAt, &b.ItemAt}},
        {"TrapAt", {&a.TrapAt, &b.TrapAt}},
    };
    for (const auto &[name, pair] : grids) {
        // Walks the whole grid with the border ring, not just the 36 by 24 map, so a reader that
        // wrote outside the map would show up here.
        for (int x = 0; x < kGridColumns; ++x) {
            for (int y = 0; y < kGridRows; ++y) {
                if ((*pair.first)(x, y) != (*pair.second)(x, y))
                    return std::string(name) + "(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                           std::to_string((*pair.first)(x, y)) + " vs " + std::to_string((*pair.second)(x, y));
            }
        }
    }
    // This loop and the two below compare the tables to their ends, beyond the counts, so
    // leftovers in unused entries count as differences too.
    for (int i = 0; i < kMonsterEntries; ++i) {
        if (!(a.Monsters[i] == b.Monsters[i]))
            return "Monsters[" + std::to_string(i) + "]";
    }
    for (int k = 0; k <= kMaxItems; ++k) {
        if (!(a.Items[k] == b.Items[k]))
            return "Items[" + std::to_string(k) + "]";
    }
    for (int j = 0; j < kMaxRooms; ++j) {
        if (!(a.Rooms[j] == b.Rooms[j]))
            return "Rooms[" + std::to_string(j) + "]";
    }
    return "";
}

ReadResult decode(const std::string &bytes)
{
    return decodeQuestionFile(bytes);
}

// For banks that must be writable. The check is an EXPECT because a GoogleTest ASSERT cannot
// return from a function with a result; after a failure the test therefore goes on with whatever
// bytes there are. Where a refusal is a valid outcome, the tests call encodeQuestionFile directly.
std::string encode(const QuestionBank &bank)
{
    EncodeResult result = encodeQuestionFile(bank);
    EXPECT_TRUE(result.ok);
    return result.bytes;
}

// ---------------------------------------------------------------------------
// Writing

TEST(QuestionFileWriter, FreshSetIs331LinesOfTheEmptyQuestion)
{
    const std::string bytes = encode(freshBank());
    EXPECT_EQ(bytes, freshFileBytes());
    EXPECT_EQ(splitLines(bytes).size(), static_cast<size_t>(kFreshFileLines));
    // Every line ends with CR LF, the last one included, and no other line
    // end appears.
    size_t lineEnds = 0;
    // Looks at CR and LF from both sides: a LF needs a CR before it and a CR needs a LF after it.
    // Checking one of them alone would let the other pass by itself.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            // An assertion, since i - 1 at i = 0 would wrap round and index far outside the
            // string.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(bytes[i - 1], '\r') << "at byte " << i;
            ++lineEnds;
        } else if (bytes[i] == '\r') {
            ASSERT_LT(i + 1, bytes.size());
            EXPECT_EQ(bytes[i + 1], '\n') << "at byte " << i;
        }
    }
    EXPECT_EQ(lineEnds, static_cast<size_t>(kFreshFileLines));
    EXPECT_EQ(bytes.substr(bytes.size() - 2), kCRLF);
}

// One edit of a fresh bank and the lines it must lead to. The edit is a plain function pointer, so
// a lambda given for it can capture nothing. Lines that are not listed are not compared.
struct WriterCase {
    const char *name;
    void (*edit)(QuestionBank &);
    std::vector<std::pair<int, std::string>> lines; // 1-based line, its bytes with the line end
};

// GoogleTest finds this overload through the argument's type and uses it when it prints the
// parameter, so a failure shows the case name instead of the raw bytes of the struct. The other
// case types have one for the same reason.
void PrintTo(const WriterCase &c, std::ostream *os)
{
    *os << c.name;
}

void noEdit(QuestionBank &) {}

const WriterCase kWriterCases[] = {
    {"HeaderOfSeventeenCharacters", noEdit, {{1, kHeaderBytes + kCRLF}}},
    {"QuestionLinesRunFromOneToTen",
     noEdit,
     {{freshLine(1, kQuestionLine), "\x82\x70 1\r\n"},
      {freshLine(2, kQuestionLine), "\x82\x70 2\r\n"},
      {freshLine(10, kQuestionLine), "\x82\x70 10\r\n"}}},
    {"EmptyTitleIsAnEmptyLine", noEdit, {{freshLine(1, kTitleLine), "\r\n"}}},
    {"TitlesInCodePage932",
     [](QuestionBank &b) {
         // U+FF5E is the character that maps to 81 60 here. The space at the end must stay in the
         // line as 20.
         b[0].Title = u"ぬすり\uFF5Eの ";
         b[1].Title = u"Ｍｒ．Ｑｎ\u2019";
     },
     {{freshLine(1, kTitleLine), "\x82\xCA\x82\xB7\x82\xE8\x81\x60\x82\xCC\x20\r\n"},
      {freshLine(2, kTitleLine), "\x82\x6C\x82\x92\x81\x44\x82\x70\x82\x8E\x81\x66\r\n"}}},
    {"SettingsWithSignPlaces",
     [](QuestionBank &b) {
         b[0].ClearCondition = 1;
         b[0].TurnLimit = 300;
         b[0].Difficulty = 6;
         // The minus sign takes the sign place, so " 0 -5  1 " has a single space where " 0  5  1
         // " would have two.
         b[9].TurnLimit = -5;
     },
     {{freshLine(1, kSettingsLine), " 1  300  6 \r\n"}, {freshLine(10, kSettingsLine), " 0 -5  1 \r\n"}}},
    {"MapRowsOfDigits",
     [](QuestionBank &b) {
         b[0].Terrain(1, 1) = kTerrainSpace;
         b[0].Terrain(2, 1) = kTerrainWater;
         b[0].Terrain(36, 24) = kTerrainSpace;
     },
     {{freshLine(1, kFirstRowLine), "01" + std::string(34, '2') + kCRLF},
      {freshLine(1, kFirstRowLine) + 23, std::string(35, '2') + "0" + kCRLF}}},
    {"UnusualTerrainCodesAsPlainDigits",
     [](QuestionBank &b) {
         // Map cells are written without separators or sign places. The codes 12, -1 and 7 with 33
         // walls after them give "12-17" and a row of 38 characters in place of 36.
         b[0].Terrain(1, 3) = 12;
         b[0].Terrain(2, 3) = -1;
         b[0].Terrain(3, 3) = 7;
     },
     {{freshLine(1, kFirstRowLine) + 2, "12-17" + std::string(33, '2') + kCRLF}}},
    {"RoomLines",
     [](QuestionBank &b) {
         b[0].RoomCount = 2;
         b[0].Rooms[0] = {1, 2, 3, 4};
         b[0].Rooms[1] = {10, 11, 36, 24};
     },
     {{29, " 2 \r\n"}, {30, " 1  2  3  4 \r\n"}, {31, " 10  11  36  24 \r\n"}, {32, " 0 \r\n"}}},
    {"MonsterFacingLeftAndUpWaiting",
     [](QuestionBank &b) {
         b[0].MonsterCount = 1;
         // Seven of the eight fields reach the file. The last one, Order, does not; the waiting
         // flag is the final 1 of the line.
         b[0].Monsters[1] = {3, 2, 5, 6, -1, -1, kTrue, 1};
     },
     {{30, " 1 \r\n"}, {31, " 3  2  5  6 -1 -1  1 \r\n"}, {32, " 0 \r\n"}}},
    {"MonstersInListOrderNotWaiting",
     [](QuestionBank &b) {
         b[0].MonsterCount = 2;
         // Order is 9 here and 2 in the next entry. The lines still follow the places in the list,
         // so the field has no part in the sorting.
         b[0].Monsters[1] = {26, 3, 36, 24, 1, 0, kFalse, 9};
         b[0].Monsters[2] = {1, 1, 1, 1, 0, 1, kFalse, 2};
     },
     {{30, " 2 \r\n"}, {31, " 26  3  36  24  1  0  0 \r\n"}, {32, " 1  1  1  1  0  1  0 \r\n"}}},
    {"ItemsInMapOrderWithCursed",
     [](QuestionBank &b) {
         // Slot 9 lies in row 2 and slot 5 in row 4, so slot 9 is written first. The line ends
         // with the cell's column and row; the slot number is not written.
         b[0].Items[9] = {1, 4, 0, kTrue};
         b[0].ItemAt(3, 2) = 9;
         b[0].Items[5] = {10, 0, 500, kFalse};
         b[0].ItemAt(1, 4) = 5;
     },
     {{31, " 2 \r\n"}, {32, " 1  4  0  1  3  2 \r\n"}, {33, " 10  0  500  0  1  4 \r\n"}, {34, " 0 \r\n"}}},
    {"ItemCountFollowsTheCellsWritten",
     [](QuestionBank &b) {
         b[0].Items[3] = {0, 1, 0, kFalse}; // in use, named by no cell
         b[0].Items[2] = {6, 2, 0, kFalse};
         b[0].ItemAt(7, 7) = 2;
         // Three entries must not be counted: slot 3, which no cell names, and the codes 200 and
         // -3, which name no slot. Counting slots or nonzero cells would give 2 or 3 in place of
         // 1, and a reader would then take the next lines for items.
         b[0].ItemAt(8, 7) = 200; // outside the pool
         b[0].ItemAt(9, 7) = -3;
     },
     {{31, " 1 \r\n"}, {32, " 6  2  0  0  7  7 \r\n"}, {33, " 0 \r\n"}}},
    {"TrapsInMapOrder",
     [](QuestionBank &b) {
         // The cells are set out of order on purpose. The file must have (2, 1), then (1, 2) and
         // (4, 2), then (36, 24). The code 0 is a trap like others, and -5 is written too; the
         // fresh cells hold kNoTrap and add no line.
         b[0].TrapAt(36, 24) = 18;
         b[0].TrapAt(2, 1) = 0;
         b[0].TrapAt(1, 2) = 19;
         b[0].TrapAt(4, 2) = -5;
     },
     {{32, " 4 \r\n"},
      {33, " 0  2  1 \r\n"},
      {34, " 19  1  2 \r\n"},
      {35, "-5  4  2 \r\n"},
      {36, " 18  36  24 \r\n"},
      {37, " 0  0 \r\n"}}},
    {"StairsAndPlayer",
     [](QuestionBank &b) {
         b[0].StairsX = 36;
         b[0].StairsY = 24;
         // The player's position is kept in entry 0 of the monster table, so the player line takes
         // its numbers from two places.
         b[0].Monsters[0].X = 10;
         b[0].Monsters[0].Y = 11;
         b[0].PlayerMaxHP = 255;
         // Column 40 is beyond the map's 36. Stairs are written as they are, without a check of
         // their range.
         b[1].StairsX = 40;
         b[1].PlayerMaxHP = -32768;
     },
     {{freshLine(1, kStairsLine), " 36  24 \r\n"},
      {freshLine(1, kPlayerLine), " 10  11  255 \r\n"},
      {freshLine(2, kStairsLine), " 40  0 \r\n"},
      {freshLine(2, kPlayerLine), " 1  1 -32768 \r\n"}}},
    {"CountsKeptWithinTheTables",
     [](QuestionBank &b) {
         b[0].RoomCount = 40;
         b[0].MonsterCount = -3;
     },
     {{29, " 33 \r\n"}, {30, " 0  0  0  0 \r\n"}, {62, " 0  0  0  0 \r\n"}, {63, " 0 \r\n"}}},
    {"NumbersOfEveryLength",
     [](QuestionBank &b) {
         // The numbers in this case run from one digit to five with both signs, and include both
         // ends of the 16-bit range.
         b[0].TurnLimit = -32768;
         b[0].Difficulty = 32767;
         b[0].MonsterCount = 2;
         b[0].Monsters[1] = {-32768, 32767, 100, 99, 10, -9, kTrue, 1};
         b[0].Monsters[2] = {9999, -1000, -100, -99, -10, 1000, kFalse, 2};
     },
     {{4, " 0 -32768  32767 \r\n"},
      {31, "-32768  32767  100  99  10 -9  1 \r\n"},
      {32, " 9999 -1000 -100 -99 -10  1000  0 \r\n"}}},
    {"LongestMapRow",
     [](QuestionBank &b) {
         // 36 codes of six characters make a row of 216 characters, six times the usual length.
         for (int x = 1; x <= kMapColumns; ++x)
             b[0].Terrain(x, 1) = -32768;
     },
     {{freshLine(1, kFirstRowLine),
       [] {
           std::string row;
           for (int x = 1; x <= kMapColumns; ++x)
               row += "-32768";
           return row + kCRLF;
       }()}}},
    {"LongTitle",
     [](QuestionBank &b) { b[1].Title = std::u16string(5000, u'ア'); },
     {{freshLine(2, kTitleLine),
       [] {
           // 5000 characters become 10000 bytes. The settings line is checked after it to show
           // that the long title still ends where it should.
           std::string title;
           for (int i = 0; i < 5000; ++i)
               title += "\x83\x41";
           return title + kCRLF;
       }()},
      {freshLine(2, kSettingsLine), " 0  0  1 \r\n"}}},
};

class WriterCases : public ::testing::TestWithParam<WriterCase>
{
};

TEST_P(WriterCases, WritesTheLinesByteForByte)
{
    // Each case starts from a bank of its own, so no edit carries over into the next.
    QuestionBank bank = freshBank();
    GetParam().edit(bank);
    const std::string bytes = encode(bank);
    for (const auto &[line, expected] : GetParam().lines)
        EXPECT_EQ(lineBytes(bytes, line), expected) << "line " << line;
}

// The generator makes the case name part of the test name. GoogleTest accepts only ASCII letters,
// digits and underscores there and no name twice, so names in the table must be single words and
// unique.
INSTANTIATE_TEST_SUITE_P(QuestionFileWriter, WriterCases, ::testing::ValuesIn(kWriterCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct BadTitleCase {
    const char *name;
    std::u16string title;
};

void PrintTo(const BadTitleCase &c, std::ostream *os)
{
    *os << c.name;
}

// The first five have no exact code in the page. The last three are refused because of their line
// breaks, which would end the title's line early and shift what follows. A carriage return alone
// is refused here as well, although the reader accepts one inside a title.
const BadTitleCase kBadTitles[] = {
    {"Hangul", u"한글"},
    {"OutsideTheBasicPlane", u"\U0001F600"},
    {"LoneSurrogate", std::u16string(1, char16_t{0xD800})},
    {"ReplacementCharacter", u"壊れた\uFFFD"},
    {"YenSignWithoutExactMapping", u"\u00A5100"},
    {"LineFeed", u"上\n下"},
    {"CarriageReturn", u"上\r下"},
    {"LineBreakAtEnd", u"題\r\n"},
};

class BadTitles : public ::testing::TestWithParam<BadTitleCase>
{
};

TEST_P(BadTitles, AreRefusedNamingTheQuestion)
{
    QuestionBank bank = freshBank();
    // A writable title ahead of the bad one means that output already exists when the writer gives
    // up. The empty result below shows that it is not handed out in part.
    bank[0].Title = u"迷宮";
    bank[2].Title = GetParam().title;
    const EncodeResult result = encodeQuestionFile(bank);
    EXPECT_FALSE(result.ok);
    // Index 2 is reported as 3: the number is the 1-based one that the message shows.
    EXPECT_EQ(result.badTitleQuestion, 3);
    EXPECT_TRUE(result.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(QuestionFileWriter, BadTitles, ::testing::ValuesIn(kBadTitles),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuestionFileWriter, FirstBadTitleIsNamed)
{
    QuestionBank bank = freshBank();
    // The later question is set first. What decides is the lowest index, 3, reported as question
    // 4.
    bank[6].Title = u"\n";
    bank[3].Title = u"한";
    EXPECT_EQ(encodeQuestionFile(bank).badTitleQuestion, 4);
}

TEST(QuestionFileWriter, TitlesTheFormatCanCarryAreWritten)
{
    // Commas, quotes, spaces at either end, half-width katakana, the NEC
    // and IBM extensions: all read back as they were.
    const std::u16string titles[] = {
        u"a, \"quoted\", comma", u"  spaces around  ", u"ｶﾀｶﾅ", u"①Ⅹ№纊", u"~\\tilde and backslash", u"",
    };
    for (const std::u16string &title : titles) {
        // The title goes into question 5, so a title that broke its line would also disturb the
        // blocks after it.
        QuestionBank bank = freshBank();
        bank[4].Title = title;
        const ReadResult read = decode(encode(bank));
        ASSERT_EQ(read.status, ReadStatus::Ok);
        EXPECT_EQ(read.bank[4].Title, title);
    }
}

// ---------------------------------------------------------------------------
// Round trip

// A set that uses the whole of every table somewhere: question 1 is full to
// the limits, the others hold a random share. The generator is fixed so that
// every run sees the same set.
QuestionBank fullSet()
{
    std::mt19937 random(20240611);
    const auto pick = [&random](int low, int high) {
        // Both ends are included: pick(0, 2) gives 0, 1 or 2. low must not be above high, since
        // the width is taken as an unsigned divisor.
        return static_cast<int16_t>(low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)));
    };
    const std::u16string titles[kQuestionCount] = {
        u"ぬすり\uFF5Eの ",        u"Ｍｒ．Ｑｎ\u2019",  u"",
        u"迷宮の　入口",           u"  spaces around  ", u"a, \"quoted\", comma",
        u"第十問：ダンジョン",     u"①②③ＮＥＣ特殊文字", u"ｶﾀｶﾅ半角",
        u"~\\tilde and backslash",
    };
    QuestionBank bank = freshBank();
    for (int q = 0; q < kQuestionCount; ++q) {
        Question &s = bank[static_cast<size_t>(q)];
        const bool full = q == 0;
        s.Title = titles[q];
        s.ClearCondition = static_cast<int16_t>(q % 2);
        s.TurnLimit = pick(0, 32767);
        s.Difficulty = static_cast<int16_t>(1 + q % 6);
        // Stays within 0 to 2, one digit per cell. A code of two digits would take two places in
        // its row and could not come back into one cell.
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                s.Terrain(x, y) = pick(0, 2);

        s.RoomCount = full ? kMaxRooms : pick(0, kMaxRooms);
        for (int j = 0; j < s.RoomCount; ++j) {
            const int16_t x1 = pick(1, 36), y1 = pick(1, 24);
            // The second corner is drawn from the first one upwards, which keeps the corners in
            // order and inside the map; the reader refuses corners outside it.
            s.Rooms[j] = {x1, y1, pick(x1, 36), pick(y1, 24)};
        }

        // The eight directions round a cell, without (0, 0).
        static const int16_t kFacings[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        s.MonsterCount = full ? kMaxMonsters : pick(0, kMaxMonsters);
        // Entries beyond MonsterCount are filled as well, so that a writer that went past the
        // count, or a reader that left something behind, would be noticed.
        for (int m = 1; m <= kMaxMonsters; ++m) {
            const auto &facing = kFacings[pick(0, 7)];
            // A braced list is evaluated from left to right, so the random draws keep a fixed
            // order. Function arguments give no such promise, and the set could then differ
            // between builds. Order starts at 107, never equal to the entry's place, so the
            // renumbering in asReadBack has something to change.
            s.Monsters[m] = {pick(1, 26),
                             pick(1, 3),
                             pick(1, 36),
                             pick(1, 24),
                             facing[0],
                             facing[1],
                             pick(0, 1) ? kTrue : kFalse,
                             static_cast<int16_t>(100 + 7 * m)};
            if (m > s.MonsterCount)
                s.Monsters[m].Kind = kEmptyKind; // the other fields are leftovers
        }
        s.Monsters[0].X = pick(1, 36);
        s.Monsters[0].Y = pick(1, 24);
        s.PlayerMaxHP = pick(1, 32767);

        // Items on distinct cells, in pool slots of a shuffled order.
        std::vector<std::pair<int, int>> cells;
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x)
                cells.emplace_back(x, y);
        // The numbers of mt19937 are fixed by the standard, but the way std::shuffle uses them is
        // not, so another standard library may place the items differently.
        std::shuffle(cells.begin(), cells.end(), random);
        std::vector<int16_t> slots;
        for (int16_t k = 1; k <= kMaxItems; ++k)
            slots.push_back(k);
        std::shuffle(slots.begin(), slots.end(), random);
        const int items = full ? kMaxItems : pick(0, kMaxItems);
        for (int k = 1; k <= kMaxItems; ++k)
            s.Items[k] = {kFreeItem, pick(0, 20), pick(0, 99), kFalse}; // leftovers in free slots
        for (int i = 0; i < items; ++i) {
            // Shuffling both the cells and the slots gives distinct pairs: no item overwrites
            // another, and slot order has nothing to do with map order, so the renumbering is put
            // to work.
            const int16_t slot = slots[static_cast<size_t>(i)];
            s.Items[slot] = {pick(0, 10), pick(0, 20), pick(-1, 9999), pick(0, 1) ? kTrue : kFalse};
            s.ItemAt(cells[static_cast<size_t>(i)].first, cells[static_cast<size_t>(i)].second) = slot;
        }

        for (int y = 1; y <= kMapRows; ++y) {
            for (int x = 1; x <= kMapColumns; ++x) {
                // In the full question each cell that has no item gets a trap. In the others about
                // one cell in ten does, whether it has an item or not.
                const bool trap = full ? s.ItemAt(x, y) == 0 : pick(0, 9) == 0;
                if (trap)
                    s.TrapAt(x, y) = pick(0, 18);
            }
        }
        // Questions 1, 4, 7 and 10 keep the stairs of the fresh set at 0, 0, so both states go
        // through the round trip.
        if (q % 3 != 0) {
            s.StairsX = pick(1, 36);
            s.StairsY = pick(1, 24);
        }
    }
    return bank;
}

// Writes the bank and reads it back: every question as asReadBack says, and
// the same bytes when written again. Gives the bytes.
std::string expectReadsBackAsWritten(const QuestionBank &bank)
{
    const std::string bytes = encode(bank);
    const ReadResult read = decode(bytes);
    EXPECT_EQ(read.status, ReadStatus::Ok) << read.error.line;
    EXPECT_FALSE(read.versionDiffers);
    // The bank of a failed read holds no set, and comparing it would only add ten more failures.
    if (read.status != ReadStatus::Ok)
        return bytes;
    for (int q = 0; q < kQuestionCount; ++q)
        EXPECT_EQ(firstDifference(read.bank[q], asReadBack(bank[q])), "") << "question " << q + 1;
    // Comparing fields shows that the bank is right; writing it again shows that a second save
    // changes nothing, even though the items now lie in other slots.
    EXPECT_EQ(encode(read.bank), bytes);
    return bytes;
}

TEST(QuestionFileRoundTrip, FullSetReadsBackAsWritten)
{
    const std::string bytes = expectReadsBackAsWritten(fullSet());
    // Checks one line against fixed bytes. A mistake made alike by the writer and the reader would
    // cancel out in the comparison above.
    EXPECT_EQ(lineBytes(bytes, 3), "\x82\xCA\x82\xB7\x82\xE8\x81\x60\x82\xCC\x20\r\n");
}

// Every question as long as a file can make it: long titles, every number at
// the end of the 16-bit range where the reader takes it, full tables and a
// trap on every cell.
QuestionBank longestSet()
{
    QuestionBank bank = freshBank();
    for (int q = 0; q < kQuestionCount; ++q) {
        Question &s = bank[static_cast<size_t>(q)];
        // The titles grow from 3000 to 30000 characters, 165000 in all and twice as many bytes, so
        // each block starts at a very different place in the file.
        s.Title = std::u16string(static_cast<size_t>(3000 * (q + 1)), u'迷');
        s.ClearCondition = -32768;
        s.TurnLimit = -32768;
        s.Difficulty = 32767;
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                // One digit, because the reader takes one character of a map row for one cell.
                // Five-digit codes could be written but not read back.
                s.Terrain(x, y) = static_cast<int16_t>((x + y) % 10);
                // Runs from -32767 to -32732, five digits each time, and never meets kNoTrap, so
                // no cell drops out of the list.
                s.TrapAt(x, y) = static_cast<int16_t>(-32768 + x);
            }
        s.RoomCount = kMaxRooms;
        // The reader accepts room corners only on the map, so two digits are the most they can
        // have. That the second corner lies before the first is not checked.
        for (int j = 0; j < kMaxRooms; ++j)
            s.Rooms[j] = {36, 24, 10, 10};
        s.MonsterCount = kMaxMonsters;
        // Monster positions, unlike room corners, are not checked against the map, so they can
        // take the ends of the 16-bit range.
        for (int m = 1; m <= kMaxMonsters; ++m)
            s.Monsters[m] = {-32768, 32767, -32768, -32768, -32768, -32768, kTrue, static_cast<int16_t>(m)};
        for (int k = 1; k <= kMaxItems; ++k) {
            s.Items[k] = {-32768, -32768, -32768, kTrue};
            // Fills the map from the bottom row up: slot 1 goes to (1, 24), slot 36 to (36, 24)
            // and slot 37 to (1, 23). The last slots thus come first in map order and most items
            // change their number on reading.
            s.ItemAt(1 + (k - 1) % kMapColumns, 24 - (k - 1) / kMapColumns) = static_cast<int16_t>(k);
        }
        s.StairsX = -32768;
        s.StairsY = 32767;
        s.Monsters[0].X = -32768;
        s.Monsters[0].Y = -32768;
        s.PlayerMaxHP = -32768;
    }
    return bank;
}

TEST(QuestionFileRoundTrip, LongestSetReadsBackAsWritten)
{
    const std::string bytes = expectReadsBackAsWritten(longestSet());
    EXPECT_EQ(lineBytes(bytes, 4), "-32768 -32768  32767 \r\n");
}

TEST(QuestionFileRoundTrip, FreshSetReadsBackAsTheEmptyQuestion)
{
    // Reads the file made by hand, not one from the writer, so the reader is tested here by
    // itself.
    const ReadResult read = decode(freshFileBytes());
    ASSERT_EQ(read.status, ReadStatus::Ok);
    for (int q = 0; q < kQuestionCount; ++q)
        EXPECT_EQ(firstDifference(read.bank[q], emptySlot()), "") << "question " << q + 1;
}

TEST(QuestionFileRoundTrip, ItemsFromSlotsNineAndFiveReadBackIntoOneAndTwo)
{
    QuestionBank bank = freshBank();
    bank[0].Items[9] = {0, 3, 2, kTrue};
    bank[0].ItemAt(3, 2) = 9;
    bank[0].Items[5] = {7, 1, -1, kFalse};
    bank[0].ItemAt(1, 4) = 5;
    const ReadResult read = decode(encode(bank));
    ASSERT_EQ(read.status, ReadStatus::Ok);
    const Question &q = read.bank[0];
    // Row 2 comes before row 4, so the item from slot 9 becomes 1 and the one from slot 5 becomes
    // 2. The cells and the slots must change together.
    EXPECT_EQ(q.ItemAt(3, 2), 1);
    EXPECT_EQ(q.ItemAt(1, 4), 2);
    EXPECT_EQ(q.Items[1], (ItemRec{0, 3, 2, kTrue}));
    EXPECT_EQ(q.Items[2], (ItemRec{7, 1, -1, kFalse}));
    // The old slots 5 and 9 must be free after the read, or the item would be in the pool twice.
    for (int k = 3; k <= kMaxItems; ++k)
        EXPECT_EQ(q.Items[k].Category, kFreeItem) << "slot " << k;
}

// ---------------------------------------------------------------------------
// Reading: header

struct HeaderCase {
    const char *name;
    std::string header;
    ReadStatus status;
    bool versionDiffers;
};

void PrintTo(const HeaderCase &c, std::ostream *os)
{
    *os << c.name;
}

// The first eleven characters decide the format. The twelfth is not looked at, and the next five
// are compared with "v1.00", so "v1.001 beta" passes as the same version while "v1.0" counts as
// different. Ten characters are the first 20 bytes of the magic text.
const HeaderCase kHeaderCases[] = {
    {"Version100", kHeaderBytes, ReadStatus::Ok, false},
    {"Version200LoadsWithTheMessage", kMagicBytes + " v2.00", ReadStatus::Ok, true},
    {"ElevenCharactersOnly", kMagicBytes, ReadStatus::Ok, true},
    {"VersionCutShort", kMagicBytes + " v1.0", ReadStatus::Ok, true},
    {"TwelfthCharacterNotExamined", kMagicBytes + "_v1.00", ReadStatus::Ok, false},
    {"TextAfterTheVersion", kMagicBytes + " v1.001 beta", ReadStatus::Ok, false},
    {"TenCharacters", kMagicBytes.substr(0, 20), ReadStatus::WrongFormat, false},
    {"HalfWidthKW", "KW" + kMagicBytes.substr(4) + " v1.00", ReadStatus::WrongFormat, false},
    {"EncodedAsUtf8",
     "\xEF\xBC\xAB\xEF\xBC\xB7\xE5\x95\x8F\xE9\xA1\x8C\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF\xE3\x83\x95\xE3\x82\xA1"
     "\xE3\x82\xA4\xE3\x83\xAB v1.00",
     ReadStatus::WrongFormat, false},
    {"EmptyFirstLine", "", ReadStatus::WrongFormat, false},
    {"OtherText", "hello", ReadStatus::WrongFormat, false},
};

class HeaderCases : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderCases, DecideFormatAndVersion)
{
    const std::string file = GetParam().header + kCRLF + freshFileBytes().substr(kHeaderBytes.size() + 2);
    const ReadResult read = decode(file);
    EXPECT_EQ(read.status, GetParam().status);
    EXPECT_EQ(read.versionDiffers, GetParam().versionDiffers);
}

INSTANTIATE_TEST_SUITE_P(QuestionFileReader, HeaderCases, ::testing::ValuesIn(kHeaderCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuestionFileReader, EmptyFileIsWrongFormat)
{
    EXPECT_EQ(decode("").status, ReadStatus::WrongFormat);
    EXPECT_EQ(decode("\r\n").status, ReadStatus::WrongFormat);
}

// ---------------------------------------------------------------------------
// Reading: refusals

struct RefusalCase {
    const char *name;
    std::string (*file)();
    int line;
    std::u16string_view reason;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

// The tests compare these texts exactly, so a change of wording in the reader has to be made here
// too.
constexpr std::u16string_view kNoNumber = u"数値がありません。";
constexpr std::u16string_view kNoLine = u"行がありません。";
constexpr std::u16string_view kNotNumber = u"数値ではありません。";
constexpr std::u16string_view kOutOfRange = u"数値が範囲外です。";
constexpr std::u16string_view kOffMap = u"座標がマップの外です。";

// For failure messages.
std::string asUtf8(std::u16string_view text)
{
    // Encodes one UTF-16 unit at a time, which serves for the characters of the basic plane.
    // U+3042, for example, gives E3 from its top four bits, 81 from the middle six and 82 from the
    // last six.
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string settings(const std::string &line)
{
    return freshWith(freshLine(1, kSettingsLine), {line});
}

const RefusalCase kRefusals[] = {
    // Truncated files.
    {"OnlyTheHeader", [] { return freshFirstLines(1); }, 2, kNoLine},
    {"EndsAfterTheTitle", [] { return freshFirstLines(3); }, 4, kNoNumber},
    {"EndsInsideTheSettings", [] { return freshFirstLines(3) + " 0  0 "; }, 4, kNoNumber},
    {"EndsInsideTheMap", [] { return freshFirstLines(10); }, 11, kNoLine},
    {"EndsAfterAMonsterCount", [] { return freshFirstLines(29) + " 1 \r\n"; }, 31, kNoNumber},
    {"EndsInsideAMonsterLine", [] { return freshFirstLines(29) + " 1 \r\n 3  1  5 "; }, 31, kNoNumber},
    {"EndsBeforeTheLastPlayerLine", [] { return freshFirstLines(330); }, 331, kNoNumber},
    {"EndsBeforeTheLastQuestionLine", [] { return freshFirstLines(298); }, 299, kNoLine},
    // Fields that are not numbers.
    {"Letter", [] { return settings(" 0  x  1 "); }, 4, kNotNumber},
    {"Fraction", [] { return settings(" 0  1.5  1 "); }, 4, kNotNumber},
    {"PlusSign", [] { return settings(" 0 +5  1 "); }, 4, kNotNumber},
    {"LoneMinus", [] { return settings(" 0  -  1 "); }, 4, kNotNumber},
    {"DoubleMinus", [] { return settings(" 0 --1  1 "); }, 4, kNotNumber},
    {"FullWidthDigit", [] { return settings(" 0  \x82\x54  1 "); }, 4, kNotNumber},
    // A pair whose second byte is ASCII ('`') is one character, not a digit
    // and a letter; a lead byte before a comma leaves the comma a comma.
    {"PairWithAnAsciiSecondByte", [] { return settings(" 0  1\x82\x60  1 "); }, 4, kNotNumber},
    {"BrokenLeadByteBeforeAComma", [] { return settings("0,1\x81,1"); }, 4, kNotNumber},
    {"Tab", [] { return settings(" 0\t0  1 "); }, 4, kNotNumber},
    {"EmptyFieldBetweenCommas", [] { return settings("0,,1"); }, 4, kNoNumber},
    // Numbers beyond 16 bits.
    {"Above16Bits", [] { return settings(" 0  40000  1 "); }, 4, kOutOfRange},
    {"JustAbove", [] { return settings(" 0  32768  1 "); }, 4, kOutOfRange},
    {"JustBelow", [] { return settings(" 0 -32769  1 "); }, 4, kOutOfRange},
    {"ManyDigits", [] { return settings(" 0  1234567890123456789012  1 "); }, 4, kOutOfRange},
    {"InTheLastBlock", [] { return freshWith(freshLine(10, kSettingsLine), {" 0  40000  1 "}); }, 301, kOutOfRange},
    // Counts beyond the tables.
    {"ThirtyFourRooms", [] { return freshWith(29, {" 34 "}); }, 29, u"部屋が多すぎます。"},
    {"NegativeRoomCount", [] { return freshWith(29, {"-1 "}); }, 29, kOutOfRange},
    {"TwentyMonsters", [] { return freshWith(30, {" 20 "}); }, 30, u"モンスターが多すぎます。"},
    {"NegativeMonsterCount", [] { return freshWith(30, {"-1 "}); }, 30, kOutOfRange},
    {"ItemsBeyondThePool", [] { return freshWith(31, {" 128 "}); }, 31, u"アイテムが多すぎます。"},
    {"NegativeItemCount", [] { return freshWith(31, {"-5 "}); }, 31, kOutOfRange},
    {"MoreTrapsThanCells", [] { return freshWith(32, {" 865 "}); }, 32, u"罠が多すぎます。"},
    // Cells outside the map.
    {"ItemAtColumn37",
     [] {
         // The last two numbers of an item line are its column and row. 37 is one past the last
         // column; the cases below try 0 and one past the last row.
         return freshWith(31, {" 1 ", " 0  0  0  0  37  1 "});
     },
     32, kOffMap},
    {"ItemAtColumn0",
     [] {
         return freshWith(31, {" 1 ", " 0  0  0  0  0  1 "});
     },
     32, kOffMap},
    {"ItemAtRow25",
     [] {
         return freshWith(31, {" 1 ", " 0  0  0  0  1  25 "});
     },
     32, kOffMap},
    {"ItemCoordinateOnTheNextLine",
     [] {
         return freshWith(31, {" 1 ", " 0  0  0  0 ", " 37  1 "});
     },
     33, kOffMap},
    {"TrapAtRow0",
     [] {
         // A trap line holds the code, the column and the row, so the final 0 is the row.
         return freshWith(32, {" 1 ", " 0  5  0 "});
     },
     33, kOffMap},
    {"TrapAtColumn37",
     [] {
         return freshWith(32, {" 1 ", " 0  37  5 "});
     },
     33, kOffMap},
    {"RoomCornerAt0",
     [] {
         return freshWith(29, {" 1 ", " 0  1  5  5 "});
     },
     30, kOffMap},
    {"RoomCornerBelowTheMap",
     [] {
         return freshWith(29, {" 1 ", " 1  1  5  25 "});
     },
     30, kOffMap},
    {"SecondRoomOff",
     [] {
         return freshWith(29, {" 2 ", " 1  1  5  5 ", "-3  1  5  5 "});
     },
     31, kOffMap},
};

class Refusals : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(Refusals, FailWithLineAndReasonAndNoBank)
{
    const ReadResult read = decode(GetParam().file());
    EXPECT_EQ(read.status, ReadStatus::Failed);
    EXPECT_EQ(read.error.line, GetParam().line);
    EXPECT_EQ(read.error.reason, GetParam().reason);
    // A refused file must leave a bank equal to a default one. Questions read before the error
    // must not reach the caller.
    EXPECT_EQ(test::difference(read.bank, QuestionBank{}), "");
}

INSTANTIATE_TEST_SUITE_P(QuestionFileReader, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuestionFileReader, VersionNoticeStaysWithALaterFailure)
{
    std::vector<std::string> lines = splitLines(freshFirstLines(3));
    // The header is read first, so the version is already known when the reader runs out of lines
    // at the settings. The failure must not wipe that out.
    lines[0] = kMagicBytes + " v2.00";
    const ReadResult read = decode(joinLines(lines));
    EXPECT_EQ(read.status, ReadStatus::Failed);
    EXPECT_TRUE(read.versionDiffers);
}

// ---------------------------------------------------------------------------
// Reading: values

struct ReadCase {
    const char *name;
    std::string (*file)();
    void (*check)(const QuestionBank &);
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

const ReadCase kReadCases[] = {
    {"ThirtyCharacterRowEndsInOpenSpace", [] { return freshWith(5, {std::string(30, '1')}); },
     [](const QuestionBank &b) {
         // The row has 30 characters. The six cells without one become open space, not the wall
         // that the fresh set has there.
         for (int x = 1; x <= 36; ++x)
             EXPECT_EQ(b[0].Terrain(x, 1), x <= 30 ? kTerrainWater : kTerrainSpace) << "x " << x;
     }},
    {"EmptyRowIsOpenSpace", [] { return freshWith(5, {""}); },
     [](const QuestionBank &b) {
         for (int x = 1; x <= 36; ++x)
             EXPECT_EQ(b[0].Terrain(x, 1), kTerrainSpace) << "x " << x;
         // An empty row still uses up its line: the second row must be read from the next one and
         // stay wall.
         EXPECT_EQ(b[0].Terrain(1, 2), kTerrainWall);
     }},
    {"NonDigitsAreOpenSpace", [] { return freshWith(5, {"2a2 \x82\x51-1" + std::string(29, '2')}); },
     [](const QuestionBank &b) {
         // The characters are '2', 'a', '2', a space, one double-byte digit, '-', '1' and '2'. The
         // pair takes one cell, and so does the minus sign, which does not join the 1 after it.
         const int16_t expected[] = {2, 0, 2, 0, 0, 0, 1, 2};
         for (int x = 1; x <= 8; ++x)
             EXPECT_EQ(b[0].Terrain(x, 1), expected[x - 1]) << "x " << x;
         EXPECT_EQ(b[0].Terrain(36, 1), kTerrainWall);
     }},
    {"CharactersAfterThe36thIgnored", [] { return freshWith(5, {std::string(36, '1') + "0000"}); },
     [](const QuestionBank &b) {
         // The row has 40 characters. The last four must neither spill into the second row nor
         // reach the border cell at column 37.
         EXPECT_EQ(b[0].Terrain(36, 1), kTerrainWater);
         EXPECT_EQ(b[0].Terrain(1, 2), kTerrainWall);
         EXPECT_EQ(b[0].Terrain(37, 1), kTerrainWall);
     }},
    {"WaitingTrueOnlyForOne",
     [] {
         return freshWith(30, {" 4 ", " 1  1  1  1  0  1  1 ", " 2  1  2  1  0  1 -1 ", " 3  1  3  1  0  1  0 ",
                               " 4  1  4  1  0  1  2 "});
     },
     [](const QuestionBank &b) {
         // The flags in the file are 1, -1, 0 and 2. Only 1 counts as true, although asFlag, for
         // values in memory, takes anything but kFalse.
         const int16_t expected[] = {kTrue, kFalse, kFalse, kFalse};
         for (int m = 1; m <= 4; ++m)
             EXPECT_EQ(b[0].Monsters[m].Waiting, expected[m - 1]) << "entry " << m;
     }},
    {"CursedTrueOnlyForOne",
     [] {
         return freshWith(
             31, {" 4 ", " 0  1  0  1  1  1 ", " 0  1  0 -1  2  1 ", " 0  1  0  0  3  1 ", " 0  1  0  2  4  1 "});
     },
     [](const QuestionBank &b) {
         const int16_t expected[] = {kTrue, kFalse, kFalse, kFalse};
         for (int k = 1; k <= 4; ++k)
             EXPECT_EQ(b[0].Items[k].Cursed, expected[k - 1]) << "slot " << k;
     }},
    {"EmptyMonsterEntriesAreTakenOut",
     [] {
         return freshWith(30, {" 4 ", " 1  2  5  5  1  0  0 ", "-1  1  6  5  1  0  0 ", "-1  1  7  5  1  0  0 ",
                               " 2  3  8  5  0  1  1 "});
     },
     [](const QuestionBank &b) {
         // Entries 2 and 3 have the kind -1 and are dropped. The fourth moves up to place 2 and
         // gets the order 2, and the two places left over must be empty again.
         EXPECT_EQ(b[0].MonsterCount, 2);
         EXPECT_EQ(b[0].Monsters[1], (MonsterRec{1, 2, 5, 5, 1, 0, kFalse, 1}));
         EXPECT_EQ(b[0].Monsters[2], (MonsterRec{2, 3, 8, 5, 0, 1, kTrue, 2}));
         EXPECT_EQ(b[0].Monsters[3].Kind, kEmptyKind);
         EXPECT_EQ(b[0].Monsters[4].Kind, kEmptyKind);
     }},
    {"LeadingEmptyEntriesLeaveTheLastOne",
     [] {
         return freshWith(30, {" 3 ", "-1  1  6  5  1  0  0 ", "-1  1  7  5  1  0  0 ", " 7  1  8  5  0  1  0 "});
     },
     [](const QuestionBank &b) {
         // With nothing before them, the two empty entries at the start must go as well. Looking
         // just once at each place after moving the rest up would leave one of them.
         EXPECT_EQ(b[0].MonsterCount, 1);
         EXPECT_EQ(b[0].Monsters[1].Kind, 7);
         EXPECT_EQ(b[0].Monsters[1].Order, 1);
         EXPECT_EQ(b[0].Monsters[2].Kind, kEmptyKind);
         EXPECT_EQ(b[0].Monsters[3].Kind, kEmptyKind);
     }},
    {"ItemsIntoSlotsInFileOrder",
     [] {
         return freshWith(31, {" 2 ", " 3  0  12  0  5  5 ", " 10  0  300  0  1  1 "});
     },
     [](const QuestionBank &b) {
         // Slots follow the order of the lines, not the map: (5, 5) gets slot 1 although (1, 1)
         // comes earlier in map order. The next save would turn the two round.
         EXPECT_EQ(b[0].ItemAt(5, 5), 1);
         EXPECT_EQ(b[0].ItemAt(1, 1), 2);
         EXPECT_EQ(b[0].Items[1], (ItemRec{3, 0, 12, kFalse}));
         EXPECT_EQ(b[0].Items[2], (ItemRec{10, 0, 300, kFalse}));
         EXPECT_EQ(b[0].Items[3].Category, kFreeItem);
     }},
    {"LaterItemLineTakesTheCell",
     [] {
         return freshWith(31, {" 3 ", " 1  0  0  0  2  2 ", " 2  0  0  0  3  3 ", " 3  0  0  0  2  2 "});
     },
     [](const QuestionBank &b) {
         EXPECT_EQ(b[0].ItemAt(2, 2), 3);
         EXPECT_EQ(b[0].ItemAt(3, 3), 2);
         EXPECT_EQ(b[0].Items[1].Category, kFreeItem);
         EXPECT_EQ(b[0].Items[2].Category, 2);
         EXPECT_EQ(b[0].Items[3].Category, 3);
     }},
    {"LaterTrapLineTakesTheCell",
     [] {
         return freshWith(32, {" 4 ", " 3  5  5 ", "-1  5  5 ", " 2  6  6 ", " 4  6  6 "});
     },
     [](const QuestionBank &b) {
         // A later line with -1 takes the trap off the cell again; it is not skipped.
         EXPECT_EQ(b[0].TrapAt(5, 5), kNoTrap);
         EXPECT_EQ(b[0].TrapAt(6, 6), 4);
     }},
    {"StairsAndPlayer",
     [] {
         return freshWith(33, {" 12  13 ", " 4  5  77 "});
     },
     [](const QuestionBank &b) {
         EXPECT_EQ(b[0].StairsX, 12);
         EXPECT_EQ(b[0].StairsY, 13);
         // The file gives the player a position and a maximum HP. The rest of entry 0 must have
         // the fixed values listed here.
         EXPECT_EQ(b[0].Monsters[0], (MonsterRec{kPlayerKind, 0, 4, 5, 0, 0, 0, 0}));
         EXPECT_EQ(b[0].PlayerMaxHP, 77);
     }},
    {"QuestionLineIsIgnored", [] { return freshWith(2, {"whatever"}); },
     [](const QuestionBank &b) { EXPECT_EQ(firstDifference(b[0], emptySlot()), ""); }},
    {"NumbersOnLinesOfTheirOwn",
     [] {
         return freshWith(4, {" 1 ", "", " 300 ", " 6 "});
     },
     [](const QuestionBank &b) {
         // Numbers are read across line ends, and an empty line between them is passed over. The
         // three numbers may therefore take four lines, and the map still begins right after the
         // last one.
         EXPECT_EQ(b[0].ClearCondition, 1);
         EXPECT_EQ(b[0].TurnLimit, 300);
         EXPECT_EQ(b[0].Difficulty, 6);
         EXPECT_EQ(b[0].Terrain(1, 1), kTerrainWall);
     }},
    {"NumbersSeparatedByCommas", [] { return freshWith(4, {"1,300,6"}); },
     [](const QuestionBank &b) {
         EXPECT_EQ(b[0].ClearCondition, 1);
         EXPECT_EQ(b[0].TurnLimit, 300);
         EXPECT_EQ(b[0].Difficulty, 6);
         EXPECT_EQ(b[0].Terrain(36, 24), kTerrainWall);
     }},
    {"MapStartsOnTheLineAfterTheSettings", [] { return freshWith(4, {" 1  2  3  9 "}); },
     [](const QuestionBank &b) {
         // The fourth number on the settings line is dropped. If it were kept, it would be taken
         // for the first map row and the whole block would slip by a line; the title of question 2
         // shows that it does not.
         EXPECT_EQ(b[0].Difficulty, 3);
         EXPECT_EQ(b[0].Terrain(1, 1), kTerrainWall);
         EXPECT_EQ(b[0].Terrain(1, 24), kTerrainWall);
         EXPECT_EQ(b[1].Title, u"");
     }},
    {"LeadingZerosAndExtremes", [] { return settings("-0000032768  0000000032767 -0 "); },
     [](const QuestionBank &b) {
         // Leading zeros do not count towards the range, so ten and more digits can still be a
         // 16-bit number. "-0" reads as 0.
         EXPECT_EQ(b[0].ClearCondition, -32768);
         EXPECT_EQ(b[0].TurnLimit, 32767);
         EXPECT_EQ(b[0].Difficulty, 0);
     }},
    {"TitleOfTheBlock", [] { return freshWith(freshLine(7, kTitleLine), {"\x96\xC0\x8B\x7B  "}); },
     [](const QuestionBank &b) {
         // Spaces at the end belong to the title. The question before it is checked too, which
         // would have the text if the blocks were counted wrongly.
         EXPECT_EQ(b[6].Title, u"迷宮  ");
         EXPECT_TRUE(b[5].Title.empty());
     }},
};

class ReadCases : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadCases, FillTheBank)
{
    const ReadResult read = decode(GetParam().file());
    // An assertion, so that the check does not run on the empty bank of a failed read and hide the
    // reason printed here.
    ASSERT_EQ(read.status, ReadStatus::Ok) << read.error.line << ": " << asUtf8(read.error.reason);
    GetParam().check(read.bank);
}

INSTANTIATE_TEST_SUITE_P(QuestionFileReader, ReadCases, ::testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuestionFileReader, TwoItemsOnOneCellWriteOneLinePerCell)
{
    const std::string file = freshWith(31, {" 3 ", " 1  0  0  0  2  2 ", " 2  0  0  0  3  3 ", " 3  0  0  0  2  2 "});
    const ReadResult read = decode(file);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    // Three lines go in and two come out, since the first item lost its cell. They are in map
    // order, (2, 2) before (3, 3), although the slots are 3 and 2.
    EXPECT_EQ(encode(read.bank), freshWith(31, {" 2 ", " 3  0  0  0  2  2 ", " 2  0  0  0  3  3 "}));
}

// Values without a catalogue entry or outside the editor's ranges that index
// nothing: kept, and written back byte for byte.
struct UnusualCase {
    const char *name;
    int line;
    std::vector<std::string> replacement;
    void (*check)(const Question &);
};

void PrintTo(const UnusualCase &c, std::ostream *os)
{
    *os << c.name;
}

const UnusualCase kUnusualValues[] = {
    {"Terrain7", 5, {"7" + std::string(35, '2')}, [](const Question &q) { EXPECT_EQ(q.Terrain(1, 1), 7); }},
    {"TerrainDigits3To9",
     28,
     {std::string(27, '2') + "3456789" + "01"},
     [](const Question &q) {
         for (int x = 28; x <= 34; ++x)
             EXPECT_EQ(q.Terrain(x, 24), x - 25);
     }},
    {"Trap19", 32, {" 1 ", " 19  1  1 "}, [](const Question &q) { EXPECT_EQ(q.TrapAt(1, 1), 19); }},
    {"Trap20AndBelowMinusOne",
     32,
     {" 2 ", " 20  3  1 ", "-7  36  24 "},
     [](const Question &q) {
         EXPECT_EQ(q.TrapAt(3, 1), 20);
         EXPECT_EQ(q.TrapAt(36, 24), -7);
     }},
    {"ClearCondition5", 4, {" 5  0  1 "}, [](const Question &q) { EXPECT_EQ(q.ClearCondition, 5); }},
    {"Difficulty7", 4, {" 0  0  7 "}, [](const Question &q) { EXPECT_EQ(q.Difficulty, 7); }},
    {"Difficulty0", 4, {" 0  0  0 "}, [](const Question &q) { EXPECT_EQ(q.Difficulty, 0); }},
    {"NegativeTurnLimit", 4, {" 0 -5  1 "}, [](const Question &q) { EXPECT_EQ(q.TurnLimit, -5); }},
    {"Kind3WithoutLevelOffTheMap",
     30,
     {" 1 ", " 3  9  99 -3  0  0  0 "},
     [](const Question &q) {
         // Column 99 and row -3 are kept, as a monster's position is not checked against the map.
         // Rooms, items and traps are.
         EXPECT_EQ(q.Monsters[1], (MonsterRec{3, 9, 99, -3, 0, 0, kFalse, 1}));
     }},
    {"KindsBeyondTheAlphabet",
     30,
     {" 2 ", " 27  1  1  1  0  1  0 ", " 0  1  2  1  0  1  0 "},
     [](const Question &q) {
         // Kinds 0 and 27 stay in the list. It is the kind -1 that takes an entry out.
         EXPECT_EQ(q.Monsters[1].Kind, 27);
         EXPECT_EQ(q.Monsters[2].Kind, 0);
     }},
    {"ItemWithoutCatalogueEntry",
     31,
     {" 1 ", " 12  30 -1  0  5  5 "},
     [](const Question &q) {
         // Goes through ItemAt to the pool, so that the link from the cell is tested along with
         // the values.
         EXPECT_EQ(q.Items[q.ItemAt(5, 5)], (ItemRec{12, 30, -1, kFalse}));
     }},
    {"ItemOfTheFreeCategory",
     31,
     {" 1 ", " 11  0  0  0  5  5 "},
     [](const Question &q) { EXPECT_EQ(q.ItemAt(5, 5), 1); }},
    {"StairsAt40And0",
     33,
     {" 40  0 "},
     [](const Question &q) {
         EXPECT_EQ(q.StairsX, 40);
         EXPECT_EQ(q.StairsY, 0);
     }},
    {"PlayerOffTheMap",
     34,
     {" 0  50 -1 "},
     [](const Question &q) {
         EXPECT_EQ(q.Monsters[0].X, 0);
         EXPECT_EQ(q.Monsters[0].Y, 50);
         EXPECT_EQ(q.PlayerMaxHP, -1);
     }},
    {"InvertedRoom",
     29,
     {" 1 ", " 30  20  2  3 "},
     [](const Question &q) {
         // Both corners are on the map, which is all that is asked of them. Their order is kept,
         // not swapped.
         EXPECT_EQ(q.Rooms[0], (RoomRec{30, 20, 2, 3}));
     }},
};

class UnusualValues : public ::testing::TestWithParam<UnusualCase>
{
};

TEST_P(UnusualValues, AreKeptAndWrittenBackUnchanged)
{
    const std::string file = freshWith(GetParam().line, GetParam().replacement);
    const ReadResult read = decode(file);
    ASSERT_EQ(read.status, ReadStatus::Ok) << read.error.line;
    GetParam().check(read.bank[0]);
    // Compares the whole file, so a value that was changed on the way, or a line that moved, shows
    // up wherever it is.
    EXPECT_EQ(encode(read.bank), file);
}

INSTANTIATE_TEST_SUITE_P(QuestionFileReader, UnusualValues, ::testing::ValuesIn(kUnusualValues),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuestionFileReader, LineEndsAndTheEndOfTheFile)
{
    const std::string crlf = freshFileBytes();
    std::string lf;
    for (char c : crlf) {
        // Drops the CR of each line end. The fresh file has no other CR, so nothing else changes.
        if (c != '\r')
            lf += c;
    }
    const std::string variants[] = {
        lf,                                          // lone line feeds
        crlf.substr(0, crlf.size() - 2),             // no line end after the last line
        crlf.substr(0, crlf.size() - 3),             // nor the trailing space
        crlf + freshFileBytes() + "garbage\x81\r\n", // anything after the tenth block
    };
    // The variants are compared with the plain file's bank and not with its bytes, because they
    // differ in bytes and must still mean the same set.
    const ReadResult reference = decode(crlf);
    ASSERT_EQ(reference.status, ReadStatus::Ok);
    for (size_t i = 0; i < std::size(variants); ++i) {
        const ReadResult read = decode(variants[i]);
        ASSERT_EQ(read.status, ReadStatus::Ok) << "variant " << i;
        EXPECT_EQ(test::difference(read.bank, reference.bank), "") << "variant " << i;
    }
}

TEST(QuestionFileReader, LoneCarriageReturnBelongsToTheLine)
{
    const ReadResult read = decode(freshWith(3, {"a\rb"}));
    ASSERT_EQ(read.status, ReadStatus::Ok);
    // A line ends at LF, with or without a CR before it. A CR in the middle of a line is a
    // character like others.
    EXPECT_EQ(read.bank[0].Title, u"a\rb");
}

// ---------------------------------------------------------------------------
// Title bytes

// A title line's bytes, what they read as, and whether a save writes them back
// unchanged; every other title is refused, so that no byte changes unseen.
struct TitleBytesCase {
    const char *name;
    std::string bytes;
    std::u16string title;
    bool writesBack;
};

void PrintTo(const TitleBytesCase &c, std::ostream *os)
{
    *os << c.name;
}

// A pair that has a second, preferred code reads as U+FFFD, because writing it would give other
// bytes: ED 40 would come back as FA 5C. The user-defined area has ten lead bytes with 188 pairs
// each, 1880 characters, hence U+E000 to U+E757.
const TitleBytesCase kTitleBytes[] = {
    {"Byte80", "\x80", u"\u0080", true},
    {"ByteA0", "\xA0", u"\uF8F0", true},
    {"BytesFDToFF", "\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3", true},
    {"SingleBytesAmongKanji", "\x96\xC0\x80\xA0\x8B\x7B\xFF", u"迷\u0080\uF8F0宮\uF8F3", true},
    {"ControlCodesAsAscii", "\x1A\x1C\x7F", u"\u001A\u001C\u007F", true},
    {"HalfWidthKatakana", "\xB1\xDF", u"ｱﾟ", true},
    {"BackslashAndTilde", "\\~", u"\\~", true},
    {"NecRow13", "\x87\x54\x87\x8A", u"Ⅰ㈱", true},
    {"IbmExtension", "\xFA\x40\xFA\x5C", u"ⅰ纊", true},
    {"JisSymbol", "\x81\xE0", u"≒", true},
    {"UserDefinedArea", "\xF0\x40\xF9\xFC", u"\uE000\uE757", true},
    {"LeadByteBeforeSpace", "\x81\x20\x81\x60", u"\uFFFD \uFF5E", false},
    {"LeadByteAtLineEnd", "\x96\xC0\x81", u"迷\uFFFD", false},
    {"LeadByteBeforeDelete", "\x81\x7F", u"\uFFFD\u007F", false},
    {"UnassignedPair", "\x85\x40", u"\uFFFD", false},
    {"NecSelectedIbmExtension", "\xED\x40", u"\uFFFD", false}, // 纊, written as FA 5C
    {"NecDuplicateOfJisSymbol", "\x87\x90", u"\uFFFD", false}, // ≒, written as 81 E0
    {"IbmDuplicateOfNecRow13", "\xFA\x4A", u"\uFFFD", false},  // Ⅰ, written as 87 54
};

class TitleBytes : public ::testing::TestWithParam<TitleBytesCase>
{
};

TEST_P(TitleBytes, ReadAndWriteBackOrAreRefused)
{
    const TitleBytesCase &c = GetParam();
    // Uses question 2, so the expected number of the bad title differs from both its index and the
    // first question.
    const int titleLine = freshLine(2, kTitleLine);
    const ReadResult read = decode(freshWith(titleLine, {c.bytes}));
    ASSERT_EQ(read.status, ReadStatus::Ok) << read.error.line << ": " << asUtf8(read.error.reason);
    EXPECT_EQ(read.bank[1].Title, c.title) << asUtf8(read.bank[1].Title);

    const EncodeResult written = encodeQuestionFile(read.bank);
    // Either the line comes back byte for byte or the save is refused and names the question. A
    // save that succeeds with other bytes fails the test in both branches.
    if (c.writesBack) {
        ASSERT_TRUE(written.ok);
        EXPECT_EQ(lineBytes(written.bytes, titleLine), c.bytes + kCRLF);
    } else {
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.badTitleQuestion, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(QuestionFileReader, TitleBytes, ::testing::ValuesIn(kTitleBytes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuestionFileReader, ByteAfterABrokenLeadByteKeepsItsMeaning)
{
    // The space after the lead byte is a cell of its own, not part of a pair.
    const ReadResult read = decode(freshWith(5, {"\x81 " + std::string(34, '1')}));
    // The lead byte and the space give two cells of open space, and the 34 digits fill the other
    // 34 columns. If the two were taken as a pair, water would begin in column 2 and the last
    // column would be left open.
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bank[0].Terrain(1, 1), kTerrainSpace);
    EXPECT_EQ(read.bank[0].Terrain(2, 1), kTerrainSpace);
    for (int x = 3; x <= kMapColumns; ++x)
        EXPECT_EQ(read.bank[0].Terrain(x, 1), kTerrainWater) << "x " << x;
}

// ---------------------------------------------------------------------------
// Hostile input

// A small set whose file has Japanese text, so that cuts split double-byte
// characters too.
std::string smallSetFile()
{
    // One entry in each table of question 1 makes its block 37 lines long and gives every kind of
    // entry line a place in the file. A title in question 10 brings double-byte text into the last
    // block too.
    QuestionBank bank = freshBank();
    bank[0].Title = u"ぬすり\uFF5Eの ";
    bank[0].RoomCount = 1;
    bank[0].Rooms[0] = {2, 2, 6, 5};
    bank[0].MonsterCount = 1;
    bank[0].Monsters[1] = {14, 2, 4, 4, -1, 1, kTrue, 1};
    bank[0].Items[1] = {8, 3, 5, kFalse};
    bank[0].ItemAt(3, 3) = 1;
    bank[0].TrapAt(5, 5) = 7;
    bank[9].Title = u"Ｍｒ．Ｑｎ\u2019";
    return encode(bank);
}

TEST(QuestionFileHostileInput, EveryCutIsRefusedUntilTheLastNumber)
{
    const std::string file = smallSetFile();
    // The last line is " 1  1  5 " CR LF: only its trailing space and line end
    // may go missing.
    const size_t complete = file.size() - 3;
    for (size_t length = 0; length <= file.size(); ++length) {
        const ReadResult read = decode(file.substr(0, length));
        const ReadStatus expected = length < kMagicBytes.size()
                                        ? ReadStatus::WrongFormat
                                        : (length >= complete ? ReadStatus::Ok : ReadStatus::Failed);
        ASSERT_EQ(read.status, expected) << "cut at " << length;
        if (read.status != ReadStatus::Ok) {
            ASSERT_EQ(test::difference(read.bank, QuestionBank{}), "") << "cut at " << length;
        }
    }
}

// Byte offsets worth changing in the small set: every byte of the header, of
// block 1, which holds the content, and of block 10, except the map rows after
// the first of each block, which are alike.
std::vector<size_t> offsetsToChange(const std::string &file)
{
    const std::vector<std::string> lines = splitLines(file);
    // Tells a map row by its content, 36 digits and nothing else. Indices count from 0 here,
    // unlike the line numbers elsewhere.
    const auto isRow = [&lines](size_t n) {
        return lines[n].size() == kMapColumns && lines[n].find_first_not_of("0123456789") == std::string::npos;
    };
    // 1 + 33 + 4 = 38, so indices 0 to 37 cover the header and the 37 lines of block 1. It has to
    // be changed together with the entries in smallSetFile.
    const size_t block1End = 1 + kFreshBlockLines + 4; // one line each for a room, monster, item and trap
    std::vector<size_t> offsets;
    size_t offset = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        // The line end's two bytes are included, so they are changed too and lines get joined or
        // split.
        const size_t length = lines[n].size() + 2;
        const bool wanted = n < block1End || n + kFreshBlockLines >= lines.size();
        // Skips a row that follows another row, leaving the first of each block. The header is not
        // a row, so at n = 0 the second test is not reached and n - 1 cannot wrap round.
        if (wanted && !(isRow(n) && isRow(n - 1))) {
            for (size_t i = 0; i < length; ++i)
                offsets.push_back(offset + i);
        }
        // Must also run for skipped lines, or the later offsets would point into the wrong ones.
        offset += length;
    }
    return offsets;
}

TEST(QuestionFileHostileInput, ChangedBytesNeverBreakTheReader)
{
    // Bytes replaced by a few troublesome values; whatever reads as a set must
    // write and read again to the same bytes.
    const std::string file = smallSetFile();
    const char replacements[] = {'\0', '\n', '-', '9', '\x81', '\xFF'};
    for (size_t i : offsetsToChange(file)) {
        for (char replacement : replacements) {
            // A fresh copy each time, so exactly one byte differs from the small set.
            std::string changed = file;
            changed[i] = replacement;
            const ReadResult read = decode(changed);
            if (read.status != ReadStatus::Ok) {
                ASSERT_EQ(test::difference(read.bank, QuestionBank{}), "") << "byte " << i;
                continue;
            }
            const EncodeResult written = encodeQuestionFile(read.bank);
            // A lead byte put into a title, for example, reads as U+FFFD, which the writer
            // refuses.
            if (!written.ok)
                continue; // a title that became unwritable
            // The first write is not compared with the changed file, because some of its bytes,
            // such as the question line, are read past and written anew. What was written once,
            // however, must load and give the same bytes again.
            const ReadResult again = decode(written.bytes);
            ASSERT_EQ(again.status, ReadStatus::Ok) << "byte " << i;
            ASSERT_EQ(encode(again.bank), written.bytes) << "byte " << i;
        }
    }
}

TEST(QuestionFileHostileInput, RandomBytes)
{
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        // Odd rounds begin with a valid header so that the random bytes reach the parsing of
        // questions. Without it nearly all would end at the check of the first line.
        std::string bytes = round % 2 ? kHeaderBytes + kCRLF : std::string();
        const size_t length = random() % 3000;
        for (size_t i = 0; i < length; ++i)
            bytes += static_cast<char>(random() % 256);
        const ReadResult read = decode(bytes);
        // Does not say which refusal is right, as that depends on the bytes. A complete set needs
        // ten blocks of well-formed numbers, which these short random texts do not contain.
        EXPECT_NE(read.status, ReadStatus::Ok) << "round " << round;
    }
}

// ---------------------------------------------------------------------------
// Messages

TEST(QuestionFileMessages, Texts)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {readFailureMessage({12, u"数値がありません。"}),
         u"ファイルを読み込めませんでした。\n12 行目: 数値がありません。"},
        {readFailureMessage({0, u"文字コードを変換できません。"}),
         u"ファイルを読み込めませんでした。\n文字コードを変換できません。"},
        {versionMessage(), u"このデータファイルはバージョン1.00の\r\nものではありませんが一応ロードします。"},
        {badTitleMessage(3), u"問題3のタイトルにファイルに保存できない文字があります。"},
        {badTitleMessage(10), u"問題10のタイトルにファイルに保存できない文字があります。"},
        {wrongFormatMessage(), u"ファイル形式が違います。"},
    };
    for (const auto &[actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

} // namespace
} // namespace kwe
