#pragma once

// Code page 932 (Shift_JIS as Windows has it) in both directions, so that
// whatever is read writes back as the same bytes or is refused.
//
// ICU ("windows-31j") supplies the mapping of every double-byte code and of
// the half-width katakana, taken when the program is built
// (code_page_932_table.h). On top of it:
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

#include <string>
#include <string_view>

namespace kwe {

class CodePage932
{
public:
    // The code page. Never null: its tables are part of the program.
    static const CodePage932 *get();

    // Every byte sequence reads, each byte or pair as one UTF-16 unit.
    std::u16string decode(std::string_view bytes) const;

    // Appends `text` in code page 932. False when a character has no code;
    // then `out` is as it was.
    bool append(std::u16string_view text, std::string &out) const;

    // The bytes `text` takes at most: two for each character.
    static constexpr size_t maxEncodedSize(std::u16string_view text) { return 2 * text.size(); }

    // Writes `text` at `out`, which has room for maxEncodedSize(text) bytes,
    // and gives the end of what it wrote; nullptr when a character has no
    // code.
    char *encode(std::u16string_view text, char *out) const;

private:
    CodePage932() = default;
};

} // namespace kwe
