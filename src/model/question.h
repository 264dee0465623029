#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/records.h"

namespace kwe {

// Everything one question of a set is: its header and its map with all that
// stands on it. The bank holds ten of these; the workspace edits one.
struct Question {
    std::u16string Title;
    int16_t ClearCondition = 0;
    int16_t TurnLimit = 0;
    int16_t Difficulty = 0;
    CellGrid Terrain;
    CellGrid ItemAt;
    CellGrid TrapAt;
    std::array<MonsterRec, kMonsterEntries> Monsters{}; // entry 0 is the player
    int16_t MonsterCount = 0;
    int16_t PlayerMaxHP = 0;
    std::array<ItemRec, kMaxItems + 1> Items{}; // slots 1..127; element 0 is never used
    std::array<RoomRec, kMaxRooms> Rooms{};     // entries 0..RoomCount - 1 are read
    int16_t RoomCount = 0;
    int16_t StairsX = 0;
    int16_t StairsY = 0;

    bool operator==(const Question &) const = default;
};

using QuestionBank = std::array<Question, kQuestionCount>;

// A question as a reset leaves it: all wall with its border ring, no item, no
// trap, no monster, no room and no stairs, the player on (1, 1) with 5 hit
// points, difficulty 1, an empty title, the first clear condition and no turn
// limit.
Question emptyQuestion();

} // namespace kwe
