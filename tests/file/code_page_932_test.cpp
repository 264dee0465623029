#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "file/format/code_page_932.h"
#include "file/hex_bytes.h"

namespace kwe {
namespace {

const CodePage932 &codePage()
{
    const CodePage932 *codePage = CodePage932::get();
    EXPECT_NE(codePage, nullptr);
    return *codePage;
}

TEST(CodePage932, EveryOneAndTwoByteSequenceWritesBackOrIsRefused)
{
    const CodePage932 &cp = codePage();
    int refused = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            std::string bytes(1, static_cast<char>(first));
            if (second >= 0)
                bytes += static_cast<char>(second);
            const std::u16string text = cp.decode(bytes);
            std::string written;
            if (!cp.append(text, written)) {
                ++refused;
                EXPECT_NE(text.find(u'\uFFFD'), std::u16string::npos) << hex(bytes);
                EXPECT_TRUE(written.empty());
                continue;
            }
            ASSERT_EQ(written, bytes) << hex(bytes);
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(CodePage932, EveryCharacterWrittenReadsBackAsItself)
{
    const CodePage932 &cp = codePage();
    int written = 0;
    for (int c = 0; c < 0x10000; ++c) {
        const std::u16string text(1, static_cast<char16_t>(c));
        std::string bytes;
        if (!cp.append(text, bytes))
            continue;
        ++written;
        ASSERT_EQ(cp.decode(bytes), text) << "U+" << std::hex << c << ": " << hex(bytes);
    }
    // ASCII, the half-width katakana, the five single bytes, and the pairs
    // of JIS X 0208, NEC row 13, the IBM extensions and the user-defined area.
    EXPECT_EQ(written, 128 + 63 + 5 + 9206);
}

TEST(CodePage932, ReadsLongTextsWithCharactersAnywhere)
{
    // Runs of ASCII of every length up to 40 between pairs, a lone lead byte
    // and a single byte above ASCII, over several thousand characters.
    const CodePage932 &cp = codePage();
    std::string bytes;
    std::u16string expected;
    for (int run = 0; run < 200; ++run) {
        const int length = run % 41;
        bytes += std::string(static_cast<size_t>(length), static_cast<char>('A' + run % 26));
        expected += std::u16string(static_cast<size_t>(length), static_cast<char16_t>(u'A' + run % 26));
        switch (run % 3) {
        case 0:
            bytes += "\x82\xA0"; // あ
            expected += u'あ';
            break;
        case 1:
            bytes += "\x81 "; // a lead byte alone
            expected += u"\uFFFD ";
            break;
        default:
            bytes += "\xB1"; // ｱ
            expected += u'ｱ';
        }
    }
    ASSERT_GT(expected.size(), 4000u);
    EXPECT_EQ(cp.decode(bytes), expected);
}

TEST(CodePage932, RefusesWhatHasNoCode)
{
    const CodePage932 &cp = codePage();
    std::string out = "kept";
    EXPECT_FALSE(cp.append(u"題\uFFFD", out));
    EXPECT_FALSE(cp.append(u"\u00A5", out)); // the yen sign has no exact code
    EXPECT_FALSE(cp.append(std::u16string(1, char16_t{0xD800}), out));
    EXPECT_EQ(out, "kept");
}

} // namespace
} // namespace kwe
