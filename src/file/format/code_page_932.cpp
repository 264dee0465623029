#include "file/format/code_page_932.h"

#include <iterator>
#include <unicode/ucnv.h>

namespace kwe {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool isLead(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrail(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// The character that ICU reads from `code`, or U+FFFD when it reads none or
// writes that character with other bytes.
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

} // namespace

const CodePage932 *CodePage932::get()
{
    static const std::unique_ptr<CodePage932> codePage = build();
    return codePage.get();
}

std::unique_ptr<CodePage932> CodePage932::build()
{
    UErrorCode status = U_ZERO_ERROR;
    // The Microsoft mapping: it turns 0x8160 into U+FF5E and 0x8166 into
    // U+2019, as the catalogues' names need.
    const Converter converter(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return nullptr;

    std::unique_ptr<CodePage932> codePage(new CodePage932);
    for (int byte = 0; byte < 0x80; ++byte)
        codePage->singles_[byte] = static_cast<char16_t>(byte);
    codePage->singles_[0x80] = u'\u0080';
    for (int byte = 0xA1; byte <= 0xDF; ++byte) {
        const char code = static_cast<char>(byte);
        codePage->singles_[byte] = roundTripCharacter(converter.get(), std::string_view(&code, 1));
    }
    codePage->singles_[0xA0] = u'\uF8F0';
    codePage->singles_[0xFD] = u'\uF8F1';
    codePage->singles_[0xFE] = u'\uF8F2';
    codePage->singles_[0xFF] = u'\uF8F3';
    // Lead bytes have no character of their own.
    for (int byte = 0; byte < 256; ++byte) {
        if (isLead(static_cast<unsigned char>(byte)))
            codePage->singles_[byte] = kReplacement;
    }

    codePage->pairs_.assign(256 * 256, kReplacement);
    codePage->codes_.assign(0x10000, kNoCode);
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = codePage->singles_[byte];
        if (character != kReplacement)
            codePage->codes_[character] = static_cast<uint16_t>(byte);
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!isLead(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            if (!isTrail(static_cast<unsigned char>(trail)))
                continue;
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char16_t character = roundTripCharacter(converter.get(), std::string_view(code, 2));
            const uint16_t pair = static_cast<uint16_t>(lead << 8 | trail);
            // A character that a single byte already writes would not come
            // back as this pair.
            if (character == kReplacement || codePage->codes_[character] != kNoCode)
                continue;
            codePage->pairs_[pair] = character;
            codePage->codes_[character] = pair;
        }
    }
    return codePage;
}

std::u16string CodePage932::decode(std::string_view bytes) const
{
    // This runs over whole files: plain pointers, and the text is filled from
    // a small buffer rather than cleared first.
    std::u16string text;
    text.reserve(bytes.size());
    char16_t chunk[1024];
    size_t used = 0;
    const char16_t *const singles = singles_.data();
    const char16_t *const pairs = pairs_.data();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p != end) {
        const unsigned char byte = *p++;
        if (!isLead(byte))
            chunk[used++] = singles[byte];
        else if (p != end && isTrail(*p))
            chunk[used++] = pairs[byte << 8 | *p++];
        else
            chunk[used++] = kReplacement; // the next byte starts a character of its own
        if (used == std::size(chunk)) {
            text.append(chunk, used);
            used = 0;
        }
    }
    text.append(chunk, used);
    return text;
}

bool CodePage932::append(std::u16string_view text, std::string &out) const
{
    const size_t start = out.size();
    out.resize(start + 2 * text.size());
    size_t used = start;
    for (const char16_t character : text) {
        const uint16_t code = codes_[character];
        if (code == kNoCode) {
            out.resize(start);
            return false;
        }
        if (code > 0xFF)
            out[used++] = static_cast<char>(code >> 8);
        out[used++] = static_cast<char>(code & 0xFF);
    }
    out.resize(used);
    return true;
}

} // namespace kwe
