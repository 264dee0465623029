#include "file/format/code_page_932.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "file/format/code_page_932_table.h"

namespace kwe {

using namespace code_page_932;

const CodePage932 *CodePage932::get()
{
    static constexpr CodePage932 codePage;
    return &codePage;
}

std::u16string CodePage932::decode(std::string_view bytes) const
{
    // This runs over whole files: plain pointers, and the text is filled from
    // a small buffer rather than cleared first. ASCII, which is most of a
    // file and reads as itself, is widened eight bytes at a time.
    constexpr size_t kChunk = 1024;
    constexpr size_t kWord = 8;
    constexpr uint64_t kHighBits = 0x8080808080808080;
    std::u16string text;
    text.reserve(bytes.size());
    char16_t chunk[kChunk];
    size_t used = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p != end) {
        if (used > kChunk - kWord) {
            text.append(chunk, used);
            used = 0;
        }
        uint64_t word;
        if (end - p >= static_cast<ptrdiff_t>(kWord) && (std::memcpy(&word, p, kWord), (word & kHighBits) == 0)) {
            for (size_t i = 0; i < kWord; ++i)
                chunk[used + i] = p[i];
            p += kWord;
            used += kWord;
            continue;
        }
        const unsigned char byte = *p++;
        if (!isLead(byte))
            chunk[used++] = kSingles[byte];
        else if (p != end && isTrail(*p))
            chunk[used++] = kPairs[pairIndex(byte, *p++)];
        else
            chunk[used++] = kReplacement; // the next byte starts a character of its own
    }
    text.append(chunk, used);
    return text;
}

char *CodePage932::encode(std::u16string_view text, char *out) const
{
    for (const char16_t character : text) {
        const uint16_t code = kCodes[character];
        if (code == kNoCode)
            return nullptr;
        if (code > 0xFF)
            *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
    }
    return out;
}

bool CodePage932::append(std::u16string_view text, std::string &out) const
{
    const size_t start = out.size();
    out.resize(start + maxEncodedSize(text));
    const char *const end = encode(text, out.data() + start);
    out.resize(end ? static_cast<size_t>(end - out.data()) : start);
    return end != nullptr;
}

} // namespace kwe
