#pragma once

// A set and its file's path for the recovery tests, the same in the test
// program and in the editor it stands in for as a child process.
#include <QByteArray>
#include <QString>

#include "file/format/question_file.h"
#include "platform/file_names.h"

namespace kwe::test {

inline QuestionBank sampleBank()
{
    QuestionBank bank;
    bank.fill(emptyQuestion());
    bank[0].Title = u"復元の試験";
    bank[3].TurnLimit = 120;
    bank[3].Terrain(5, 7) = 0;
    bank[9].Title = u"ＫＷＥ";
    return bank;
}

inline QByteArray setBytesOf(const QuestionBank &bank)
{
    const EncodeResult encoded = encodeQuestionFile(bank);
    return QByteArray(encoded.bytes.data(), qsizetype(encoded.bytes.size()));
}

inline QByteArray sampleSetBytes()
{
    return setBytesOf(sampleBank());
}

// A set under a Shift_JIS name ("問題"), which is not UTF-8.
inline QString sampleSetPath()
{
    return decodeFileName("/home/user/\x96\xE2\x91\xE8.kw");
}

// The arguments that make the test program an editor with a recovery copy in
// the folder, or one holding a lock file of the folder's kind; either prints
// a line when ready and then waits to be killed.
inline constexpr char kLeaveCopyArgument[] = "--leave-recovery-copy";
inline constexpr char kHoldLockArgument[] = "--hold-recovery-lock";

} // namespace kwe::test
