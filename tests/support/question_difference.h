/*
 * Collects the differences between two values as lines of text, up to a fixed number. The free
 * functions at the end each make a fresh Difference, walk the two values with it and return its
 * text. The walk goes from bank to question to record to single field, and the name grows by a
 * prefix at each level until field() compares the values and add() stores the line. Line count and
 * text are shared by the whole walk, so the limit applies to a whole bank and not to each
 * question.
 */
#pragma once

#include <sstream>
#include <string>

#include "model/question.h"

namespace kwe::test {

// What differs between two questions or two banks, field by field, the
// first few differences as lines ("Terrain(3, 4): 2, not 0"); empty when
// they are equal. A failed EXPECT_EQ(difference(a, b), "") shows them,
// where EXPECT_TRUE(a == b) shows nothing and printing a whole question
// would show too much.
class Difference
{
public:
    static constexpr int kMostLines = 12;

    // Both values must have the same type T, and shown() needs an overload for it: numbers go
    // through std::to_string, UTF-16 texts through the other one.
    template <class T> void field(const std::string &name, const T &a, const T &b)
    {
        if (a == b)
            return;
        std::ostringstream line;
        line << name << ": " << shown(a) << ", not " << shown(b);
        add(line.str());
    }

    void grid(const std::string &name, const CellGrid &a, const CellGrid &b)
    {
        if (a == b)
            return;
        // Indices start at 0 and x is the outer loop, so differences come column by column: (3, 9)
        // is listed before (4, 1).
        for (int x = 0; x < kGridColumns; ++x)
            for (int y = 0; y < kGridRows; ++y)
                if (a(x, y) != b(x, y))
                    field(name + "(" + std::to_string(x) + ", " + std::to_string(y) + ")", a(x, y), b(x, y));
    }

    void monster(const std::string &name, const MonsterRec &a, const MonsterRec &b)
    {
        field(name + ".Kind", a.Kind, b.Kind);
        field(name + ".Level", a.Level, b.Level);
        field(name + ".X", a.X, b.X);
        field(name + ".Y", a.Y, b.Y);
        field(name + ".DirX", a.DirX, b.DirX);
        field(name + ".DirY", a.DirY, b.DirY);
        field(name + ".Waiting", a.Waiting, b.Waiting);
        field(name + ".Order", a.Order, b.Order);
    }

    void item(const std::string &name, const ItemRec &a, const ItemRec &b)
    {
        field(name + ".Category", a.Category, b.Category);
        field(name + ".Index", a.Index, b.Index);
        field(name + ".Value", a.Value, b.Value);
        field(name + ".Cursed", a.Cursed, b.Cursed);
    }

    void room(const std::string &name, const RoomRec &a, const RoomRec &b)
    {
        field(name + ".X1", a.X1, b.X1);
        field(name + ".Y1", a.Y1, b.Y1);
        field(name + ".X2", a.X2, b.X2);
        field(name + ".Y2", a.Y2, b.Y2);
    }

    // The prefix is put before each name as it stands, so it must bring its own separator:
    // "bank[2]." gives "bank[2].Monsters[0].X: 5, not 2". A field added to Question needs a line
    // here too, or a difference in it alone gives an empty text.
    void question(const std::string &prefix, const Question &a, const Question &b)
    {
        if (a == b)
            return;
        field(prefix + "Title", a.Title, b.Title);
        field(prefix + "ClearCondition", a.ClearCondition, b.ClearCondition);
        field(prefix + "TurnLimit", a.TurnLimit, b.TurnLimit);
        field(prefix + "Difficulty", a.Difficulty, b.Difficulty);
        grid(prefix + "Terrain", a.Terrain, b.Terrain);
        grid(prefix + "ItemAt", a.ItemAt, b.ItemAt);
        grid(prefix + "TrapAt", a.TrapAt, b.TrapAt);
        for (size_t i = 0; i < a.Monsters.size(); ++i)
            monster(prefix + "Monsters[" + std::to_string(i) + "]", a.Monsters[i], b.Monsters[i]);
        field(prefix + "MonsterCount", a.MonsterCount, b.MonsterCount);
        field(prefix + "PlayerMaxHP", a.PlayerMaxHP, b.PlayerMaxHP);
        for (size_t k = 0; k < a.Items.size(); ++k)
            item(prefix + "Items[" + std::to_string(k) + "]", a.Items[k], b.Items[k]);
        for (size_t r = 0; r < a.Rooms.size(); ++r)
            room(prefix + "Rooms[" + std::to_string(r) + "]", a.Rooms[r], b.Rooms[r]);
        field(prefix + "RoomCount", a.RoomCount, b.RoomCount);
        field(prefix + "StairsX", a.StairsX, b.StairsX);
        field(prefix + "StairsY", a.StairsY, b.StairsY);
    }

    void bank(const std::string &prefix, const QuestionBank &a, const QuestionBank &b)
    {
        for (size_t q = 0; q < a.size(); ++q)
            question(prefix + "bank[" + std::to_string(q) + "].", a[q], b[q]);
    }

    // The dots appear only when something was left out: 12 differences give 12 lines, 13 give the
    // first 12 and "...".
    std::string text() const { return lines_ > kMostLines ? text_ + "...\n" : text_; }

private:
    template <class T> static std::string shown(const T &value) { return std::to_string(value); }
    static std::string shown(const std::u16string &text)
    {
        std::string shown = "u\"";
        for (char16_t c : text) {
            if (c >= 0x20 && c < 0x7F) {
                shown += static_cast<char>(c);
            } else {
                std::ostringstream code;
                code << "\\u" << std::hex << static_cast<int>(c);
                shown += code.str();
            }
        }
        return shown + "\"";
    }

    void add(const std::string &line)
    {
        // The count goes on past the limit although the text stops growing; text() relies on that
        // to know that lines were dropped.
        if (++lines_ <= kMostLines)
            text_ += line + "\n";
    }

    std::string text_;
    int lines_ = 0;
};

inline std::string difference(const Question &a, const Question &b)
{
    Difference d;
    d.question("", a, b);
    return d.text();
}

inline std::string difference(const QuestionBank &a, const QuestionBank &b)
{
    Difference d;
    d.bank("", a, b);
    return d.text();
}

inline std::string difference(const CellGrid &a, const CellGrid &b)
{
    Difference d;
    d.grid("", a, b);
    return d.text();
}

} // namespace kwe::test
