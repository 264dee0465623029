// The recent sets of the file menu: order, limit, duplicates, removal, the
// menu texts, and names kept as their bytes in the settings.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "file/recent_files.h"
#include "platform/file_names.h"

namespace kwe::test {
namespace {

// Runs a recent-files list against an INI file in a fresh temporary folder, so each test starts
// from an empty list. Paths go in as text through add and remove and are read back through paths
// or menuEntries. The list reads its settings afresh: values written to the settings directly, or
// by a second list on the same file, show up in the next call to paths.
class RecentFilesTest : public ::testing::Test
{
protected:
    QStringList numbered(std::initializer_list<int> numbers)
    {
        QStringList list;
        for (int n : numbers)
            list.append(QStringLiteral("/sets/%1.kw").arg(n));
        return list;
    }

    // The order of these four members matters: each is initialized from the one before it, and
    // destruction runs backwards, so the list and its settings are gone before the folder is
    // deleted.
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("kwe.conf"));
    QSettings settings{settingsFile, QSettings::IniFormat};
    RecentFiles recent{settings};
};

TEST_F(RecentFilesTest, MostRecentFirstEachFileOnceAndAtMostEight)
{
    EXPECT_TRUE(recent.paths().isEmpty());
    for (int n = 1; n <= 10; ++n)
        recent.add(QStringLiteral("/sets/%1.kw").arg(n));
    // Ten files were added to a list of eight, so the two oldest, 1 and 2, have dropped off the
    // end.
    EXPECT_EQ(recent.paths(), numbered({10, 9, 8, 7, 6, 5, 4, 3}));

    // Opened again, under another spelling of the same path: moved first.
    recent.add(QStringLiteral("/sets/../sets/./5.kw"));
    // The path is cleaned before it is compared: "/sets/../sets/./5.kw" becomes "/sets/5.kw",
    // which moves from sixth place to first while the others keep their order.
    EXPECT_EQ(recent.paths(), numbered({5, 10, 9, 8, 7, 6, 4, 3}));
    recent.add(QStringLiteral("/sets/5.kw"));
    EXPECT_EQ(recent.paths(), numbered({5, 10, 9, 8, 7, 6, 4, 3}));
    recent.add(QString());
    // A null name adds no entry.
    EXPECT_EQ(recent.paths().size(), 8);
}

TEST_F(RecentFilesTest, AMissingFileLeavesTheList)
{
    for (int n = 1; n <= 3; ++n)
        recent.add(QStringLiteral("/sets/%1.kw").arg(n));
    recent.remove(QStringLiteral("/sets/2.kw"));
    EXPECT_EQ(recent.paths(), numbered({3, 1}));
    // Removing a path that is not listed leaves the list as it was.
    recent.remove(QStringLiteral("/sets/9.kw"));
    EXPECT_EQ(recent.paths(), numbered({3, 1}));
}

TEST_F(RecentFilesTest, NamesThatAreNotUtf8ComeBackAsTheirBytesAndEditorsShareTheList)
{
    const QByteArray shiftJis("/home/user/\x96\xE2\x91\xE8/\x83\x65\x83\x58\x83\x67.kw"); // 問題/テスト
    recent.add(decodeFileName(shiftJis));
    recent.add(QStringLiteral("/home/user/問題.kw"));
    {
        // A second editor with its own settings object on the same file.
        QSettings other(settingsFile, QSettings::IniFormat);
        RecentFiles theirs(other);
        // Asserted, not expected, because the next line indexes the second entry. The Shift_JIS
        // name was added first, so it comes last.
        ASSERT_EQ(theirs.paths().size(), 2);
        EXPECT_EQ(encodeFileName(theirs.paths()[1]), shiftJis);
        theirs.add(QStringLiteral("/home/user/theirs.kw"));
    }
    const QStringList paths = recent.paths();
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(paths[0], QStringLiteral("/home/user/theirs.kw"));
    EXPECT_EQ(paths[1], QStringLiteral("/home/user/問題.kw"));
    EXPECT_EQ(encodeFileName(paths[2]), shiftJis);
    recent.remove(decodeFileName(shiftJis));
    EXPECT_EQ(recent.paths().size(), 2);
}

TEST_F(RecentFilesTest, MenuTextsNumberTheFilesWithAccessKeysAndShowTheFolderAsTooltip)
{
    // Added from first to last, so the menu shows them in reverse: entry i comes from files[7 -
    // i].
    const char *files[] = {
        "/home/user/a.kw",
        "/home/user/R&D/b&c.kw",
        "/\x96\xE2\x91\xE8.kw", // 問題.kw in Shift_JIS, at the root
        "/sets/tab\tand\nline.kw",
        "/sets/6.kw",
        "/sets/7.kw",
        "/sets/8.kw",
        "/sets/\xE5\x95\x8F\xE9\xA1\x8C.kw", // 問題.kw in UTF-8
    };
    for (const char *file : files)
        recent.add(decodeFileName(file));
    const QList<RecentFileEntry> entries = recent.menuEntries();
    struct Expected {
        QString text;
        QString toolTip;
    };
    // In the text an ampersand is doubled, since a single one would mark an access key; the
    // tooltip keeps "R&D" as it is.
    const Expected expected[] = {
        {QStringLiteral("&1 問題.kw"), QStringLiteral("/sets")},
        {QStringLiteral("&2 8.kw"), QStringLiteral("/sets")},
        {QStringLiteral("&3 7.kw"), QStringLiteral("/sets")},
        {QStringLiteral("&4 6.kw"), QStringLiteral("/sets")},
        // A tab would begin the shortcut column of the item.
        {QStringLiteral("&5 tab\uFFFDand\uFFFDline.kw"), QStringLiteral("/sets")},
        {QStringLiteral("&6 問題.kw"), QStringLiteral("/")},
        {QStringLiteral("&7 b&&c.kw"), QStringLiteral("/home/user/R&D")},
        {QStringLiteral("&8 a.kw"), QStringLiteral("/home/user")},
    };
    ASSERT_EQ(entries.size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].text, expected[i].text);
        EXPECT_EQ(entries[i].toolTip, expected[i].toolTip);
        // Only the shown text is altered: entry 4 displays replacement characters, yet its path
        // still holds the tab and the newline of files[3].
        EXPECT_EQ(encodeFileName(entries[i].path), QByteArray(files[7 - i]));
    }
}

TEST_F(RecentFilesTest, WhatTheSettingsFileHoldsBesidesPathsIsPassedOver)
{
    QStringList stored;
    // The explicit length 11 keeps the NUL inside the array; without it the name would end at
    // "/sets/".
    stored << QStringLiteral("not base64!") << QString::fromLatin1(QByteArray("relative.kw").toBase64())
           << QString::fromLatin1(QByteArray("/sets/1.kw").toBase64())
           << QString::fromLatin1(QByteArray("/sets/1.kw").toBase64())
           << QString::fromLatin1(QByteArray("/sets/\0x.kw", 11).toBase64());
    for (int n = 2; n <= 12; ++n)
        stored << QString::fromLatin1(QStringLiteral("/sets/%1.kw").arg(n).toUtf8().toBase64());
    settings.setValue(QStringLiteral("recentFiles"), stored);
    // Of the 16 stored strings, three are no usable path and one is a duplicate. Twelve remain,
    // and the limit of eight applies on reading too, so 9 to 12 are cut.
    EXPECT_EQ(recent.paths(), numbered({1, 2, 3, 4, 5, 6, 7, 8}));
    settings.setValue(QStringLiteral("recentFiles"), 42);
    EXPECT_TRUE(recent.paths().isEmpty());
}

} // namespace
} // namespace kwe::test
