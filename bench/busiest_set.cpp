/*
 * Fills questions by plain arithmetic, so two calls give equal content. fullTables starts from an
 * empty question and writes everything except the traps, which trapsOnEveryCell adds afterwards.
 * Both take a variant, which shifts some of the values, and a last column, which bounds where
 * things stand. The set uses the full width with the question's index as variant; the shiftable
 * question uses one column less and variant 0.
 */
#include "busiest_set.h"

#include <string>

namespace kwe::bench {
namespace {

constexpr int kTitleLength = 300;

// Full-width text that code page 932 carries, repeated to the length.
std::u16string longTitle(int question)
{
    const std::u16string words = u"ぬすり～の迷宮　第" + std::u16string(1, static_cast<char16_t>(u'１' + question)) +
                                 u"問　罠と魔物を避けて階段へ向かえ！　";
    std::u16string title;
    // Whole phrases are added until the length is reached or passed; the resize then cuts to the
    // exact length, possibly inside a phrase.
    while (title.size() < kTitleLength)
        title += words;
    title.resize(kTitleLength);
    return title;
}

// Everything but the traps, inside columns 1..lastColumn; `variant` makes the
// questions of a set differ.
Question fullTables(int variant, int lastColumn)
{
    Question q = emptyQuestion();
    q.Title = longTitle(variant);
    q.ClearCondition = static_cast<int16_t>(variant % 2);
    q.TurnLimit = static_cast<int16_t>(1000 + variant);
    q.Difficulty = static_cast<int16_t>(1 + variant % 6);
    // Terrain covers every column, even those past lastColumn. As y * 3 leaves no remainder by 3,
    // it depends on x and variant alone: columns 1, 2 and 3 of variant 0 get 1, 2 and 0.
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            q.Terrain(x, y) = static_cast<int16_t>((x * 7 + y * 3 + variant) % 3);

    q.RoomCount = kMaxRooms;
    for (int r = 0; r < kMaxRooms; ++r) {
        // Needs lastColumn above 6. With 36, x1 runs from 1 to 30, so x1 + 5 stays within 35.
        const auto x1 = static_cast<int16_t>(1 + r % (lastColumn - 6));
        const auto y1 = static_cast<int16_t>(1 + r % (kMapRows - 4));
        q.Rooms[r] = RoomRec{x1, y1, static_cast<int16_t>(x1 + 5), static_cast<int16_t>(y1 + 3)};
    }

    q.MonsterCount = kMaxMonsters;
    for (int m = 1; m <= kMaxMonsters; ++m) {
        // Row 1 + m differs for each monster, so no two share a cell. Monster 11 stands in row 12
        // like the player, but in column 20 of 36, not 18.
        q.Monsters[m] = MonsterRec{static_cast<int16_t>(1 + (m + variant) % 26),
                                   static_cast<int16_t>(1 + m % 3),
                                   static_cast<int16_t>(1 + (m * 5) % lastColumn),
                                   static_cast<int16_t>(1 + m),
                                   static_cast<int16_t>(m % 3 - 1),
                                   static_cast<int16_t>((m / 3) % 3 - 1),
                                   m % 2 ? kTrue : kFalse,
                                   static_cast<int16_t>(m)};
    }
    q.Monsters[0] = MonsterRec{kPlayerKind, 0, static_cast<int16_t>(lastColumn / 2), 12, 0, 0, 0, 0};
    q.PlayerMaxHP = 9999;

    // 127 distinct cells: 11 is prime to the number of cells.
    const int cells = lastColumn * kMapRows;
    for (int k = 1; k <= kMaxItems; ++k) {
        q.Items[k] = ItemRec{static_cast<int16_t>(k % 11), static_cast<int16_t>(k % 3), static_cast<int16_t>(k * 37),
                             k % 5 ? kFalse : kTrue};
        // Item 127 on 36 columns: 1397 % 864 = 533, which is column 30, row 15.
        const int cell = (k * 11) % cells;
        q.ItemAt(1 + cell % lastColumn, 1 + cell / lastColumn) = static_cast<int16_t>(k);
    }
    q.StairsX = static_cast<int16_t>(lastColumn);
    q.StairsY = kMapRows;
    return q;
}

void trapsOnEveryCell(Question &q, int variant, int lastColumn)
{
    for (int x = 1; x <= lastColumn; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            q.TrapAt(x, y) = static_cast<int16_t>((x + y + variant) % 19);
}

} // namespace

QuestionBank busiestSet()
{
    QuestionBank bank;
    for (int i = 0; i < kQuestionCount; ++i) {
        Question &q = bank[static_cast<size_t>(i)];
        q = fullTables(i, kMapColumns);
        trapsOnEveryCell(q, i, kMapColumns);
    }
    return bank;
}

Question busiestShiftableQuestion()
{
    constexpr int kLastColumn = kMapColumns - 1;
    Question q = fullTables(0, kLastColumn);
    trapsOnEveryCell(q, 0, kLastColumn);
    return q;
}

} // namespace kwe::bench
