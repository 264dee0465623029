#pragma once

#include <string>

#include "document/document.h"
#include "file/format/question_file.h"
#include "model/puzzle.h"

namespace kwe::test {

// The bytes Save would write for the set as it stands, taken from a copy so
// that the set itself (its monster order, its bank) stays as it is.
inline std::string writtenBytes(const Puzzle &puzzle)
{
    Puzzle copy = puzzle;
    copy.StoreQuestion(copy.ws.CurrentQuestion);
    return encodeQuestionFile(copy.bank).bytes;
}

inline std::string writtenBytes(const Document &document)
{
    return writtenBytes(document.puzzle());
}

} // namespace kwe::test
