#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kwe {

// Three ways a number is written, never interchangeable:
// plain digits with a minus sign when negative (text boxes, map rows) ...
std::u16string formatPlain(int value);
// ... a leading space in place of the sign for non-negative values (labels) ...
std::u16string formatSigned(int value);
// ... and the question file's sign place with one trailing space.
std::u16string formatFileInt(int value);

// Lenient reading: the leading decimal number of the text (leading spaces
// skipped, optional sign, digits, optional fraction), 0 when there is none.
double leadingNumber(const std::u16string &text);

// Rounds half to even, as every conversion of the editor does.
double roundHalfEven(double value);

// The lenient reading rounded to a whole number and clamped into 16 bits, so
// that no text can overflow.
int16_t leadingInt16(const std::u16string &text);

// Strict reading: optional spaces, optional sign, digits, optional fraction,
// optional spaces, nothing else; rounded half to even. Refused (nullopt) when
// anything else is in the text or the result lies outside -32768..32767.
std::optional<int16_t> strictInt16(const std::u16string &text);

// The bank slot 0..9 a question-number answer names: its leading number less
// one, rounded half to even and clamped into the bank.
int16_t slotFromAnswer(const std::u16string &answer);

inline void Swap(int16_t &a, int16_t &b)
{
    std::swap(a, b);
}

} // namespace kwe
