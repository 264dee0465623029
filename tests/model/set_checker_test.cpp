/*
 * Checks a question or a whole set against the rules and compares the findings, in order, with the
 * text a user would read. Most rules are covered by a table: each entry changes a fresh clean
 * question, checkQuestion turns it into finding records, and findingText makes their text from the
 * catalogues, which are initialised first. Further tests cover the empty question, the order in
 * which rules report, the numbering of a set's ten questions, a set with unstored edits, and the
 * one-line form of a finding. Titles go through a fake test that refuses a single title.
 */
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "model/finding_text.h"
#include "model/puzzle.h"
#include "model/set_checker.h"
#include "support/clean_question.h"
#include "support/question_difference.h"

namespace kwe {

namespace {

// Needed because the findings are UTF-16 while the failure output is a narrow stream.
std::string utf8(const std::u16string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a surrogate pair into one code point and steps over its second half: D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high half at the very end has no partner and
        // is encoded by itself.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Kana and kanji take this three-byte form: U+3042 becomes E3 81 82.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A finding as the user reads it: its question, cell and level, and its
// text as the records make it.
struct ShownFinding {
    // Questions are numbered from 1 in findings, while the bank is indexed from 0.
    int question = 0;
    // Empty for findings about the question as a whole, and for things off the map, whose
    // coordinates appear in the text instead.
    std::optional<Cell> cell;
    FindingLevel level = FindingLevel::Error;
    std::u16string text;
    bool operator==(const ShownFinding &) const = default;
};

// Failures show the findings as the command line prints its lines.
[[maybe_unused]] void PrintTo(const ShownFinding &f, std::ostream *os)
{
    *os << "問題" << f.question;
    if (f.cell)
        *os << " (" << f.cell->x << ", " << f.cell->y << ")";
    *os << " " << utf8(levelWord(f.level)) << ": " << utf8(f.text);
}

} // namespace

namespace {

using test::cleanQuestion;

// The fake title test refuses exactly this title.
const std::u16string kUnwritableTitle = u"書けないタイトル";

// Passed to the checker as its title test, so the title error depends on this comparison alone and
// not on any real encoding.
bool fakeCanCarry(std::u16string_view title)
{
    return title != kUnwritableTitle;
}

void addMonster(Question &q, int16_t kind, int16_t level, int16_t x, int16_t y, int16_t order)
{
    // The count goes up first, so monsters fill slots from 1 on; slot 0 is the player. The order
    // of the calls is therefore the slot order, which matters to the rule on equal action orders.
    ++q.MonsterCount;
    q.Monsters[static_cast<size_t>(q.MonsterCount)] = MonsterRec{kind, level, x, y, 0, 1, kFalse, order};
}

// Places an item in the first free slot.
void addItem(Question &q, int x, int y, ItemRec item)
{
    // The map cell stores a slot number, and slots start at 1. With no free slot left, the
    // question stays unchanged.
    for (int16_t slot = 1; slot <= kMaxItems; ++slot) {
        if (q.Items[static_cast<size_t>(slot)].Category == kFreeItem) {
            q.Items[static_cast<size_t>(slot)] = item;
            q.ItemAt(x, y) = slot;
            return;
        }
    }
}

// Walls all eight neighbours, since a diagonal step would otherwise still reach the cell. The cell
// itself keeps its terrain, and neighbours off the map are skipped.
void wallIn(Question &q, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx != 0 || dy != 0) && isMapCell(x + dx, y + dy))
                q.Terrain(x + dx, y + dy) = kTerrainWall;
}

// The helpers put question number 1 into every expected finding, matching the number that the
// fixture passes to checkQuestion.
ShownFinding error(std::u16string text)
{
    return ShownFinding{1, std::nullopt, FindingLevel::Error, std::move(text)};
}

ShownFinding error(int x, int y, std::u16string text)
{
    return ShownFinding{1, Cell{x, y}, FindingLevel::Error, std::move(text)};
}

ShownFinding caution(std::u16string text)
{
    return ShownFinding{1, std::nullopt, FindingLevel::Caution, std::move(text)};
}

ShownFinding caution(int x, int y, std::u16string text)
{
    return ShownFinding{1, Cell{x, y}, FindingLevel::Caution, std::move(text)};
}

// One row of the table. The expected findings are compared as a list, so their order and number
// matter as much as their text.
struct RuleCase {
    const char *name;
    std::function<void(Question &)> change; // applied to cleanQuestion()
    std::vector<ShownFinding> expected;
};

// Reported at the stairs' cell, not at the player's.
const std::u16string kWayBlocked = u"階段までプレイヤーから歩いて行けません（つるはしを使う問題かもしれません）。";

// The clean question has its player at (2, 2) and its stairs at (5, 2), three steps apart; the
// coordinates and step counts below follow from that. The groups stand in the order in which the
// checker reports its rules.
const RuleCase kRuleCases[] = {
    {"clean", [](Question &) {}, {}},

    // Clear conditions.
    {"reach the stairs without stairs", [](Question &q) { q.StairsX = q.StairsY = 0; }, {error(u"階段がありません。")}},
    {"stairs with a row but no column are not placed",
     [](Question &q) { q.StairsX = 0; },
     {error(u"階段がありません。")}},
    {"defeat all without a monster", [](Question &q) { q.ClearCondition = 1; }, {error(u"モンスターがいません。")}},
    {"defeat all with a monster",
     [](Question &q) {
         q.ClearCondition = 1;
         addMonster(q, 7, 1, 9, 9, 1);
     },
     {}},
    {"defeat all needs no stairs",
     [](Question &q) {
         q.ClearCondition = 1;
         q.StairsX = q.StairsY = 0;
         addMonster(q, 7, 1, 9, 9, 1);
     },
     {}},
    {"clear condition 2", [](Question &q) { q.ClearCondition = 2; }, {error(u"クリア条件 2 がカタログにありません。")}},
    {"clear condition -1",
     [](Question &q) { q.ClearCondition = -1; },
     {error(u"クリア条件 -1 がカタログにありません。")}},

    // The title.
    {"title the file cannot carry",
     [](Question &q) { q.Title = kUnwritableTitle; },
     {error(u"このタイトルはファイルに保存できません。")}},

    // Off the map, at the four edges; the way to the stairs is not searched
    // from or to a cell off the map.
    {"player in column 0",
     [](Question &q) {
         q.Monsters[0].X = 0;
         q.Monsters[0].Y = 3;
     },
     {error(u"プレイヤーがマップの外 (0, 3) にいます。")}},
    {"player in row 25",
     [](Question &q) { q.Monsters[0].Y = 25; },
     {error(u"プレイヤーがマップの外 (2, 25) にいます。")}},
    {"stairs in column 37",
     [](Question &q) {
         // Column 37 is a position off the map, whereas column 0 in the case above means that
         // there are no stairs at all.
         q.StairsX = 37;
         q.StairsY = 1;
     },
     {error(u"階段がマップの外 (37, 1) にあります。")}},
    {"monsters on the map's corners",
     [](Question &q) {
         addMonster(q, 1, 1, 1, 1, 1);
         addMonster(q, 2, 2, 36, 24, 2);
     },
     {}},
    {"monsters just off the map",
     [](Question &q) {
         // Both findings come in slot order: (37, 5) is listed before (5, 0) although its row is
         // lower on the map.
         addMonster(q, 1, 1, 37, 5, 1);
         addMonster(q, 2, 2, 5, 0, 2);
     },
     {error(u"モンスターがマップの外 (37, 5) にいます。"), error(u"モンスターがマップの外 (5, 0) にいます。")}},
    {"item in use that no cell names",
     [](Question &q) {
         // The slot is filled directly, without addItem, so no cell refers to it. The 5 in the
         // message is the record's value.
         q.Items[4] = ItemRec{3, 0, 5, kFalse};
     },
     {error(u"マップに置かれていないアイテム「5本の木の矢」があります。")}},

    // The border ring: a file carries none of it, so nothing on it counts,
    // and an item that only a ring cell names is not on the map.
    {"traps, a free slot and open space on the border ring",
     [](Question &q) {
         // On a map cell the trap code 19, the free slot 100 and the slot number 200 would each be
         // an error.
         q.TrapAt(36, 25) = 3;
         q.TrapAt(37, 4) = 0;
         q.TrapAt(0, 0) = 19;
         q.ItemAt(0, 5) = 100;
         q.ItemAt(12, 0) = 200;
         q.Terrain(37, 9) = kTerrainSpace;
     },
     {}},
    {"an item that only a border cell names",
     [](Question &q) {
         // The slot is in use and a cell does name it, but a ring cell does not count as a place
         // on the map.
         addItem(q, 0, 5, ItemRec{3, 0, 5, kFalse});
     },
     {error(u"マップに置かれていないアイテム「5本の木の矢」があります。")}},

    // Catalogue entries: kinds with and without names, the levels around 1..3.
    {"monster kinds with names",
     [](Question &q) {
         addMonster(q, 1, 1, 9, 9, 1);
         addMonster(q, 24, 3, 10, 9, 2);
     },
     {}},
    {"monster kinds without names",
     [](Question &q) {
         // Bad kinds are reported at their cells. Their levels are valid and their orders
         // distinct, so nothing else is reported.
         addMonster(q, 3, 1, 9, 9, 1);   // C
         addMonster(q, 26, 1, 10, 9, 2); // Z
         addMonster(q, 0, 1, 11, 9, 3);  // the player's kind
         addMonster(q, 27, 1, 12, 9, 4);
     },
     {error(9, 9, u"モンスターの種類 3 がカタログにありません。"),
      error(10, 9, u"モンスターの種類 26 がカタログにありません。"),
      error(11, 9, u"モンスターの種類 0 がカタログにありません。"),
      error(12, 9, u"モンスターの種類 27 がカタログにありません。")}},
    {"monster levels 0 and 4",
     [](Question &q) {
         // The monster added second is reported first, because row 8 comes before row 9.
         addMonster(q, 7, 4, 9, 9, 1);
         addMonster(q, 7, 0, 12, 8, 2);
     },
     {error(12, 8, u"モンスターのレベル 0 がカタログにありません。"),
      error(9, 9, u"モンスターのレベル 4 がカタログにありません。")}},
    {"items with names",
     [](Question &q) {
         addItem(q, 9, 9, ItemRec{7, 19, 0, kFalse});
         addItem(q, 10, 9, ItemRec{10, 0, 300, kFalse});
         addItem(q, 11, 9, ItemRec{2, 4, 0, kTrue});
     },
     {}},
    {"items without names",
     [](Question &q) {
         // The first four cells lead to a record and are reported by category and number. The last
         // has no record to read, so the message gives the slot number itself.
         addItem(q, 9, 9, ItemRec{7, 12, 0, kFalse});
         addItem(q, 10, 9, ItemRec{12, 0, 0, kFalse});
         addItem(q, 11, 9, ItemRec{-1, 0, 0, kFalse});
         q.ItemAt(12, 9) = 100; // a free slot: category 11
         q.ItemAt(13, 9) = 128; // outside the pool
     },
     {error(9, 9, u"カテゴリー 7、番号 12 のアイテムはカタログにありません。"),
      error(10, 9, u"カテゴリー 12、番号 0 のアイテムはカタログにありません。"),
      error(11, 9, u"カテゴリー -1、番号 0 のアイテムはカタログにありません。"),
      error(12, 9, u"カテゴリー 11、番号 0 のアイテムはカタログにありません。"),
      error(13, 9, u"このマスが指すアイテムがありません（番号 128）。")}},
    {"trap codes 0 and 18",
     [](Question &q) {
         // The lowest and highest codes that the catalogue knows. Code 0 is a real trap and does
         // not mean an empty cell.
         q.TrapAt(9, 9) = 0;
         q.TrapAt(10, 9) = 18;
     },
     {}},
    {"trap codes 19 and -2",
     [](Question &q) {
         q.TrapAt(9, 9) = 19;
         q.TrapAt(10, 9) = -2;
     },
     {error(9, 9, u"ワナの種類 19 がカタログにありません。"), error(10, 9, u"ワナの種類 -2 がカタログにありません。")}},

    // Hidden monsters.
    {"monster on the player's cell",
     [](Question &q) { addMonster(q, 7, 1, 2, 2, 1); },
     {caution(2, 2, u"プレイヤーと同じマスにモンスターがいます（表示されるのはプレイヤーだけです）。")}},
    {"two and three monsters on one cell",
     [](Question &q) {
         // One finding is made for a cell, with the number of monsters on it, rather than one for
         // each monster. The orders 1 to 5 all differ, which keeps the action order rule quiet.
         addMonster(q, 7, 1, 9, 9, 1);
         addMonster(q, 1, 1, 8, 8, 2);
         addMonster(q, 7, 2, 9, 9, 3);
         addMonster(q, 1, 2, 8, 8, 4);
         addMonster(q, 1, 3, 8, 8, 5);
     },
     {caution(8, 8, u"同じマスにモンスターが 3 体います（表示・編集できるのは 1 体だけです）。"),
      caution(9, 9, u"同じマスにモンスターが 2 体います（表示・編集できるのは 1 体だけです）。")}},

    // Walls. The player may stand in a wall and still set out; the stairs are
    // reached only through open space, so stairs in a wall are not.
    {"everything on walls",
     [](Question &q) {
         // The wall cautions come first, by row: 2, 2, 9, 10, 11. The blocked way belongs to a
         // later rule, so it ends the list although its cell is in row 2.
         q.Terrain(2, 2) = kTerrainWall;
         q.Terrain(5, 2) = kTerrainWall;
         addMonster(q, 7, 1, 9, 9, 1);
         q.Terrain(9, 9) = kTerrainWall;
         addItem(q, 10, 10, ItemRec{5, 0, 0, kFalse});
         q.Terrain(10, 10) = kTerrainWall;
         q.TrapAt(11, 11) = 4;
         q.Terrain(11, 11) = kTerrainWall;
     },
     {caution(2, 2, u"プレイヤーが壁の中にいます。"), caution(5, 2, u"階段が壁の中にあります。"),
      caution(9, 9, u"モンスターが壁の中にいます。"), caution(10, 10, u"アイテムが壁の中にあります。"),
      caution(11, 11, u"ワナが壁の中にあります。"), caution(5, 2, kWayBlocked)}},
    {"water is not a wall",
     [](Question &q) {
         // Standing in water brings no caution, but water does block the way, as the next group
         // shows.
         addMonster(q, 7, 1, 9, 9, 1);
         q.Terrain(9, 9) = kTerrainWater;
     },
     {}},

    // The way to the stairs.
    {"stairs walled in", [](Question &q) { wallIn(q, 5, 2); }, {caution(5, 2, kWayBlocked)}},
    {"player walled in by water",
     [](Question &q) {
         // Surrounds the player on all eight sides; one open neighbour, even a diagonal one, would
         // leave a way out.
         for (int x = 1; x <= 3; ++x)
             for (int y = 1; y <= 3; ++y)
                 if (x != 2 || y != 2)
                     q.Terrain(x, y) = kTerrainWater;
     },
     {caution(5, 2, kWayBlocked)}},
    {"a diagonal step through a gap",
     [](Question &q) {
         // A wall from top to bottom in column 4, open only at (4, 3); the
         // stairs on the far side are reached as (3, 3), (4, 3), (5, 2)...
         for (int y = 1; y <= kMapRows; ++y)
             q.Terrain(4, y) = kTerrainWall;
         // Going from column 2 to column 5 in three steps needs a new column at each step, so the
         // last one goes from (4, 3) to (5, 2), past the wall at (4, 2). The limit of 3 thus shows
         // that a diagonal may pass a wall's corner.
         q.Terrain(4, 3) = kTerrainSpace;
         q.TurnLimit = 3;
     },
     {}},
    {"diagonal steps count one each",
     [](Question &q) {
         // From (2, 2) to (7, 7) is five columns and five rows, so five diagonal steps; counting
         // rows and columns apart would give ten and break the limit.
         q.StairsX = 7;
         q.StairsY = 7;
         q.TurnLimit = 5;
     },
     {}},
    {"stairs exactly at the turn limit", [](Question &q) { q.TurnLimit = 3; }, {}},
    {"stairs one step beyond the turn limit",
     [](Question &q) { q.TurnLimit = 2; },
     {caution(5, 2, u"制限ターン数 2 では階段まで届きません（最短 3 歩）。")}},
    {"the way around a wall",
     [](Question &q) {
         // Column 4 is wall down to row 10: the way goes round its end.
         for (int y = 1; y <= 10; ++y)
             q.Terrain(4, y) = kTerrainWall;
         // The gap starts at (4, 11): nine steps down from (2, 2) and nine back up to (5, 2) make
         // 18, one more than the limit.
         q.TurnLimit = 17;
     },
     {caution(5, 2, u"制限ターン数 17 では階段まで届きません（最短 18 歩）。")}},
    {"player on the stairs", [](Question &q) { q.StairsX = 2; }, {}},
    {"player on the stairs in a wall",
     [](Question &q) {
         // No step is needed, so the wall does not make the stairs unreachable.
         q.StairsX = 2;
         q.Terrain(2, 2) = kTerrainWall;
     },
     {caution(2, 2, u"プレイヤーが壁の中にいます。"), caution(2, 2, u"階段が壁の中にあります。")}},
    {"player in a wall sets out through open space",
     [](Question &q) {
         q.Terrain(2, 2) = kTerrainWall;
         q.TurnLimit = 3;
     },
     {caution(2, 2, u"プレイヤーが壁の中にいます。")}},
    {"stairs in a wall next to the player",
     [](Question &q) {
         // Being one step away does not help: the step would end in a wall.
         q.StairsX = 3;
         q.Terrain(3, 2) = kTerrainWall;
     },
     {caution(3, 2, u"階段が壁の中にあります。"), caution(3, 2, kWayBlocked)}},
    {"stairs on a water vein", [](Question &q) { q.Terrain(5, 2) = kTerrainWater; }, {caution(5, 2, kWayBlocked)}},
    {"a turn limit never counts a step into a wall",
     [](Question &q) {
         // The limit is also below the usual three steps, yet only the blocked way is reported,
         // since there is no shortest way to compare with it.
         q.Terrain(5, 2) = kTerrainWall;
         q.TurnLimit = 2;
     },
     {caution(5, 2, u"階段が壁の中にあります。"), caution(5, 2, kWayBlocked)}},

    // Action orders.
    {"distinct orders",
     [](Question &q) {
         addMonster(q, 7, 1, 9, 9, 2);
         addMonster(q, 7, 1, 10, 9, 1);
     },
     {}},
    {"same order",
     [](Question &q) {
         // The first slot with an order keeps it without a finding; the later ones are reported.
         // Slots 1, 3 and 4 share order 1, so (9, 9) is not named, and the other two come by
         // column: 3, then 11.
         addMonster(q, 7, 1, 9, 9, 1);
         addMonster(q, 7, 1, 10, 9, 2);
         addMonster(q, 7, 1, 11, 9, 1);
         addMonster(q, 7, 1, 3, 9, 1);
     },
     {caution(3, 9, u"行動順位 1 がほかのモンスターと同じです。"),
      caution(11, 9, u"行動順位 1 がほかのモンスターと同じです。")}},

    // Item values against what the dialog's OK stores.
    {"item values the dialog stores",
     [](Question &q) {
         // Values at the edges of what is accepted: 99 at the top, 1 at the bottom, and both -1
         // and 18 for number 1 of category 7.
         addItem(q, 9, 9, ItemRec{3, 0, 99, kFalse});
         addItem(q, 10, 9, ItemRec{0, 0, 1, kFalse});
         addItem(q, 11, 9, ItemRec{7, 1, -1, kFalse});
         addItem(q, 12, 9, ItemRec{7, 1, 18, kFalse});
         addItem(q, 13, 9, ItemRec{8, 0, 0, kFalse});
     },
     {}},
    {"item values the dialog corrects",
     [](Question &q) {
         // The corrected value is not simply the nearest limit: 150 drops to 99, but 19 becomes -1
         // and not 18. The item's number matters as well as its category: in category 0, number 0
         // goes up to 1 while number 2 goes down to 0.
         addItem(q, 9, 9, ItemRec{3, 0, 150, kFalse});
         addItem(q, 10, 9, ItemRec{0, 0, 0, kFalse});
         addItem(q, 11, 9, ItemRec{7, 1, 19, kFalse});
         addItem(q, 12, 9, ItemRec{0, 2, 2, kFalse});
     },
     {caution(9, 9, u"アイテムの値 150 は範囲外です（アイテム画面の OK で 99 になります）。"),
      caution(10, 9, u"アイテムの値 0 は範囲外です（アイテム画面の OK で 1 になります）。"),
      caution(11, 9, u"アイテムの値 19 は範囲外です（アイテム画面の OK で -1 になります）。"),
      caution(12, 9, u"アイテムの値 2 は範囲外です（アイテム画面の OK で 0 になります）。")}},

    // Difficulty.
    {"difficulty 1", [](Question &q) { q.Difficulty = 1; }, {}},
    {"difficulty 6", [](Question &q) { q.Difficulty = 6; }, {}},
    {"difficulty 0", [](Question &q) { q.Difficulty = 0; }, {caution(u"難易度 0 は範囲外です（1～6）。")}},
    {"difficulty 7", [](Question &q) { q.Difficulty = 7; }, {caution(u"難易度 7 は範囲外です（1～6）。")}},
};

class SetCheckerTest : public ::testing::Test
{
protected:
    // Both the checks and the texts read the catalogues, so they are filled before a test body
    // runs. The framework builds a new fixture for each test.
    SetCheckerTest() { catalogues.InitCatalogues(); }

