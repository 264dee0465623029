// The built-in code page 932 against ICU's "windows-31j", asked afresh here
// for every byte, every pair and every character: the two agree except in
// the cases listed below.
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unicode/ucnv.h>

#include "file/format/code_page_932.h"
#include "file/hex_bytes.h"

namespace kwe {
namespace {

// The converter is a C handle, so the unique_ptr in Icu needs this to give it back through
// ucnv_close instead of delete.
struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};

// One converter answers for both directions. read and write are const although they change its
// state, so an Icu must not be shared between threads.
class Icu
{
public:
    Icu()
    {
        UErrorCode status = U_ZERO_ERROR;
        converter_.reset(ucnv_open("windows-31j", &status));
        // ICU's default callbacks put a substitute in place of what they cannot convert and report
        // success. The STOP callbacks turn that into an error status, which read and write give
        // back as nothing.
        ucnv_setToUCallBack(converter_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(converter_.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        // ICU functions do nothing once status holds a failure, so one check covers the three
        // calls.
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    }

    // What ICU reads from `bytes`; nothing when it reports an error.
    std::optional<std::u16string> read(const std::string &bytes) const
    {
        UChar text[8];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter_.get());
        const int32_t length =
            ucnv_toUChars(converter_.get(), text, 8, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        // Warnings are not failures: text that fills the buffer exactly lacks only its terminator,
        // and length is used instead of it. Longer text gives an overflow error and so nothing.
        if (U_FAILURE(status))
            return std::nullopt;
        return std::u16string(reinterpret_cast<const char16_t *>(text), static_cast<size_t>(length));
    }

    // The bytes ICU writes for `character`; nothing when it reports an error.
    std::optional<std::string> write(char16_t character) const
    {
        char bytes[8];
        const UChar text = character;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter_.get());
        const int32_t length = ucnv_fromUChars(converter_.get(), bytes, sizeof bytes, &text, 1, &status);
        if (U_FAILURE(status))
            return std::nullopt;
        return std::string(bytes, static_cast<size_t>(length));
    }

private:
    std::unique_ptr<UConverter, ConverterCloser> converter_;
};

bool isLead(int byte)
{
    // 31 + 29 = 60 lead bytes. A0 to DF between the two ranges are single bytes. The argument is 0
    // to 255; a negative char would match neither range.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrail(int byte)
{
    // 188 values. 7F is left out, so 81 7F is a lone lead byte followed by DEL.
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Single bytes that read otherwise than ICU reads them, and that characters
// write back as.
struct SingleByteCase {
    unsigned char byte;
    char16_t character;
    const char *why;
};

// EverySingleByteReadsAsIcuReadsIt demands that ICU still differs on each entry, so an entry has
// to go once ICU agrees.
const SingleByteCase kSingleBytes[] = {
    {0x1A, u'\u001A', "ASCII; ICU's table exchanges 1A, 1C and 7F"},
    {0x1C, u'\u001C', "ASCII"},
    {0x7F, u'\u007F', "ASCII"},
    {0x80, u'\u0080', "ICU reads none"},
    {0xA0, u'\uF8F0', "ICU reads none"},
    {0xFD, u'\uF8F1', "ICU reads none"},
    {0xFE, u'\uF8F2', "ICU reads none"},
    {0xFF, u'\uF8F3', "ICU reads none"},
};

const SingleByteCase *singleByteCase(int byte)
{
    for (const SingleByteCase &c : kSingleBytes)
        if (c.byte == byte)
            return &c;
    return nullptr;
}

// Pairs that name a character ICU writes with other bytes: they read as
// U+FFFD, so that no title changes its bytes when it is saved.
struct PairRange {
    // Both ends belong to the range. ED40 to EEFC also spans numbers such as EDFF whose second
    // byte is no trail byte; the test sorts those out with isTrail first.
    uint16_t first, last;
    const char *what;
};

const PairRange kRewrittenPairs[] = {
    {0x8790, 0x8792, "NEC row 13 duplicates of JIS X 0208 symbols"},
    {0x8795, 0x8797, "NEC row 13 duplicates of JIS X 0208 symbols"},
    {0x879A, 0x879C, "NEC row 13 duplicates of JIS X 0208 symbols"},
    {0xED40, 0xEEFC, "the NEC-selected IBM extensions (IBM's own codes write them)"},
    {0xFA4A, 0xFA54, "IBM duplicates of NEC row 13 and of JIS X 0208"},
    {0xFA58, 0xFA5B, "IBM duplicates of NEC row 13 and of JIS X 0208"},
};

const PairRange *rewrittenPair(int pair)
{
    for (const PairRange &r : kRewrittenPairs)
        if (pair >= r.first && pair <= r.last)
            return &r;
    return nullptr;
}

// What the code page must read from one byte that leads no pair.
std::u16string expectedSingle(const Icu &icu, int byte)
{
    // The table comes before ICU because ICU has another answer for exactly these bytes: 1A must
    // read as U+001A here.
    if (const SingleByteCase *c = singleByteCase(byte))
        return std::u16string(1, c->character);
    const std::optional<std::u16string> read = icu.read(std::string(1, static_cast<char>(byte)));
    return read && read->size() == 1 ? *read : u"\uFFFD";
}

TEST(CodePage932AgainstIcu, EverySingleByteReadsAsIcuReadsIt)
{
    const Icu icu;
    const CodePage932 &cp = *CodePage932::get();
    // An optional without a value differs from any string, so the entries that ICU does not read
    // pass this check too.
    for (const SingleByteCase &c : kSingleBytes)
        EXPECT_NE(icu.read(std::string(1, static_cast<char>(c.byte))), std::u16string(1, c.character))
            << "ICU now agrees on " << hex(std::string(1, static_cast<char>(c.byte)));
    for (int byte = 0; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        // A lead byte alone has no character.
        const std::u16string expected = isLead(byte) ? u"\uFFFD" : expectedSingle(icu, byte);
        EXPECT_EQ(cp.decode(bytes), expected) << hex(bytes);
    }
}

TEST(CodePage932AgainstIcu, EveryPairReadsAsIcuReadsIt)
{
    const Icu icu;
    const CodePage932 &cp = *CodePage932::get();
    int rewritten = 0;
    for (int lead = 0; lead < 256; ++lead) {
        if (!isLead(lead))
            continue;
        for (int second = 0; second < 256; ++second) {
            // Braces make a string of these two chars; parentheses would take the first as a
            // repeat count.
            const std::string bytes{static_cast<char>(lead), static_cast<char>(second)};
            const std::u16string read = cp.decode(bytes);
            if (!isTrail(second)) {
                // The lead byte stands alone; the second byte keeps its own
                // meaning.
                EXPECT_EQ(read, u"\uFFFD" + expectedSingle(icu, second)) << hex(bytes);
                continue;
            }
            const std::optional<std::u16string> icuRead = icu.read(bytes);
            // The pair is compared as one number: lead 87 and second byte 90 give 8790, which lies
            // in the first range.
            if (const PairRange *range = rewrittenPair(lead << 8 | second)) {
                if (icuRead) {
                    ASSERT_EQ(icuRead->size(), 1u) << hex(bytes);
                    const std::optional<std::string> icuWrite = icu.write((*icuRead)[0]);
                    // Shows why the pair is in the table: ICU's own answer, written again, gives
                    // other bytes than it was read from.
                    EXPECT_TRUE(icuWrite && *icuWrite != bytes) << hex(bytes) << ": " << range->what;
                    ++rewritten;
                }
                EXPECT_EQ(read, u"\uFFFD") << hex(bytes) << ": " << range->what;
                continue;
            }
            const std::u16string expected = icuRead && icuRead->size() == 1 ? *icuRead : u"\uFFFD";
            EXPECT_EQ(read, expected) << hex(bytes);
        }
    }
    // The ranges hold 3 + 3 + 3 + 376 + 11 + 4 = 400 pairs with a valid trail byte. ICU reads all
    // but two of them; those two must read as U+FFFD as well but are not counted.
    EXPECT_EQ(rewritten, 398);
}

// Characters that write otherwise than ICU writes them.
struct CharacterCase {
    char16_t character;
    std::optional<std::string> bytes; // nothing: refused
    const char *why;
};

const CharacterCase kCharacters[] = {
    {u'\u001A', "\x1A", "ASCII; ICU writes 7F"},
    {u'\u001C', "\x1C", "ASCII; ICU writes 1A"},
    {u'\u007F', "\x7F", "ASCII; ICU writes 1C"},
    {u'\u0080', "\x80", "ICU writes none"},
    {u'\uF8F0', "\xA0", "ICU writes none"},
    {u'\uF8F1', "\xFD", "ICU writes none"},
    {u'\uF8F2', "\xFE", "ICU writes none"},
    {u'\uF8F3', "\xFF", "ICU writes none"},
    {u'\u00AD', std::nullopt, "ICU leaves the soft hyphen out"},
    {u'\u200B', std::nullopt, "ICU leaves the zero-width space out"},
    {u'\uFEFF', std::nullopt, "ICU leaves the byte-order mark out"},
    {u'\uF86F', std::nullopt, "ICU writes 8782, which reads as U+2116"},
};

TEST(CodePage932AgainstIcu, EveryCharacterWritesAsIcuWritesIt)
{
    const Icu icu;
    const CodePage932 &cp = *CodePage932::get();
    // An int, because a char16_t would wrap from FFFF to 0 and the loop would not end.
    for (int c = 0; c < 0x10000; ++c) {
        const auto character = static_cast<char16_t>(c);
        std::optional<std::string> expected;
        const CharacterCase *listed = nullptr;
        for (const CharacterCase &k : kCharacters)
            if (k.character == character)
                listed = &k;
        if (listed) {
            // For the soft hyphen ICU succeeds with an empty string, which still differs from the
            // refusal listed here.
            EXPECT_NE(icu.write(character), listed->bytes) << "ICU now agrees on U+" << std::hex << c;
            expected = listed->bytes;
        } else {
            // ICU's bytes, when ICU reads them back as the same character.
            const std::optional<std::string> icuWrite = icu.write(character);
            // An empty result is a character ICU dropped, and bytes that read back as another
            // character would change the text on the next load. Both count as refusals, so
            // expected stays without a value.
            if (icuWrite && !icuWrite->empty() && icu.read(*icuWrite) == std::u16string(1, character))
                expected = icuWrite;
        }
        std::string written;
        const bool ok = cp.append(std::u16string(1, character), written);
        EXPECT_EQ(ok, expected.has_value()) << "U+" << std::hex << c;
        // When only one side has bytes, the check above has already failed and there is nothing to
        // compare.
        if (ok && expected) {
            EXPECT_EQ(hex(written), hex(*expected)) << "U+" << std::hex << c;
        }
    }
}

} // namespace
} // namespace kwe
