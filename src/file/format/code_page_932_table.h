#pragma once

// The tables of code page 932, made from ICU's "windows-31j" when the program
// is built (make_code_page_932_table.cpp), so that no run of the editor has to
// build them. code_page_932.h says what they hold and why.

#include <cstdint>

namespace kwe::code_page_932 {

// What a byte sequence without a character reads as. It has no code.
inline constexpr char16_t kReplacement = u'\uFFFD';
// The code of a character that the code page cannot write.
inline constexpr uint16_t kNoCode = 0xFFFF;

constexpr bool isLead(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool isTrail(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The pairs are kept only for the 60 lead bytes and the trail bytes
// 0x40..0xFC, a row per lead byte in the order of the bytes.
inline constexpr int kLeadCount = 60;
inline constexpr int kFirstTrail = 0x40;
inline constexpr int kTrailCount = 0xFD - kFirstTrail;

// For a lead byte and a trail byte (isLead, isTrail).
constexpr int pairIndex(unsigned char lead, unsigned char trail)
{
    const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    return row * kTrailCount + (trail - kFirstTrail);
}

// By byte: the character of a byte that leads no pair; kReplacement for a
// lead byte.
extern const char16_t kSingles[256];
// By pairIndex: the character of a pair, or kReplacement.
extern const char16_t kPairs[kLeadCount * kTrailCount];
// By character: its byte, its pair (lead << 8 | trail), or kNoCode.
extern const uint16_t kCodes[0x10000];

} // namespace kwe::code_page_932
