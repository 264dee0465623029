#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/cell.h"

namespace kwe {

// What the game cannot use at all, and what is most likely a mistake.
enum class FindingLevel : uint8_t {
    Error,
    Caution,
};

// What a finding says, in the order the findings of a question are listed:
// errors, then cautions. Each kind has one text; the numbers it names are in
// the finding's `numbers`, in the order given here.
enum class FindingKind : uint8_t {
    EmptyQuestion,
    ClearConditionUnknown, // the clear condition
    NoStairs,
    NoMonster,
    TitleNotWritable,
    PlayerOffMap,        // x, y
    StairsOffMap,        // x, y
    MonsterOffMap,       // x, y
    MonsterKindUnknown,  // the kind
    MonsterLevelUnknown, // the level
    ItemNotOnMap,        // the item: category, index, value, curse flag
    ItemSlotMissing,     // the pool slot the cell names
    ItemUnknown,         // category, index
    TrapUnknown,         // the trap code
    MonsterOnPlayer,
    MonstersStacked, // how many stand on the cell
    PlayerOnWall,
    StairsOnWall,
    MonsterOnWall,
    ItemOnWall,
    TrapOnWall,
    StairsUnreachable,
    TurnLimitTooShort,    // the turn limit, the fewest steps
    SameOrder,            // the action order
    ItemValueCorrected,   // the value, what the item dialog's OK stores
    DifficultyOutOfRange, // the difficulty
};

inline constexpr int kFindingKindCount = static_cast<int>(FindingKind::DifficultyOutOfRange) + 1;

// One finding as a record: what it is about and the numbers its text names.
// The text itself is made only when it is shown (finding_text.h), so that a
// check of a busy set makes thousands of records and no text.
struct Finding {
    int question = 0; // 1..10
    // The cell that leads to the finding. Always a map cell; a finding about
    // something off the map, or about the question as a whole, has none.
    std::optional<Cell> cell;
    FindingLevel level = FindingLevel::Error;
    FindingKind kind = FindingKind::EmptyQuestion;
    std::array<int16_t, 4> numbers{};
    bool operator==(const Finding &) const = default;
};

} // namespace kwe
