// Writes the tables of code_page_932_table.h as a C++ source file, from ICU's
// "windows-31j" and the rules of code_page_932.h. Run by the build:
//   make_code_page_932_table OUTPUT.cpp
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <unicode/uclean.h>
#include <unicode/ucnv.h>
#include <vector>

#include "file/format/code_page_932_table.h"

namespace {

using namespace kwe::code_page_932;

struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// The character that ICU reads from `code`, or kReplacement when it reads
// none or writes that character with other bytes.
char16_t roundTripCharacter(UConverter *converter, std::string_view code)
{
    UChar character[2];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter, character, 2, code.data(), static_cast<int32_t>(code.size()), &status);
    if (U_FAILURE(status) || length != 1)
        return kReplacement;
    char back[4];
    status = U_ZERO_ERROR;
    const int32_t backLength = ucnv_fromUChars(converter, back, sizeof back, character, 1, &status);
    if (U_FAILURE(status) || std::string_view(back, static_cast<size_t>(backLength)) != code)
        return kReplacement;
    return character[0];
}

struct Tables {
    std::array<char16_t, 256> singles{};
    std::vector<char16_t> pairs = std::vector<char16_t>(kLeadCount * kTrailCount, kReplacement);
    std::vector<uint16_t> codes = std::vector<uint16_t>(0x10000, kNoCode);
};

Tables buildTables(UConverter *converter)
{
    Tables t;
    for (int byte = 0; byte < 0x80; ++byte)
        t.singles[byte] = static_cast<char16_t>(byte);
    t.singles[0x80] = u'\u0080';
    for (int byte = 0xA1; byte <= 0xDF; ++byte) {
        const char code = static_cast<char>(byte);
        t.singles[byte] = roundTripCharacter(converter, std::string_view(&code, 1));
    }
    t.singles[0xA0] = u'\uF8F0';
    t.singles[0xFD] = u'\uF8F1';
    t.singles[0xFE] = u'\uF8F2';
    t.singles[0xFF] = u'\uF8F3';
    // Lead bytes have no character of their own.
    for (int byte = 0; byte < 256; ++byte) {
        if (isLead(static_cast<unsigned char>(byte)))
            t.singles[byte] = kReplacement;
    }

    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = t.singles[byte];
        if (character != kReplacement)
            t.codes[character] = static_cast<uint16_t>(byte);
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!isLead(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            if (!isTrail(static_cast<unsigned char>(trail)))
                continue;
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char16_t character = roundTripCharacter(converter, std::string_view(code, 2));
            // A character that a single byte already writes would not come
            // back as this pair.
            if (character == kReplacement || t.codes[character] != kNoCode)
                continue;
            t.pairs[pairIndex(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))] = character;
            t.codes[character] = static_cast<uint16_t>(lead << 8 | trail);
        }
    }
    return t;
}

template <typename Value> void writeArray(std::FILE *out, const char *declaration, const Value *values, size_t count)
{
    std::fprintf(out, "%s = {\n", declaration);
    for (size_t i = 0; i < count; ++i)
        std::fprintf(out, "0x%04X,%s", static_cast<unsigned>(values[i]), i % 16 == 15 ? "\n" : "");
    std::fprintf(out, "};\n\n");
}

// The tables, or nothing when ICU has no such converter.
std::optional<Tables> tablesFromIcu()
{
    UErrorCode status = U_ZERO_ERROR;
    // The Microsoft mapping: it turns 0x8160 into U+FF5E and 0x8166 into
    // U+2019, as the catalogues' names need.
    const Converter converter(ucnv_open("windows-31j", &status));
    if (U_SUCCESS(status)) {
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ICU has no windows-31j converter: %s\n", u_errorName(status));
        return std::nullopt;
    }
    return buildTables(converter.get());
}

bool writeSource(const char *path, const Tables &tables)
{
    std::FILE *out = std::fopen(path, "w");
    if (!out) {
        std::perror(path);
        return false;
    }
    std::fprintf(out,
                 "// Made by make_code_page_932_table from ICU %s; do not edit.\n"
                 "#include \"file/format/code_page_932_table.h\"\n\n"
                 "namespace kwe::code_page_932 {\n\n",
                 U_ICU_VERSION);
    writeArray(out, "const char16_t kSingles[256]", tables.singles.data(), tables.singles.size());
    writeArray(out, "const char16_t kPairs[kLeadCount * kTrailCount]", tables.pairs.data(), tables.pairs.size());
    writeArray(out, "const uint16_t kCodes[0x10000]", tables.codes.data(), tables.codes.size());
    std::fprintf(out, "} // namespace kwe::code_page_932\n");
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write\n", path);
        std::remove(path); // so that the next build makes it again
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 64;
    }
    const std::optional<Tables> tables = tablesFromIcu();
    u_cleanup();
    return tables && writeSource(argv[1], *tables) ? 0 : 1;
}
