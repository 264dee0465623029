#pragma once

// Code page 932 (Shift_JIS as Windows has it) in both directions, so that
// whatever is read writes back as the same bytes or is refused.
//
// ICU ("windows-31j") supplies the mapping of every double-byte code and of
// the half-width katakana. On top of it:
// - the bytes 0x00..0x7F are ASCII, as Windows reads them (ICU's IBM table
//   exchanges 0x1A, 0x1C and 0x7F);
// - the single bytes 0x80, 0xA0 and 0xFD..0xFF read as U+0080, U+F8F0 and
//   U+F8F1..U+F8F3, as Windows reads them, and write back as themselves;
// - a lead byte without a byte that can follow it reads as U+FFFD on its own,
//   so that the next byte (a space, a line end) keeps its meaning;
// - a pair that has no character, or whose character the code page writes
//   with other bytes (the NEC-selected IBM extensions and the other
//   duplicates), reads as U+FFFD.
// U+FFFD has no code, so a text that holds one cannot be written.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kwe {

class CodePage932
{
public:
    // The code page, or nullptr when ICU cannot provide its mapping. Built on
    // first use.
    static const CodePage932 *get();

    // Every byte sequence reads, each byte or pair as one UTF-16 unit.
    std::u16string decode(std::string_view bytes) const;

    // Appends `text` in code page 932. False when a character has no code;
    // then `out` is as it was.
    bool append(std::u16string_view text, std::string &out) const;

private:
    CodePage932() = default;
    static std::unique_ptr<CodePage932> build();

    static constexpr uint16_t kNoCode = 0xFFFF;

    std::array<char16_t, 256> singles_{}; // by byte, for bytes that lead no pair
    std::vector<char16_t> pairs_;         // by lead * 256 + trail
    std::vector<uint16_t> codes_;         // by character: a byte, a pair, or kNoCode
};

} // namespace kwe
