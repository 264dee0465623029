// Fuzz target for the question file reader, the only door for outside data.
// Any bytes must read without a fault; a refused file must leave no bank
// behind; and a set that reads must write, and read and write again, to the
// same bytes.
//
// The same bytes also serve as the title lines of an otherwise fresh set,
// which the reader always accepts: its write must give back every title line
// byte for byte, or be refused.
//
// One input costs what reading and writing it cost: everything that does not
// depend on the input (the empty bank, the fresh set's file around its
// titles) is made once per process.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "file/format/question_file.h"

namespace {

using namespace kwe;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

const QuestionBank &emptyBank()
{
    static const QuestionBank bank{};
    return bank;
}

void checkWholeFile(std::string_view bytes)
{
    const ReadResult read = decodeQuestionFile(bytes);
    if (read.status != ReadStatus::Ok) {
        require(read.bank == emptyBank());
        require(read.status == ReadStatus::WrongFormat || !read.error.reason.empty());
        return;
    }

    const EncodeResult written = encodeQuestionFile(read.bank);
    if (!written.ok) {
        // Only a title can stop the writer: one read with a line break, or
        // from bytes that would not be written back as they were.
        require(written.badTitleQuestion >= 1 && written.badTitleQuestion <= kQuestionCount);
        return;
    }
    // Reading is a function of the bytes alone: a file that was written as it
    // came would only read and write once more to what was just compared.
    if (written.bytes == bytes)
        return;
    const ReadResult again = decodeQuestionFile(written.bytes);
    require(again.status == ReadStatus::Ok && !again.versionDiffers);
    const EncodeResult rewritten = encodeQuestionFile(again.bank);
    require(rewritten.ok && rewritten.bytes == written.bytes);
}

// The file of a set of ten empty questions, cut at its title lines: around[q]
// is everything before question q's title line and after the one before it,
// line ends included; around[10] is what follows the last title line.
class FreshSet
{
public:
    static const FreshSet &get()
    {
        static const FreshSet fresh;
        return fresh;
    }

    // The fresh set's file with `titles` (no line feed in any) as the title
    // lines of its first questions.
    std::string with(const std::array<std::string_view, kQuestionCount> &titles, size_t count) const
    {
        size_t length = size_;
        for (size_t q = 0; q < count; ++q)
            length += titles[q].size();
        std::string file;
        file.reserve(length);
        for (size_t q = 0; q < kQuestionCount; ++q) {
            file += around_[q];
            if (q < count)
                file += titles[q];
            file += "\r\n";
        }
        file += around_[kQuestionCount];
        return file;
    }

private:
    FreshSet()
    {
        QuestionBank bank;
        for (Question &q : bank)
            q = emptyQuestion();
        const EncodeResult file = encodeQuestionFile(bank);
        require(file.ok);
        size_ = file.bytes.size();

        // Line 1 is the header; each block has 33 lines, its title second.
        // The fresh titles are empty: each title line is its line end alone.
        std::string_view rest = file.bytes;
        size_t q = 0;
        for (size_t line = 0; !rest.empty(); ++line) {
            const size_t end = rest.find("\r\n");
            require(end != std::string_view::npos);
            const size_t length = end + 2;
            if (q < kQuestionCount && line == 1 + 33 * q + 1) {
                require(length == 2);
                ++q;
            } else {
                around_[q] += rest.substr(0, length);
            }
            rest.remove_prefix(length);
        }
        require(q == kQuestionCount);
        require(with({}, 0) == file.bytes);
    }

    std::array<std::string, kQuestionCount + 1> around_;
    size_t size_ = 0;
};

void checkTitleLines(std::string_view bytes)
{
    // Up to ten titles, one for each line feed that ends a piece.
    std::array<std::string_view, kQuestionCount> titles;
    size_t count = 0;
    while (count < kQuestionCount && !bytes.empty()) {
        const size_t end = bytes.find('\n');
        titles[count++] = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    const std::string file = FreshSet::get().with(titles, count);

    const ReadResult read = decodeQuestionFile(file);
    require(read.status == ReadStatus::Ok);
    const EncodeResult written = encodeQuestionFile(read.bank);
    if (!written.ok) {
        require(written.badTitleQuestion >= 1 && written.badTitleQuestion <= static_cast<int>(count));
        return;
    }
    // No title holds a line feed, and one that holds a carriage return cannot
    // be written: the same bytes are the same lines.
    require(written.bytes == file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkWholeFile(bytes);
    checkTitleLines(bytes);
    return 0;
}
