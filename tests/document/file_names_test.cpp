// File names as bytes and as text: every name reads back to its own bytes.
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/file_names.h"

namespace kwe::test {
namespace {

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (char16_t unit : list)
        text += QChar(unit);
    return text;
}

TEST(FileNamesTest, NamesThatAreNotUtf8KeepEveryByte)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"ASCII", "set.kw", QStringLiteral("set.kw")},
        {"UTF-8", "\xE5\x95\x8F\xE9\xA1\x8C.kw", QStringLiteral("問題.kw")},
        {"beyond the first plane", "\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80")},
        // "問題" in Shift_JIS.
        {"Shift_JIS", "\x96\xE2\x91\xE8.kw", units({0xDC96, 0xDCE2, 0xDC91, 0xDCE8}) + QStringLiteral(".kw")},
        {"Shift_JIS after UTF-8", "\xE5\x95\x8F/\x96\xE2", QStringLiteral("問/") + units({0xDC96, 0xDCE2})},
        {"overlong slash", "\xC0\xAF", units({0xDCC0, 0xDCAF})},
        {"overlong in three bytes", "\xE0\x80\xAF", units({0xDCE0, 0xDC80, 0xDCAF})},
        // A surrogate written as UTF-8 must not read as the character that
        // stands for a byte.
        {"surrogate as UTF-8", "\xED\xB2\x96", units({0xDCED, 0xDCB2, 0xDC96})},
        {"beyond Unicode", "\xF4\x90\x80\x80", units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        {"cut at the end", "a\xE5\x95", QStringLiteral("a") + units({0xDCE5, 0xDC95})},
        {"lead byte before ASCII", "\xE5/x", units({0xDCE5}) + QStringLiteral("/x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeFileName(c.bytes), c.text);
        EXPECT_EQ(encodeFileName(c.text), c.bytes);
        // What Qt reads without a loss reads as Qt reads it.
        if (QFile::encodeName(QFile::decodeName(c.bytes)) == c.bytes) {
            EXPECT_EQ(decodeFileName(c.bytes), QFile::decodeName(c.bytes));
        }
    }
    // A text no name gave: a lone surrogate is written as the replacement
    // character.
    EXPECT_EQ(encodeFileName(units({u'a', 0xD800, u'b'})), QByteArray("a\xEF\xBF\xBD"
                                                                      "b"));
}

TEST(FileNamesTest, EveryByteStringReadsBackAsItself)
{
    // Every pair of bytes, and random strings with many bytes of UTF-8 leads
    // and trails.
    for (int first = 1; first < 256; ++first)
        for (int second = 1; second < 256; ++second) {
            const QByteArray bytes{char(first), char(second)};
            ASSERT_EQ(encodeFileName(decodeFileName(bytes)), bytes) << first << " " << second;
        }
    std::mt19937 random(7);
    const unsigned char pool[] = {'a', '/', 0x80, 0x8F, 0xBF, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xFF, 0x96};
    for (int n = 0; n < 20000; ++n) {
        QByteArray bytes;
        for (int i = 0; i < 12; ++i)
            bytes += char(pool[random() % sizeof pool]);
        ASSERT_EQ(encodeFileName(decodeFileName(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

TEST(FileNamesTest, ListsShowShiftJisNamesAsJapanese)
{
    struct Case {
        QByteArray bytes;
        QString shown;
    };
    const Case cases[] = {
        {"plain.kw", QStringLiteral("plain.kw")},
        {"\xE5\x95\x8F\xE9\xA1\x8C.kw", QStringLiteral("問題.kw")},
        {"\x96\xE2\x91\xE8.kw", QStringLiteral("問題.kw")},
        // "表" ends in the byte of a backslash.
        {"\x95\x5C.kw", QStringLiteral("表.kw")},
        // Neither UTF-8 nor Shift_JIS.
        {"\xFF\xFE.kw", QStringLiteral("\uFFFD\uFFFD.kw")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(displayedFileName(c.bytes), c.shown) << c.bytes.toHex().toStdString();
}

TEST(FileNamesTest, AbsoluteNamesKeepTheWorkingFolderBytes)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/\x96\xE2\x91\xE8";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QString before = QDir::currentPath();
    ASSERT_EQ(::chdir(folder.constData()), 0);
    struct Case {
        const char *path;
        QByteArray absolute;
    };
    const Case cases[] = {
        {"set.kw", folder + "/set.kw"},
        {"./a/../set.kw", folder + "/set.kw"},
        {"/tmp/./x//y.kw", "/tmp/x/y.kw"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(encodeFileName(absoluteFileName(QString::fromUtf8(c.path))), c.absolute) << c.path;
    QDir::setCurrent(before);
}

} // namespace
} // namespace kwe::test
