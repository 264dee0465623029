// Fuzz target for the question file reader, the only door for outside data.
// Any bytes must read without a fault; a refused file must leave no bank
// behind; and a set that reads must write, and read and write again, to the
// same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "file/format/question_file.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kwe;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const ReadResult read = decodeQuestionFile(bytes);
    if (read.status != ReadStatus::Ok) {
        require(read.bank == QuestionBank{});
        require(read.status == ReadStatus::WrongFormat || !read.error.reason.empty());
        return 0;
    }

    const EncodeResult written = encodeQuestionFile(read.bank);
    if (!written.ok) {
        // Only a title can stop the writer: one read from a lone CR, or from
        // bytes that decoded to a character without a way back.
        require(written.badTitleQuestion >= 1 && written.badTitleQuestion <= kQuestionCount);
        return 0;
    }
    const ReadResult again = decodeQuestionFile(written.bytes);
    require(again.status == ReadStatus::Ok && !again.versionDiffers);
    const EncodeResult rewritten = encodeQuestionFile(again.bank);
    require(rewritten.ok && rewritten.bytes == written.bytes);
    return 0;
}
