#pragma once

// The clipboard form of a region: a versioned plain ASCII text, so that a
// region copied in one editor can be pasted in another. This layer turns a
// region into bytes and back; the system clipboard is the windows' business.
//
//   KWE region 1
//   size W H                      1..36 and 1..24
//   H rows of W terrain digits    0..9, row by row
//   rooms N                       0..33, then N lines: x1 y1 x2 y2
//   monsters N                    0..19, then N lines: x y kind level dirx diry waiting order
//   items N                       0..127, then N lines: x y category index value cursed
//   traps N                       0..W*H, then N lines: x y code
//   stairs x y | stairs none
//   player x y | player none
//   end
//
// Positions are relative to the region's top-left cell, 0-based, and must
// lie inside it; one item and one trap per cell at most. Numbers are plain
// decimal within 16 bits, with a minus sign when negative and no other sign
// or leading zero; the words of a line are parted by one space. The flags
// are 1 for true and 0 for false. Monster, item and trap codes are taken
// within 16 bits as a question file takes them, so that what any question
// holds can travel; only kind -1 (an empty entry) and trap code -1 (no trap)
// are refused. Lines end with LF (a CR before it is allowed); nothing may
// follow "end" but one line end.

#include <optional>
#include <string>
#include <string_view>

#include "model/region.h"

namespace kwe {

// The system clipboard's format name for the text.
inline constexpr std::string_view kRegionMimeType = "application/x-kwe-region";

enum class RegionTextFault {
    None,
    NotRegionText, // the first line names no region text: anything else
    OtherVersion,  // a region text of another version
    Truncated,     // the text ends before a line it needs
    Malformed,     // a line is not what its place asks for
    OutOfRange,    // a number beyond 16 bits or beyond what its field allows
    OffRegion,     // a position outside the region
    TooMany,       // a count beyond what a question holds
    DuplicateCell, // a second item or trap on one cell
    TrailingData,  // something after "end"
};

// Where reading stopped: the 1-based line and why.
struct RegionTextError {
    int line = 0;
    RegionTextFault fault = RegionTextFault::None;
    bool operator==(const RegionTextError &) const = default;
};

struct RegionTextRead {
    std::optional<Region> region; // a well-formed region, or nothing
    RegionTextError error;        // when there is no region
};

// The text of a region; nothing for a region that the text cannot carry (not
// well formed, more rooms, monsters or items than a question holds, a
// terrain code beyond one digit, a flag that is neither -1 nor 0), so that
// every text written reads back as the same region.
std::optional<std::string> encodeRegionText(const Region &region);

// Reads a region text strictly. Never throws for any input but when memory
// runs out, and never allocates more than one region.
RegionTextRead decodeRegionText(std::string_view bytes);

// The Japanese text of a refusal, with its line.
std::u16string regionTextErrorMessage(const RegionTextError &error);

} // namespace kwe
