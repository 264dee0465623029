/*
 * Checks the conversions between numbers and UTF-16 text, and the rounding they share. The writers
 * are compared in three layouts. The readers run over kReadCases, which gives for each text the
 * number at its start, a lenient 16-bit value that is clamped, and a strict one that may be
 * refused. Further tests cover very long digit strings, a locale with a decimal comma, and the
 * slot chosen by a typed answer.
 */
#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "model/common.h"

namespace kwe {
namespace {

// The signed form puts a space where a minus would stand, and the file form is the signed form
// with one more space behind it.
TEST(NumberWriters, WriteTheThreeForms)
{
    const struct {
        int value;
        std::u16string plain;
        std::u16string withSign;
        std::u16string file;
    } cases[] = {
        {0, u"0", u" 0", u" 0 "},
        {5, u"5", u" 5", u" 5 "},
        {-1, u"-1", u"-1", u"-1 "},
        {10, u"10", u" 10", u" 10 "},
        {32767, u"32767", u" 32767", u" 32767 "},
        {-32768, u"-32768", u"-32768", u"-32768 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatPlain(c.value), c.plain);
        EXPECT_EQ(formatSigned(c.value), c.withSign);
        EXPECT_EQ(formatFileInt(c.value), c.file);
    }
}

// A tie goes to the even side: 2.5 gives 2 and 3.5 gives 4. The row for -0.5 passes with either
// sign of zero, as -0.0 equals 0.
TEST(RoundHalfEven, RoundsTiesToTheEvenNeighbour)
{
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {0.5, 0},   {1.5, 2}, {2.5, 2}, {3.5, 4},   {-0.5, 0}, {-1.5, -2},
        {-2.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7},    {0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

// The range check comes after rounding: -32768.5 rounds to the even -32768 and passes the strict
// reader, while 32767.5 rounds to 32768, which strict refuses and lenient clamps to 32767.
struct ReadCase {
    std::u16string text;
    double number;                 // leadingNumber
    int16_t lenient;               // leadingInt16
    std::optional<int16_t> strict; // strictInt16; nullopt when refused
};

// Spaces around a number are accepted by the strict reader, but other text behind it is not.
// Exponents are not read, so 1e5 is a 1 followed by text.
const ReadCase kReadCases[] = {
    {u"0", 0, 0, 0},
    {u"7", 7, 7, 7},
    {u"-7", -7, -7, -7},
    {u"+7", 7, 7, 7},
    {u" 7 ", 7, 7, 7},
    {u"   12", 12, 12, 12},
    {u"0.5", 0.5, 0, 0},
    {u"1.5", 1.5, 2, 2},
    {u"2.5", 2.5, 2, 2},
    {u"-2.5", -2.5, -2, -2},
    {u"2.6", 2.6, 3, 3},
    {u".5", 0.5, 0, 0},
    {u"5.", 5, 5, 5},
    {u"12abc", 12, 12, std::nullopt},
    {u"1.2.3", 1.2, 1, std::nullopt},
    {u"3-", 3, 3, std::nullopt},
    {u"1 2", 1, 1, std::nullopt},
    {u"", 0, 0, std::nullopt},
    {u" ", 0, 0, std::nullopt},
    {u"-", 0, 0, std::nullopt},
    {u"+", 0, 0, std::nullopt},
    {u".", 0, 0, std::nullopt},
    {u"abc", 0, 0, std::nullopt},
    {u"a12", 0, 0, std::nullopt},
    {u"--5", 0, 0, std::nullopt},
    {u"1e5", 1, 1, std::nullopt},
    {u"32767", 32767, 32767, 32767},
    {u"32767.5", 32767.5, 32767, std::nullopt},
    {u"32768", 32768, 32767, std::nullopt},
    {u"-32768", -32768, -32768, -32768},
    {u"-32768.5", -32768.5, -32768, -32768},
    {u"-32769", -32769, -32768, std::nullopt},
    {u"99999999", 99999999, 32767, std::nullopt},
    {u"-99999999", -99999999, -32768, std::nullopt},
};

TEST(NumberReaders, ReadLenientlyAndStrictly)
{
    for (const auto &c : kReadCases) {
        SCOPED_TRACE(testing::Message() << "text of size " << c.text.size() << " reading " << c.number);
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.number);
        EXPECT_EQ(leadingInt16(c.text), c.lenient);
        EXPECT_EQ(strictInt16(c.text), c.strict);
    }
}

TEST(NumberReaders, LongDigitStringsClampOrVanish)
{
    // A 1 with 400 zeros is beyond the range of a double, yet the lenient reader must still clamp
    // it by its sign.
    const std::u16string huge = u"1" + std::u16string(400, u'0');
    EXPECT_EQ(leadingInt16(huge), 32767);
    EXPECT_EQ(leadingInt16(u"-" + huge), -32768);
    EXPECT_EQ(strictInt16(huge), std::nullopt);

    // This is smaller than the smallest double and reads as 0. It is still a number, so the strict
    // reader returns 0 and does not refuse.
    const std::u16string tiny = u"0." + std::u16string(400, u'0') + u"1";
    EXPECT_EQ(leadingNumber(tiny), 0.0);
    EXPECT_EQ(strictInt16(u"-" + tiny), 0);
}

// The decimal point is '.' whatever locale the process runs in: a windowed
// program takes the user's locale, which may use a decimal comma.
TEST(NumberReaders, DecimalPointDoesNotDependOnTheLocale)
{
    // A null argument only asks for the current name. It is copied into a string because later
    // setlocale calls may overwrite the buffer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char *commaLocale = nullptr;
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            commaLocale = name;
            break;
        }
    }
    // scripts/install-deps makes de_DE.UTF-8.
    ASSERT_NE(commaLocale, nullptr) << "no locale with a decimal comma is installed";
    // Read while the comma locale is active, as proof that the readings below ran under it.
    const std::string point = std::localeconv()->decimal_point;

    const double number = leadingNumber(u"2.5");
    const std::optional<int16_t> strict = strictInt16(u"1.5");
    const double comma = leadingNumber(u"2,5");
    // The old locale is back before the results are checked, so a failing ASSERT cannot leave the
    // comma locale to later tests.
    std::setlocale(LC_NUMERIC, previous.c_str());

    ASSERT_EQ(point, ",") << commaLocale;
    EXPECT_DOUBLE_EQ(number, 2.5) << commaLocale;
    EXPECT_EQ(strict, 2) << commaLocale;
    EXPECT_DOUBLE_EQ(comma, 2) << commaLocale;
}

// Answers count from 1 and slots from 0. The 1 is taken off before rounding: 2.5 becomes 1.5 and
// gives slot 2, while 1.5 becomes 0.5 and gives slot 0. The result is then held within 0 to 9.
TEST(InputBoxAnswer, SelectsAClampedSlot)
{
    const struct {
        std::u16string answer;
        int slot;
    } cases[] = {
        {u"3", 2},  {u"1", 0},   {u"10", 9},  {u"0", 0},        {u"-4", 0},  {u"abc", 0},
        {u"12", 9}, {u"2.5", 2}, {u"1.5", 0}, {u"99999999", 9}, {u" 4x", 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(slotFromAnswer(c.answer), c.slot) << "answer of size " << c.answer.size() << " -> " << c.slot;
}

} // namespace
} // namespace kwe
