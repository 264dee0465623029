#include "model/common.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kwe {

namespace {

std::u16string asciiToU16(const std::string &s)
{
    return std::u16string(s.begin(), s.end());
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Scans sign, digits and an optional fraction from `pos`. Returns the value and
// advances `pos`; nullopt when no digit was found.
std::optional<double> scanDecimal(const std::u16string &text, size_t &pos)
{
    size_t i = pos;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::string digits;
    bool any = false;
    while (i < text.size() && isDigit(text[i])) {
        digits += static_cast<char>(text[i++]);
        any = true;
    }
    if (i < text.size() && text[i] == u'.') {
        size_t j = i + 1;
        std::string fraction;
        while (j < text.size() && isDigit(text[j]))
            fraction += static_cast<char>(text[j++]);
        if (any || !fraction.empty()) {
            digits += '.';
            digits += fraction;
            any = true;
            i = j;
        }
    }
    if (!any)
        return std::nullopt;
    pos = i;
    // from_chars reads '.' as the decimal point whatever the C locale says.
    // Out of range means too large when the whole part has a non-zero digit,
    // else too small.
    double magnitude = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        const bool large = digits.find_first_of("123456789") < digits.find('.');
        magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

std::u16string formatPlain(int value)
{
    return asciiToU16(std::to_string(value));
}

std::u16string formatSigned(int value)
{
    // Inserting rather than `u" " + ...` keeps GCC 12's -Wrestrict quiet at -O2.
    std::u16string text = formatPlain(value);
    if (value >= 0)
        text.insert(text.begin(), u' ');
    return text;
}

std::u16string formatFileInt(int value)
{
    return formatSigned(value) + u" ";
}

double leadingNumber(const std::u16string &text)
{
    size_t pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    return scanDecimal(text, pos).value_or(0.0);
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

int16_t leadingInt16(const std::u16string &text)
{
    const double rounded = roundHalfEven(leadingNumber(text));
    return static_cast<int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

std::optional<int16_t> strictInt16(const std::u16string &text)
{
    size_t pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    const auto value = scanDecimal(text, pos);
    if (!value)
        return std::nullopt;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    if (pos != text.size())
        return std::nullopt;
    const double rounded = roundHalfEven(*value);
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

int16_t slotFromAnswer(const std::u16string &answer)
{
    const double slot = roundHalfEven(leadingNumber(answer) - 1);
    return static_cast<int16_t>(std::clamp(slot, 0.0, 9.0));
}

} // namespace kwe
