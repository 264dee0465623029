// The recovery file: what it holds besides the set comes back exactly, and
// anything but a whole file is refused with its reason.
#include <cstring>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "file/recovery_copy.h"
#include "recovery_sample.h"

namespace kwe::test {
namespace {

// Checks the recovery file's format from both ends: encodeRecoveryCopy makes the bytes, and the
// tests read them back whole, cut or altered. The first test decodes in memory with
// decodeRecoveryCopy; those that need the set as well go through readBack, which puts the bytes on
// disk and calls readRecoveredSet, so the copy's checks come before the set reader's. The fixed
// time and the sample set give known header text, which the literal header and the text
// replacements rely on.
const QDateTime kTime = QDateTime::fromString(QStringLiteral("2024-05-06T07:08:09.123Z"), Qt::ISODateWithMs);

TEST(RecoveryCopyTest, PathTimeAndSetComeBackExactly)
{
    struct Case {
        const char *name;
        QString path;
    };
    const Case cases[] = {
        {"untitled", QString()},
        {"ASCII", QStringLiteral("/home/user/set.kw")},
        {"UTF-8", QStringLiteral("/home/user/問題/set.kw")},
        {"Shift_JIS bytes", sampleSetPath()},
        // Line ends and spaces in a name must not split the header's lines.
        {"line break", QStringLiteral("/tmp/a\nset-size 0\n\nb.kw")},
        {"spaces", QStringLiteral("/tmp/ a b .kw")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RecoveryCopy copy{sampleSetBytes(), c.path, kTime};
        const RecoveryCopyRead read = decodeRecoveryCopy(encodeRecoveryCopy(copy));
        ASSERT_TRUE(read.ok) << read.failure.toStdString();
        EXPECT_EQ(read.copy.setBytes, copy.setBytes);
        // Compared as file name bytes, since those are what must match on disk: the Shift_JIS name
        // is not valid UTF-8.
        EXPECT_EQ(encodeFileName(read.copy.setPath), encodeFileName(c.path));
        EXPECT_EQ(read.copy.takenAt, kTime);
        // QDateTime equality compares instants, so a time read back in another zone would pass the
        // line above.
        EXPECT_EQ(read.copy.takenAt.timeSpec(), Qt::UTC);
    }
    // The header says what it holds in words a person can read.
    const QByteArray bytes = encodeRecoveryCopy({sampleSetBytes(), sampleSetPath(), kTime});
    EXPECT_TRUE(bytes.startsWith("KWE recovery copy 1\nset-path L2hvbWUvdXNlci+W4pHoLmt3\n"
                                 "taken-at 2024-05-06T07:08:09.123Z\n"))
        << bytes.left(120).toStdString();
}

// Writes `bytes` as a recovery file and reads it with the set.
RecoveredSet readBack(const QByteArray &bytes)
{
    // The folder goes when this call returns, so the result must hold all it needs in memory.
    // EXPECT is used because ASSERT cannot leave a function that returns a value, and close()
    // comes first so that no byte is still buffered when the file is opened again by name.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("copy.recovery")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    return readRecoveredSet(file.fileName());
}

TEST(RecoveryCopyTest, TruncatedDamagedOrForeignFilesAreRefusedWithTheirReason)
{
    const QString truncated = QStringLiteral("復元用のファイルが途中で切れています。");
    const QString damaged = QStringLiteral("復元用のファイルが壊れています。");
    const QString foreign = QStringLiteral("復元用のファイルの形式が違います。");
    const QByteArray set = sampleSetBytes();
    const QByteArray whole = encodeRecoveryCopy({set, sampleSetPath(), kTime});
    // The set stands unencoded at the end of the file, so the rest of the size is the header. A
    // cut at exactly this length keeps the header whole and no byte of the set.
    const qsizetype header = whole.size() - set.size();
    // Changes the first match only, in a fresh copy of the whole file. A row that adds a character
    // after the key keeps the old value behind it: "set-size -" turns a size n into -n.
    const auto replaced = [&](const char *from, const char *to) {
        QByteArray bytes = whole;
        const qsizetype at = bytes.indexOf(from);
        EXPECT_GE(at, 0) << from;
        return bytes.replace(at, qsizetype(std::strlen(from)), to);
    };
    QByteArray flipped = whole;
    // A wall on a map row read as open space would still be a set.
    flipped[flipped.indexOf("222222", header)] = '0';

    struct Case {
        const char *name;
        QByteArray bytes;
        QString failure;
    };
    const Case cases[] = {
        {"empty", QByteArray(), truncated},
        {"cut in the first line", whole.left(7), truncated},
        {"cut in the header", whole.left(header / 2), truncated},
        {"cut before the set", whole.left(header), truncated},
        {"cut in the set", whole.left(whole.size() - 1), truncated},
        {"a byte more", whole + 'x', damaged},
        {"a byte of the set changed", flipped, damaged},
        {"another version", replaced("copy 1\n", "copy 2\n"), foreign},
        {"a set file", set, foreign},
        {"a path that is no base64", replaced("set-path L2hv", "set-path *2hv"), damaged},
        {"no time", replaced("taken-at 2024-05-06T07:08:09.123Z", "taken-at yesterday"), damaged},
        {"a size that is no number", replaced("set-size ", "set-size x"), damaged},
        {"a negative size", replaced("set-size ", "set-size -"), damaged},
        {"a short digest", replaced("set-sha256 ", "set-sha256 0"), damaged},
        {"no empty line", replaced("\n\n", "\nx\n"), damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RecoveredSet read = readBack(c.bytes);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.failure, c.failure) << read.failure.toStdString();
        // A refusal hands back nothing usable: neither the bytes that did arrive nor a partly
        // filled bank.
        EXPECT_TRUE(read.copy.setBytes.isEmpty());
        EXPECT_EQ(read.bank, QuestionBank{});
    }
}

TEST(RecoveryCopyTest, ASetTheReaderRefusesIsNotRestoredEvenWhenTheFileIsWhole)
{
    const QByteArray set = sampleSetBytes();
    struct Case {
        const char *name;
        QByteArray setBytes;
        const char *reason; // the reader's own message, after the copy's
    };
    const Case cases[] = {
        {"not a set", "hello\r\n", "ファイル形式が違います。"},
        {"half a set", set.left(set.size() / 2), "ファイルを読み込めませんでした。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The copy is encoded around these very bytes, so it is whole in itself and only the set
        // reader can refuse. The failure then has two parts, the copy's message and the reader's.
        const RecoveredSet read = readBack(encodeRecoveryCopy({c.setBytes, QString(), kTime}));
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(
            read.failure.startsWith(QStringLiteral("復元用のファイルが壊れています。\n") + QString::fromUtf8(c.reason)))
            << read.failure.toStdString();
        EXPECT_EQ(read.bank, QuestionBank{});
    }
}

TEST(RecoveryCopyTest, AWholeCopyGivesTheSetAsItsFileHeldIt)
{
    const RecoveredSet read = readBack(encodeRecoveryCopy({sampleSetBytes(), sampleSetPath(), kTime}));
    ASSERT_TRUE(read.ok) << read.failure.toStdString();
    EXPECT_EQ(setBytesOf(read.bank), sampleSetBytes());
    EXPECT_EQ(read.bank[0].Title, u"復元の試験");
    EXPECT_EQ(read.bank[3].Terrain(5, 7), 0);
}

TEST(RecoveryCopyTest, OnlyARegularFileIsRead)
{
    EXPECT_EQ(readRecoveredSet(QStringLiteral("/nonexistent/copy.recovery")).failure,
              QStringLiteral("ファイルまたはフォルダーが見つかりません。"));
    // This device never ends, so a reader that waited for its end would not return.
    EXPECT_FALSE(readRecoveredSet(QStringLiteral("/dev/zero")).ok);
}

} // namespace
} // namespace kwe::test
