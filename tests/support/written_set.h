#pragma once

#include <string>

#include "document/document.h"
#include "file/format/question_file.h"

namespace kwe::test {

// The bytes Save would write for the set as it stands, from the document's
// stored copy, so that the set itself (its monster order, its bank) stays as
// it is.
inline std::string writtenBytes(const Document &document)
{
    return encodeQuestionFile(document.storedSet()).bytes;
}

} // namespace kwe::test
