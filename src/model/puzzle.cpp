#include "model/puzzle.h"

#include <algorithm>

#include "model/common.h"
#include "model/workspace_view.h"

namespace kwe {

std::u16string Puzzle::difficultyCaption(int difficulty)
{
    std::u16string caption = u"難易度　";
    for (int i = 1; i <= difficulty; ++i)
        caption += u"★";
    return caption;
}

void Puzzle::ClearQuestion()
{
    view_->setTitleText(u"");
    view_->setClearConditionText(catalogues.ClearConditions[0]);
    view_->setTurnLimitText(u"0");
    ws.Difficulty = 1;
    view_->setDifficultyCaption(difficultyCaption(1));

    ws.Terrain.fill(kTerrainWall);
    ws.ItemAt.fill(0);
    ws.TrapAt.fill(kNoTrap);

    for (int i = 1; i < kMonsterEntries; ++i)
        ws.Monsters[i].Kind = kEmptyKind;
    ws.MonsterCount = 0;
    ws.PlayerMaxHP = 5;
    ws.Monsters[0].X = 1;
    ws.Monsters[0].Y = 1;

    for (int k = 1; k <= kMaxItems; ++k)
        ws.Items[k].Category = kFreeItem;

    ws.RoomCount = 0;
    ws.Rooms.assign(1, RoomRec{});
    ws.StairsX = 0;
    ws.StairsY = 0;

    view_->redrawMap();
    view_->disableRoomsWindow();
}

void Puzzle::ClearAllQuestions()
{
    ClearQuestion();
    for (int q = 0; q < kQuestionCount; ++q)
        StoreQuestion(q);
}

void Puzzle::StoreQuestion(int p)
{
    Question &slot = bank.at(static_cast<size_t>(p));
    slot.Title = view_->titleText();

    const std::u16string condition = view_->clearConditionText();
    for (int i = 0; i <= 1; ++i) {
        if (catalogues.ClearConditions[i] == condition) {
            slot.ClearCondition = static_cast<int16_t>(i);
            break;
        }
    }

    // The turn-limit field only admits whole 16-bit numbers; what is left
    // while typing (empty, a lone "-") counts as no limit.
    const int16_t turnLimit = strictInt16(view_->turnLimitText()).value_or(0);
    slot.TurnLimit = std::max<int16_t>(turnLimit, 0);
    slot.Difficulty = ws.Difficulty;

    for (int x = 0; x <= kMapColumns; ++x) {
        for (int y = 0; y <= kMapRows; ++y) {
            slot.Terrain(x, y) = ws.Terrain(x, y);
            slot.ItemAt(x, y) = ws.ItemAt(x, y);
            slot.TrapAt(x, y) = ws.TrapAt(x, y);
        }
    }

    SortMonsters();
    slot.Monsters = ws.Monsters;
    slot.MonsterCount = ws.MonsterCount;
    slot.PlayerMaxHP = ws.PlayerMaxHP;
    for (int k = 1; k <= kMaxItems; ++k)
        slot.Items[k] = ws.Items[k];

    // The rooms tool refuses a 34th room, so the bank's 33 always suffice.
    const int rooms = std::clamp<int>(ws.RoomCount, 0, kMaxRooms);
    for (int j = 0; j < rooms; ++j)
        slot.Rooms[j] = ws.Rooms[j];
    slot.RoomCount = static_cast<int16_t>(rooms);
    slot.StairsX = ws.StairsX;
    slot.StairsY = ws.StairsY;
}

void Puzzle::RecallQuestion(int p)
{
    const Question &slot = bank.at(static_cast<size_t>(p));
    view_->setTitleText(slot.Title);
    // A file may carry a clear condition without an entry: the drop-down then
    // shows none, and the next store keeps the stored index.
    const bool known = slot.ClearCondition == 0 || slot.ClearCondition == 1;
    view_->setClearConditionText(known ? catalogues.ClearConditions[slot.ClearCondition] : u"");
    view_->setTurnLimitText(formatPlain(slot.TurnLimit));
    ws.Difficulty = slot.Difficulty;
    view_->setDifficultyCaption(difficultyCaption(ws.Difficulty));

    for (int x = 0; x <= kMapColumns; ++x) {
        for (int y = 0; y <= kMapRows; ++y) {
            ws.Terrain(x, y) = slot.Terrain(x, y);
            ws.ItemAt(x, y) = slot.ItemAt(x, y);
            ws.TrapAt(x, y) = slot.TrapAt(x, y);
        }
    }

    ws.Monsters = slot.Monsters;
    ws.MonsterCount = slot.MonsterCount;
    ws.PlayerMaxHP = slot.PlayerMaxHP;
    for (int k = 1; k <= kMaxItems; ++k)
        ws.Items[k] = slot.Items[k];

    ws.RoomCount = static_cast<int16_t>(std::clamp<int>(slot.RoomCount, 0, kMaxRooms));
    if (ws.RoomCount > 0)
        ws.Rooms.assign(slot.Rooms.begin(), slot.Rooms.begin() + ws.RoomCount);
    ws.StairsX = slot.StairsX;
    ws.StairsY = slot.StairsY;

    view_->redrawMap();
    view_->roomCheck();
}

void Puzzle::SortMonsters()
{
    auto &m = ws.Monsters;
    for (int i = 1; i <= kMaxMonsters; ++i) {
        for (int j = i + 1; j <= kMaxMonsters; ++j) {
            if (m[i].Kind == kEmptyKind || (m[j].Kind != kEmptyKind && m[j].Order < m[i].Order))
                std::swap(m[i], m[j]);
        }
    }
}

int16_t Puzzle::FindMonsterAt(int x, int y) const
{
    for (int i = 0; i < kMonsterEntries; ++i) {
        const MonsterRec &m = ws.Monsters[i];
        if (m.Kind != kEmptyKind && m.X == x && m.Y == y)
            return static_cast<int16_t>(i);
    }
    return -1;
}

} // namespace kwe
