// Fuzz target for the question file reader, the only door for outside data.
// Any bytes must read without a fault; a refused file must leave no bank
// behind; and a set that reads must write, and read and write again, to the
// same bytes.
//
// The same bytes also serve as the title lines of an otherwise fresh set,
// which the reader always accepts: its write must give back every title line
// byte for byte, or be refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "file/format/question_file.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The lines of a file, without their CR LF.
std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
    }
    return lines;
}

// 0-based line of question q's title in a set without rooms, monsters, items
// or traps: after the header, 33 lines a block, the title second.
size_t titleLineOf(int q)
{
    return 1 + 33 * static_cast<size_t>(q) + 1;
}

void checkWholeFile(std::string_view bytes)
{
    using namespace kwe;
    const ReadResult read = decodeQuestionFile(bytes);
    if (read.status != ReadStatus::Ok) {
        require(read.bank == QuestionBank{});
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
    const ReadResult again = decodeQuestionFile(written.bytes);
    require(again.status == ReadStatus::Ok && !again.versionDiffers);
    const EncodeResult rewritten = encodeQuestionFile(again.bank);
    require(rewritten.ok && rewritten.bytes == written.bytes);
}

// The lines of a set of ten empty questions.
const std::vector<std::string> &freshLines()
{
    static const std::vector<std::string> lines = [] {
        kwe::QuestionBank fresh;
        for (kwe::Question &q : fresh)
            q = kwe::emptyQuestion();
        const kwe::EncodeResult file = kwe::encodeQuestionFile(fresh);
        require(file.ok);
        return splitLines(file.bytes);
    }();
    return lines;
}

void checkTitleLines(std::string_view bytes)
{
    using namespace kwe;
    // Up to ten titles, one for each line feed that ends a piece.
    std::vector<std::string> lines = freshLines();
    std::vector<std::string> titles;
    while (titles.size() < kQuestionCount && !bytes.empty()) {
        const size_t end = bytes.find('\n');
        titles.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    for (size_t q = 0; q < titles.size(); ++q)
        lines[titleLineOf(static_cast<int>(q))] = titles[q];
    std::string file;
    for (const std::string &line : lines)
        file += line + "\r\n";

    const ReadResult read = decodeQuestionFile(file);
    require(read.status == ReadStatus::Ok);
    const EncodeResult written = encodeQuestionFile(read.bank);
    if (!written.ok) {
        require(written.badTitleQuestion >= 1 && written.badTitleQuestion <= static_cast<int>(titles.size()));
        return;
    }
    require(splitLines(written.bytes) == lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkWholeFile(bytes);
    checkTitleLines(bytes);
    return 0;
}
