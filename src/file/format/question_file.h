#pragma once

// The question file: a whole puzzle set as line-oriented text in code page 932
// (code_page_932.h). This layer turns bytes into a
// question bank and back; opening, replacing and backing up files is the file
// commands' business.

#include <string>
#include <string_view>

#include "model/question.h"

namespace kwe {

// Why a file was refused: the 1-based line where reading stopped (0 when the
// failure belongs to no line) and a short reason in Japanese.
struct QuestionFileError {
    int line = 0;
    std::u16string reason;
};

enum class ReadStatus {
    Ok,          // the whole file was read; the bank is complete
    WrongFormat, // the header is not that of a question file
    Failed,      // the file is broken; see the error
};

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    // The header is a question file's but does not name version 1.00. Set as
    // soon as the header is read, so it may accompany a later failure.
    bool versionDiffers = false;
    // A bank of its own, so that a broken file never touches the editor's set.
    // Complete only when status is Ok; left empty otherwise.
    QuestionBank bank{};
    QuestionFileError error; // when Failed
};

// Reads a whole question file. Never throws for any input but when memory runs
// out; bytes that code page 932 would not write back as they are read as
// U+FFFD, which no title can be saved with.
ReadResult decodeQuestionFile(std::string_view bytes);

struct EncodeResult {
    bool ok = false;
    std::string bytes;
    // 1-based question whose title the file cannot carry (a character outside
    // code page 932, or a line break), the only reason a write fails.
    int badTitleQuestion = 0;
};

// Writes the whole bank as file bytes. Nothing is written to disk.
EncodeResult encodeQuestionFile(const QuestionBank &bank);

// Whether the file can carry a title unchanged: no line break, and every
// character has a code in code page 932.
bool titleFitsFile(std::u16string_view title);

// The texts the file commands show.
std::u16string wrongFormatMessage();
std::u16string readFailureMessage(const QuestionFileError &e);
std::u16string versionMessage();
std::u16string badTitleMessage(int question);

} // namespace kwe