    // The findings as records, each with the text it makes.
    std::vector<ShownFinding> shown(const std::vector<Finding> &findings) const
    {
        std::vector<ShownFinding> texts;
        for (const Finding &f : findings)
            texts.push_back({f.question, f.cell, f.level, findingText(f, catalogues)});
        return texts;
    }
    std::vector<ShownFinding> check(const Question &q) const
    {
        // Goes through the same steps as the table test, for tests that need the shown text but
        // not the finding kinds.
        return shown(checkQuestion(1, q, catalogues, fakeCanCarry));
    }

    Catalogues catalogues;
};

// The findings are records whose texts are made when shown: the table gives
// each rule's text as the user reads it, and between them its cases make
// every kind of finding there is.
TEST_F(SetCheckerTest, EachRuleAtItsBoundary)
{
    // Collects the kinds over all cases, so that a kind with no case behind it makes the final
    // count fall short.
    std::set<FindingKind> made;
    for (const RuleCase &c : kRuleCases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps one case's change out of the next.
        Question q = cleanQuestion();
        c.change(q);
        const std::vector<Finding> findings = checkQuestion(1, q, catalogues, fakeCanCarry);
        EXPECT_EQ(shown(findings), c.expected);
        for (const Finding &f : findings)
            made.insert(f.kind);
    }
    // The table starts from the clean question and so does not produce this kind; it is added here
    // before counting.
    made.insert(checkQuestion(1, emptyQuestion(), catalogues, fakeCanCarry).at(0).kind);
    EXPECT_EQ(made.size(), static_cast<size_t>(kFindingKindCount));
}

TEST_F(SetCheckerTest, TheEmptyQuestionGivesOneFindingWhateverItsLeftovers)
{
    const std::vector<ShownFinding> onlyEmpty = {caution(u"空の問題です。")};
    EXPECT_EQ(check(emptyQuestion()), onlyEmpty);

    // A file carries nothing of the border ring, and a slot that a store
    // never wrote holds zeros in column 37 and row 25.
    Question leftovers = emptyQuestion();
    // Runs over row 0 and row 25 as well, so the whole outer column is zero. On a map cell a zero
    // would mean open space and a trap.
    for (int y = 0; y < kGridRows; ++y) {
        leftovers.Terrain(37, y) = 0;
        leftovers.TrapAt(37, y) = 0;
    }
    for (int x = 0; x < kGridColumns; ++x) {
        leftovers.Terrain(x, 25) = 0;
        leftovers.TrapAt(x, 25) = 0;
    }
    leftovers.ItemAt(0, 7) = 3;
    // The player's direction and order may differ from a fresh question without making it count as
    // edited; the player's row may not, as the list of changes below shows.
    leftovers.Monsters[0].DirX = 1;
    leftovers.Monsters[0].Order = 4;
    // The kind marks the slot as empty, so its position off the map and its other fields are
    // ignored.
    leftovers.Monsters[3] = MonsterRec{kEmptyKind, 2, 40, 40, 1, 1, kTrue, 9};
    leftovers.Items[5] = ItemRec{kFreeItem, 7, 300, kTrue};
    // RoomCount is still 0, so this record is not in use.
    leftovers.Rooms[0] = RoomRec{1, 1, 5, 5};
    EXPECT_EQ(check(leftovers), onlyEmpty);

    // Anything that means something makes it an ordinary question again.
    const std::function<void(Question &)> changes[] = {
        [](Question &q) { q.Title = u"a"; },     [](Question &q) { q.TurnLimit = 5; },
        [](Question &q) { q.Difficulty = 2; },   [](Question &q) { q.Terrain(36, 24) = kTerrainSpace; },
        [](Question &q) { q.TrapAt(1, 1) = 0; }, [](Question &q) { q.ItemAt(36, 24) = 100; },
        [](Question &q) { q.PlayerMaxHP = 6; },  [](Question &q) { q.Monsters[0].Y = 2; },
        [](Question &q) { q.RoomCount = 1; },    [](Question &q) {
            // An item in use counts even though no cell refers to it.
            q.Items[1] = ItemRec{5, 0, 0, kFalse}; },
    };
    // Any one of the changes has to bring the ordinary rules back. The missing stairs come first
    // because the clear conditions are checked before the rest; findings that follow are not
    // compared here.
    for (const auto &change : changes) {
        Question q = emptyQuestion();
        change(q);
        const std::vector<ShownFinding> findings = check(q);
        ASSERT_FALSE(findings.empty());
        EXPECT_EQ(findings.front(), error(u"階段がありません。"));
    }
}

TEST_F(SetCheckerTest, SeveralFindingsComeByRuleThenRowByRow)
{
    Question q = cleanQuestion();
    q.Difficulty = 9;
    q.TurnLimit = 1;
    // Slot 1 takes order 1 first, so the monster at (6, 3) is the one reported, although its cell
    // comes earlier in the row.
    addMonster(q, 7, 1, 20, 3, 1);
    addMonster(q, 3, 5, 6, 3, 1);
    // Off the map, this monster gives that one error and takes no part in the rules that work by
    // cell.
    addMonster(q, 8, 1, 40, 1, 2);
    q.Terrain(20, 3) = kTerrainWall;
    addItem(q, 12, 4, ItemRec{4, 0, 0, kFalse});
    // Row 1 lies above the monsters' row 3, yet the trap is reported after them: row order holds
    // within one kind of object, not across monsters and traps.
    q.TrapAt(30, 1) = 20;
    q.Title = kUnwritableTitle;

    const std::vector<ShownFinding> expected = {
        error(u"このタイトルはファイルに保存できません。"),
        error(u"モンスターがマップの外 (40, 1) にいます。"),
        error(6, 3, u"モンスターの種類 3 がカタログにありません。"),
        error(6, 3, u"モンスターのレベル 5 がカタログにありません。"),
        error(30, 1, u"ワナの種類 20 がカタログにありません。"),
        caution(20, 3, u"モンスターが壁の中にいます。"),
        caution(5, 2, u"制限ターン数 1 では階段まで届きません（最短 3 歩）。"),
        caution(6, 3, u"行動順位 1 がほかのモンスターと同じです。"),
        caution(12, 4, u"アイテムの値 0 は範囲外です（アイテム画面の OK で 1 になります）。"),
        caution(u"難易度 9 は範囲外です（1～6）。"),
    };
    EXPECT_EQ(check(q), expected);
}

TEST_F(SetCheckerTest, ChecksTheTenQuestionsInOrderWithTheirNumbers)
{
    // Bank index 1 is question 2, so the changes below show up under numbers 2, 3 and 10. The
    // seven questions left clean add no findings.
    QuestionBank bank;
    bank.fill(cleanQuestion());
    bank[1] = emptyQuestion();
    bank[9].Difficulty = 0;
    bank[2].StairsX = 0;
    // Question 3 also lacks stairs, and that error comes before the one about its title.
    bank[2].Title = kUnwritableTitle;

    std::vector<std::u16string> seen;
    // Records each title as it is asked for, then answers as the fake does, so the calls can be
    // counted without changing the result.
    const TitleTest recordingTest = [&](std::u16string_view title) {
        seen.emplace_back(title);
        return fakeCanCarry(title);
    };
    const std::vector<ShownFinding> findings = shown(checkSet(bank, catalogues, recordingTest));

    const std::vector<ShownFinding> expected = {
        ShownFinding{2, std::nullopt, FindingLevel::Caution, u"空の問題です。"},
        ShownFinding{3, std::nullopt, FindingLevel::Error, u"階段がありません。"},
        ShownFinding{3, std::nullopt, FindingLevel::Error, u"このタイトルはファイルに保存できません。"},
        ShownFinding{10, std::nullopt, FindingLevel::Caution, u"難易度 0 は範囲外です（1～6）。"},
    };
    EXPECT_EQ(findings, expected);
    // Every question's title but the empty one's went through the test.
    EXPECT_EQ(seen.size(), 9u);
    // The empty question 2 is skipped, so the second title tested is that of question 3.
    EXPECT_EQ(seen[1], kUnwritableTitle);
}

TEST_F(SetCheckerTest, ASetMadeFromScratchChecksAsItsFileWouldHoldIt)
{
    std::vector<ShownFinding> tenEmpty;
    for (int number = 1; number <= kQuestionCount; ++number)
        tenEmpty.push_back(ShownFinding{number, std::nullopt, FindingLevel::Caution, u"空の問題です。"});

    // Slots that only stores have written since the program began keep
    // zeros in column 37 and row 25; a fresh start gives them the whole
    // ring. Either way every question is empty.
    Puzzle stored;
    // The working question has to be cleared before it is stored into the ten slots, as each store
    // writes it into one of them.
    stored.ClearQuestion();
    for (int slot = 0; slot < kQuestionCount; ++slot)
        stored.StoreQuestion(slot);
    // Makes sure that the slots really hold zeros on the ring; otherwise the check below would not
    // cover that case.
    ASSERT_EQ(stored.bank[4].TrapAt(37, 3), 0);
    EXPECT_EQ(shown(checkSet(stored.bank, catalogues, fakeCanCarry)), tenEmpty);

    Puzzle fresh;
    fresh.ClearAllQuestions();
    EXPECT_EQ(shown(checkSet(fresh.storedBank(), catalogues, fakeCanCarry)), tenEmpty);

    // Question 1 edited and never stored: the check sees the edits; the set
    // itself stays as it was.
    Question &q = fresh.ws.question;
    // Opens only row 2 between the player and the stairs. The way must pass the trap at (3, 2) and
    // the monster at (4, 2), and no finding is expected, so neither of them blocks it.
    for (int x = 2; x <= 5; ++x)
        q.Terrain(x, 2) = kTerrainSpace;
    q.Monsters[0].X = 2;
    q.Monsters[0].Y = 2;
    q.StairsX = 5;
    q.StairsY = 2;
    q.TrapAt(3, 2) = 0;
    addMonster(q, 7, 1, 4, 2, 1);
    // The cell is opened so that the monster brings no wall caution. What remains is its order 1,
    // already taken by the monster at (4, 2).
    q.Terrain(9, 9) = kTerrainSpace;
    addMonster(q, 7, 1, 9, 9, 1);
    const Question edited = q;
    const QuestionBank bankBefore = fresh.bank;

    std::vector<ShownFinding> expected = {caution(9, 9, u"行動順位 1 がほかのモンスターと同じです。")};
    // Question 1 is no longer empty, so its entry is left out and the other nine follow unchanged.
    expected.insert(expected.end(), tenEmpty.begin() + 1, tenEmpty.end());
    // storedBank() returns the set with the working question in place, while fresh.bank still
    // holds the old one; the last two comparisons confirm that neither was altered.
    EXPECT_EQ(shown(checkSet(fresh.storedBank(), catalogues, fakeCanCarry)), expected);
    EXPECT_EQ(test::difference(fresh.ws.question, edited), "");
    EXPECT_EQ(test::difference(fresh.bank, bankBefore), "");
}

TEST(FormatFinding, WritesTheCommandLineForm)
{
    Catalogues catalogues;
    catalogues.InitCatalogues();
    EXPECT_EQ(levelWord(FindingLevel::Error), u"エラー");
    EXPECT_EQ(levelWord(FindingLevel::Caution), u"注意");
    // The records are made by hand and not by the checker, so a cell is written even for kinds
    // that the checker reports without one. With no cell, the brackets are left out.
    const Finding noStairs{3, Cell{5, 5}, FindingLevel::Error, FindingKind::NoStairs, {}};
    const Finding empty{10, Cell{36, 24}, FindingLevel::Caution, FindingKind::EmptyQuestion, {}};
    const Finding noMonster{2, std::nullopt, FindingLevel::Error, FindingKind::NoMonster, {}};
    EXPECT_EQ(formatFinding(noStairs, catalogues), u"問題3 (5, 5) エラー: 階段がありません。");
    EXPECT_EQ(formatFinding(empty, catalogues), u"問題10 (36, 24) 注意: 空の問題です。");
    EXPECT_EQ(formatFinding(noMonster, catalogues), u"問題2 エラー: モンスターがいません。");

    // Numbers as plain digits with their sign; the item by its display name.
    const Finding offMap{1, std::nullopt, FindingLevel::Error, FindingKind::MonsterOffMap, {-32768, 32767}};
    EXPECT_EQ(findingText(offMap, catalogues), u"モンスターがマップの外 (-32768, 32767) にいます。");
    // The four arguments follow the order of an item record: category, number, value and flag. The
    // value 8 picks the trap named in the text.
    const Finding lostItem{1, std::nullopt, FindingLevel::Error, FindingKind::ItemNotOnMap, {7, 1, 8, 0}};
    EXPECT_EQ(findingText(lostItem, catalogues), u"マップに置かれていないアイテム「吸込：地雷」があります。");
    // An item without a catalogue entry still gives a text, with a question mark in place of its
    // name.
    const Finding unknownItem{1, std::nullopt, FindingLevel::Error, FindingKind::ItemNotOnMap, {12, 30, 5, 0}};
    EXPECT_EQ(findingText(unknownItem, catalogues), u"マップに置かれていないアイテム「？」があります。");

    // The report's lines are appended to one buffer.
    std::u16string report = u"set.kw: OK\n";
    // Adds the line without a line break, so the caller puts one between findings and the report
    // ends without one.
    appendFindingLine(report, noStairs, catalogues);
    report += u'\n';
    appendFindingLine(report, noMonster, catalogues);
    EXPECT_EQ(report, u"set.kw: OK\n問題3 (5, 5) エラー: 階段がありません。\n問題2 エラー: モンスターがいません。");
}

} // namespace
} // namespace kwe
