#include "model/puzzle.h"

#include <algorithm>
#include <utility>

namespace kwe {

void ClearQuestion(Question &q)
{
    q.Title.clear();
    q.ClearCondition = 0;
    q.TurnLimit = 0;
    q.Difficulty = 1;

    q.Terrain.fill(kTerrainWall);
    q.ItemAt.fill(0);
    q.TrapAt.fill(kNoTrap);

    for (int i = 1; i < kMonsterEntries; ++i)
        q.Monsters[static_cast<size_t>(i)].Kind = kEmptyKind;
    q.MonsterCount = 0;
    q.PlayerMaxHP = 5;
    q.Monsters[0].X = 1;
    q.Monsters[0].Y = 1;

    for (int k = 1; k <= kMaxItems; ++k)
        q.Items[static_cast<size_t>(k)].Category = kFreeItem;

    q.RoomCount = 0;
    q.Rooms[0] = RoomRec{};
    q.StairsX = 0;
    q.StairsY = 0;
}

void SortMonsters(Question &q)
{
    auto &m = q.Monsters;
    for (int i = 1; i <= kMaxMonsters; ++i) {
        for (int j = i + 1; j <= kMaxMonsters; ++j) {
            if (m[i].Kind == kEmptyKind || (m[j].Kind != kEmptyKind && m[j].Order < m[i].Order))
                std::swap(m[i], m[j]);
        }
    }
}

int16_t FindMonsterAt(const Question &q, int x, int y)
{
    for (int i = 0; i < kMonsterEntries; ++i) {
        const MonsterRec &m = q.Monsters[static_cast<size_t>(i)];
        if (m.Kind != kEmptyKind && m.X == x && m.Y == y)
            return static_cast<int16_t>(i);
    }
    return -1;
}

void Puzzle::ClearQuestion()
{
    kwe::ClearQuestion(ws.question);
}

void Puzzle::ClearAllQuestions()
{
    ClearQuestion();
    for (int q = 0; q < kQuestionCount; ++q) {
        StoreQuestion(q);
        // The store leaves column 37 and row 25 as the slot had them; a fresh
        // slot holds the whole ring, so that no reader of a slot ever meets
        // a ring that was never set.
        Question &slot = bank[static_cast<size_t>(q)];
        slot.Terrain = ws.question.Terrain;
        slot.ItemAt = ws.question.ItemAt;
        slot.TrapAt = ws.question.TrapAt;
    }
}

void storeQuestionInto(Question &slot, const Question &q)
{
    slot.Title = q.Title;
    // A condition the drop-down cannot show (read from a file) leaves the
    // slot's own value, as storing an unselected drop-down would.
    if (q.ClearCondition == 0 || q.ClearCondition == 1)
        slot.ClearCondition = q.ClearCondition;
    slot.TurnLimit = std::max<int16_t>(q.TurnLimit, 0);
    slot.Difficulty = q.Difficulty;

    // Column 37 and row 25 stay out of the bank: they are border ring anyway.
    for (int x = 0; x <= kMapColumns; ++x) {
        for (int y = 0; y <= kMapRows; ++y) {
            slot.Terrain(x, y) = q.Terrain(x, y);
            slot.ItemAt(x, y) = q.ItemAt(x, y);
            slot.TrapAt(x, y) = q.TrapAt(x, y);
        }
    }

    slot.Monsters = q.Monsters;
    SortMonsters(slot);
    slot.MonsterCount = q.MonsterCount;
    slot.PlayerMaxHP = q.PlayerMaxHP;
    for (int k = 1; k <= kMaxItems; ++k)
        slot.Items[static_cast<size_t>(k)] = q.Items[static_cast<size_t>(k)];

    const int rooms = std::clamp<int>(q.RoomCount, 0, kMaxRooms);
    for (int j = 0; j < rooms; ++j)
        slot.Rooms[static_cast<size_t>(j)] = q.Rooms[static_cast<size_t>(j)];
    slot.RoomCount = static_cast<int16_t>(rooms);
    slot.StairsX = q.StairsX;
    slot.StairsY = q.StairsY;
}

void Puzzle::StoreQuestion(int p)
{
    Question &slot = bank.at(static_cast<size_t>(p));
    storeQuestionInto(slot, ws.question);
    ws.question.Monsters = slot.Monsters;
}

QuestionBank Puzzle::storedBank() const
{
    QuestionBank stored = bank;
    storeQuestionInto(stored.at(static_cast<size_t>(ws.CurrentQuestion)), ws.question);
    return stored;
}

namespace {

// Copies a slot into a question, as a recall does.
void recallInto(Question &q, const Question &slot)
{
    q.Title = slot.Title;
    q.ClearCondition = slot.ClearCondition;
    q.TurnLimit = slot.TurnLimit;
    q.Difficulty = slot.Difficulty;

    for (int x = 0; x <= kMapColumns; ++x) {
        for (int y = 0; y <= kMapRows; ++y) {
            q.Terrain(x, y) = slot.Terrain(x, y);
            q.ItemAt(x, y) = slot.ItemAt(x, y);
            q.TrapAt(x, y) = slot.TrapAt(x, y);
        }
    }

    q.Monsters = slot.Monsters;
    q.MonsterCount = slot.MonsterCount;
    q.PlayerMaxHP = slot.PlayerMaxHP;
    for (int k = 1; k <= kMaxItems; ++k)
        q.Items[static_cast<size_t>(k)] = slot.Items[static_cast<size_t>(k)];

    // With no rooms the workspace keeps its list; nothing reads it then.
    q.RoomCount = static_cast<int16_t>(std::clamp<int>(slot.RoomCount, 0, kMaxRooms));
    for (int j = 0; j < q.RoomCount; ++j)
        q.Rooms[static_cast<size_t>(j)] = slot.Rooms[static_cast<size_t>(j)];
    q.StairsX = slot.StairsX;
    q.StairsY = slot.StairsY;
}

} // namespace

void Puzzle::RecallQuestion(int p)
{
    recallInto(ws.question, bank.at(static_cast<size_t>(p)));
}

void Puzzle::TransferQuestion(int slot)
{
    StoreQuestion(slot);
}

void Puzzle::CallQuestion(int slot)
{
    RecallQuestion(slot);
    StoreQuestion(ws.CurrentQuestion);
}

void Puzzle::SwapQuestions(int first, int second)
{
    StoreQuestion(ws.CurrentQuestion);
    std::swap(bank.at(static_cast<size_t>(first)), bank.at(static_cast<size_t>(second)));
    if (ws.CurrentQuestion == first)
        ws.CurrentQuestion = static_cast<int16_t>(second);
    else if (ws.CurrentQuestion == second)
        ws.CurrentQuestion = static_cast<int16_t>(first);
}

void Puzzle::CopyQuestion(int from, int to)
{
    StoreQuestion(ws.CurrentQuestion);
    if (from == to)
        return;
    storeQuestionInto(bank.at(static_cast<size_t>(to)), bank.at(static_cast<size_t>(from)));
    if (to == ws.CurrentQuestion)
        RecallQuestion(to);
}

void Puzzle::ReplaceBank(QuestionBank loaded)
{
    // The title is the only field that allocates; recalling into a copy
    // first keeps the set whole should that fail.
    Question recalled = ws.question;
    recallInto(recalled, loaded.at(static_cast<size_t>(ws.CurrentQuestion)));
    bank.swap(loaded);
    ws.question = std::move(recalled);
}

} // namespace kwe
