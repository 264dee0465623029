/*
 * Drives the editor's New, Open, Save and Save As commands through their menu actions and checks
 * what they leave behind: file bytes, folder listings, the question bank, the widgets and the
 * caption. A scripted dialog object supplies answers and records prompts, so an answer has to be
 * queued before the command that asks for it is triggered. Commands run to their end inside the
 * trigger call, which lets a test inspect the result on its next line. Later tests compare an
 * opened set with a reference editor and work the real Qt file dialogs from a timer. Where a
 * command could block or a process limit is lowered, the test sets an alarm or restores the limit
 * before it compares results.
 */
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "file/safe_save.h"
#include "file/system_error_text.h"
#include "map/map_painter.h"
#include "placement/rooms_window.h"
#include "platform/file_names.h"
#include "platform/open_file_dialog.h"
#include "platform/qt_dialogs.h"
#include "support/editor_fixture.h"
#include "support/file_system.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

// Adds a temporary folder and short forms of the file commands to EditorTest. Each test gets a
// fresh fixture, so current file name, caption and folder contents start anew and no test depends
// on another's files.
class FileCommandsTest : public EditorTest
{
protected:
    QString pathOf(const QString &name) const { return dir.filePath(name); }

    // A missing or unreadable file gives an empty array, just as an empty file does. Comparing two
    // results therefore proves something only once one of them is known to hold data, which is why
    // tests check the first bytes or emptiness before they compare.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The QFile closes when the function returns, so the bytes are flushed by the time a caller
    // opens the path. ASSERT_TRUE leaves only this helper, not the calling test.
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Returns the path so that a table entry can make its file and name it in one expression.
    QString withBytes(const char *name, const QByteArray &bytes)
    {
        const QString path = pathOf(QString::fromUtf8(name));
        writeBytes(path, bytes);
        return path;
    }

    // A file of `size` bytes that holds no data blocks.
    QString sparseFile(const char *name, qint64 size)
    {
        const QString path = pathOf(QString::fromUtf8(name));
        QFile file(path);
        // EXPECT instead of ASSERT, because a fatal assertion may only stand in a function that
        // returns void. The extended file reads back as zeros.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return path;
    }

    // The answer is queued first because the command takes it while the trigger call is still
    // running. The path becomes the current file name if the save succeeds, so a following save()
    // goes to the same place.
    void saveAs(const QString &path)
    {
        dialogs.fileAnswers.push_back(path);
        main().mnuSaveAs->trigger();
    }

    void save() { main().mnuSaveFile->trigger(); }

    // An empty path plays the part of a cancelled dialog. The answer is taken as given, so paths
    // that do not exist or are no files reach the command too.
    void open(const QString &path)
    {
        dialogs.fileAnswers.push_back(path);
        main().mnuLoadFile->trigger();
    }

    void setTitle(const QString &title) { main().Text1->setText(title); }

    QStringList entries() const
    {
        // Hidden entries are included because the editor's temporary files begin with a dot and
        // would otherwise go unnoticed. QDir sorts by name ignoring case, so expected lists must
        // be written in that order.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Removes the folder and what is in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(FileCommandsTest, SaveKeepsThePreviousFileAsTheBackup)
{
    struct Case {
        const char *name;
        const char *backup;
    };
    // Three shapes of name: one ending in .kw, one with a longer extension and one too short to
    // cut. All go through the same editor, so each Save As also has to move the current name away
    // from the previous case's file.
    const Case cases[] = {{"set.kw", "set.old"}, {"notes.txt", "notes.told"}, {"k", "k.old"}};
    for (const Case &c : cases) {
        const QString path = pathOf(QString::fromUtf8(c.name));
        const QString backup = pathOf(QString::fromUtf8(c.backup));
        setTitle(QStringLiteral("一つ目"));
        saveAs(path);
        const QByteArray first = contents(path);
        // Stops here if nothing was written. Otherwise first would be empty and would equal the
        // contents of a backup that does not exist.
        ASSERT_TRUE(first.startsWith("\x82\x6a\x82\x76")) << c.name; // "ＫＷ" in code page 932
        EXPECT_FALSE(QFile::exists(backup)) << "Save As makes no backup";

        // Save right after Save As backs up what Save As wrote.
        setTitle(QStringLiteral("二つ目"));
        save();
        const QByteArray second = contents(path);
        EXPECT_EQ(contents(backup), first) << c.name;
        // Shows that the new title reached the file. If both versions were alike, the backup
        // comparison could not tell the old file from the new one.
        EXPECT_NE(second, first);

        // An older backup is replaced.
        setTitle(QStringLiteral("三つ目"));
        save();
        // The backup must now hold the second version and not the first: one generation is kept,
        // the one just before the latest save.
        EXPECT_EQ(contents(backup), second) << c.name;
        // The caption starts with ＫＷ after a save and with ＫＷＥ after Open or New; the tests rely
        // on that difference to see which command last set it.
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷ - ") + path) << "Save keeps the caption";
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(BackupPathTest, RuleStaysInsideTheFileName)
{
    struct Case {
        const char *path;
        const char *backup;
    };
    // The expected names follow from replacing the last two characters of the file name with
    // "old": "set.kw" becomes "set." plus "old", and "a.txt" becomes "a.t" plus "old". A
    // one-character name has too little to cut and gets ".old" added. "/d/ab" loses its whole name
    // but not the slash, so the backup stays in the same folder.
    const Case cases[] = {
        {"/d/set.kw", "/d/set.old"}, {"/d/a.txt", "/d/a.told"}, {"/d/k", "/d/k.old"},
        {"/d/ab", "/d/old"},         {"set.kw", "set.old"},     {"/問題/Ｑ.kw", "/問題/Ｑ.old"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(backupPathFor(QString::fromUtf8(c.path)), QString::fromUtf8(c.backup)) << c.path;
}

TEST_F(FileCommandsTest, SaveAsReplacesAnExistingFileWithoutAsking)
{
    const QString path = pathOf(QStringLiteral("taken.kw"));
    // The existing content is no question set, so a Save As that read or checked the old file
    // first would show here.
    writeBytes(path, "something else");
    saveAs(path);
    EXPECT_TRUE(contents(path).startsWith("\x82\x6a\x82\x76")); // "ＫＷ" in code page 932
    // prompts counts the file dialog as well, whereas messages() leaves file dialogs out. One
    // prompt therefore means that no overwrite question followed.
    EXPECT_EQ(dialogs.prompts.size(), 1u) << "only the save dialog, no question";
    EXPECT_EQ(dialogs.prompts[0].text, QStringLiteral("ＫＷ問題データファイル(*.kw)"));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷ - ") + path);
    EXPECT_EQ(editor->fileCommands().currentFileName(), path);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("taken.kw")}) << "no backup, no temporary file";
}

TEST_F(FileCommandsTest, OpenReadsBackASavedSet)
{
    const QString path = pathOf(QStringLiteral("round.kw"));
    // The full-width tilde is a character on which code page 932 and other Shift_JIS tables
    // disagree, so the title tests the choice of table along with the round trip.
    setTitle(QStringLiteral("ぬすり～の Ｍｒ．Ｑｎ’"));
    editor->document().paintTerrain(4, 5, kTerrainWater);
    saveAs(path);

    // New asks for confirmation and needs an answer ready. Emptying the editor first means that
    // the title and the water cell checked below can only have come from the file.
    dialogs.messageAnswers = {MessageAnswer::Ok};
    main().mnuNewFile->trigger();
    EXPECT_EQ(main().Text1->text(), QString());

    open(path);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("ぬすり～の Ｍｒ．Ｑｎ’"));
    EXPECT_EQ(ws().Terrain(4, 5), kTerrainWater);
    EXPECT_EQ(editor->fileCommands().currentFileName(), path);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + path);
}

TEST_F(FileCommandsTest, LongTitleSurvivesOpenSwitchAndSave)
{
    // Longer than a line edit holds by default.
    QuestionBank set;
    for (Question &q : set)
        q = emptyQuestion();
    // 39999 characters and a different last one make 40000, beyond the 32767 that QLineEdit
    // accepts by default. The distinct last character shows whether the end was cut off.
    set[0].Title = std::u16string(39999, u'題') + u"終";
    const EncodeResult file = encodeQuestionFile(set);
    ASSERT_TRUE(file.ok);
    const QString path = pathOf(QStringLiteral("long.kw"));
    writeBytes(path, QByteArray::fromStdString(file.bytes));

    open(path);
    EXPECT_EQ(main().Text1->text().size(), 40000);
    // Leaving question 1 and coming back takes the title out of the line edit and puts it in
    // again, so a cut in either direction would show in the checks below.
    main().HScroll1->setValue(2);
    main().HScroll1->setValue(1);
    EXPECT_EQ(main().Text1->text().size(), 40000);
    EXPECT_TRUE(main().Text1->text().endsWith(QStringLiteral("題終")));
    save();
    EXPECT_TRUE(dialogs.messages().empty());
    // Saving an unedited set must reproduce the encoder's output byte for byte, which covers the
    // other questions as well as the long title.
    EXPECT_EQ(contents(path), QByteArray::fromStdString(file.bytes));
}

TEST_F(FileCommandsTest, CancelledOpenChangesNothing)
{
    setTitle(QStringLiteral("編集中"));
    // A copy, not a reference: it has to keep the state from before the command for the comparison
    // afterwards.
    const QuestionBank before = bank();
    open(QString());
    EXPECT_EQ(main().Text1->text(), QStringLiteral("編集中"));
    EXPECT_EQ(bank(), before);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - 名称未設定"));
    EXPECT_TRUE(editor->fileCommands().currentFileName().isEmpty());
}

// Each case makes one path that Open must turn down, then checks that the set, the unsaved edits,
// the file name and the caption are as they were. The reason shown to the user is part of the
// expectation.
TEST_F(FileCommandsTest, RefusedFilesChangeNeitherSetNorFileName)
{
    // Opening a pipe must not wait for a writer; should it, the alarm ends
    // the test instead of leaving it hanging.
    ::alarm(60);
    const QString current = pathOf(QStringLiteral("current.kw"));
    saveAs(current);
    // The edits come after the save, so editor and current file differ. A refused Open that
    // cleared the set or reloaded the current file would lose this title and the water cell.
    setTitle(QStringLiteral("未保存の編集"));
    editor->document().paintTerrain(9, 9, kTerrainWater);
    const QuestionBank before = bank();

    const QString unreadable = QStringLiteral("ファイルを読み込めませんでした。\n");
    const QString notRegular = unreadable + QStringLiteral("通常のファイルではありません。");
    const QString tooLarge = unreadable + QStringLiteral("ファイルが大きすぎます。");
    const QString wrongFormat = QStringLiteral("ファイル形式が違います。");
    struct Case {
        const char *name;
        // Called in the loop, not when the table is built, so each file appears just before its
        // own case. The order of the table matters: the link to a pipe leads to the pipe made by
        // the case before it.
        std::function<QString()> makePath;
        QString message;
        // The truncated file is the one case that sets this to false, since its message goes on to
        // name a line of the file.
        bool wholeMessage = true; // else its start
    };
    // The long name has 253 + 3 = 256 bytes, one more than the usual limit of 255. The first 300
    // bytes of a real set still carry its header, so that case fails as unreadable and not as the
    // wrong format. The qint64 cast matters for the largest file, because 64 << 30 does not fit an
    // int. The last case is 16777217 bytes, one over the accepted size.
    const Case cases[] = {
        {"header", [&] { return withBytes("header.kw", "not a question file\r\n"); }, wrongFormat},
        {"empty", [&] { return withBytes("empty.kw", ""); }, wrongFormat},
        {"truncated", [&] { return withBytes("truncated.kw", contents(current).left(300)); }, unreadable, false},
        {"missing", [&] { return pathOf(QStringLiteral("missing.kw")); },
         unreadable + QStringLiteral("ファイルまたはフォルダーが見つかりません。")},
        {"below a file", [&] { return current + QStringLiteral("/inside.kw"); },
         unreadable + QStringLiteral("パスの途中にフォルダーでないものがあります。")},
        {"name too long", [&] { return pathOf(QString(253, QLatin1Char('n')) + QStringLiteral(".kw")); },
         unreadable + QStringLiteral("ファイル名が長すぎます。")},
        {"link loop",
         [&] {
             // The first link points at a name that does not exist yet, which the system allows.
             // The second closes the circle, so following either one ends with the system's error
             // for too many links.
             QFile::link(pathOf(QStringLiteral("loop-b.kw")), pathOf(QStringLiteral("loop-a.kw")));
             QFile::link(pathOf(QStringLiteral("loop-a.kw")), pathOf(QStringLiteral("loop-b.kw")));
             return pathOf(QStringLiteral("loop-a.kw"));
         },
         unreadable + QStringLiteral("シンボリックリンクが多すぎます。")},
        {"pipe",
         [&] {
             const QString path = pathOf(QStringLiteral("pipe.kw"));
             // Nobody opens the writing end, so a plain blocking open for reading would wait here
             // without end.
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         notRegular},
        {"link to a pipe",
         [&] {
             const QString path = pathOf(QStringLiteral("pipe-link.kw"));
             QFile::link(pathOf(QStringLiteral("pipe.kw")), path);
             return path;
         },
         notRegular},
        {"endless device", [] { return QStringLiteral("/dev/zero"); }, notRegular},
        {"empty device", [] { return QStringLiteral("/dev/null"); }, notRegular},
        {"folder",
         [&] {
             QDir(dir.path()).mkdir(QStringLiteral("folder.kw"));
             return pathOf(QStringLiteral("folder.kw"));
         },
         notRegular},
        {"sparse 64 GB", [&] { return sparseFile("huge.kw", qint64(64) << 30); }, tooLarge},
        {"one byte over the limit", [&] { return sparseFile("over.kw", 16 * 1024 * 1024 + 1); }, tooLarge},
    };
    for (const Case &c : cases) {
        const QString path = c.makePath();
        // Clearing prompts also empties what messages() reports, so the count below belongs to
        // this case alone.
        dialogs.prompts.clear();
        open(path);
        const auto messages = dialogs.messages();
        // Fatal, because the lines below index the first message.
        ASSERT_EQ(messages.size(), 1u) << c.name;
        if (c.wholeMessage)
            EXPECT_EQ(messages[0], c.message) << c.name;
        else
            EXPECT_TRUE(messages[0].startsWith(c.message)) << c.name << ": " << messages[0].toStdString();
        EXPECT_EQ(bank(), before) << c.name;
        EXPECT_EQ(main().Text1->text(), QStringLiteral("未保存の編集")) << c.name;
        EXPECT_EQ(ws().Terrain(9, 9), kTerrainWater) << c.name;
        EXPECT_EQ(editor->fileCommands().currentFileName(), current) << c.name;
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷ - ") + current) << c.name;
    }
    // The truncated file names its line.
    dialogs.prompts.clear();
    // The file is still there from the loop above. at(0) throws when no message came, which fails
    // the test instead of reading past the end.
    open(pathOf(QStringLiteral("truncated.kw")));
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("行目")));
    ::alarm(0);
}

TEST_F(FileCommandsTest, AFileThatWouldKeepTheReadWaitingIsRefused)
{
    if (!kernelMessagesReadable())
        GTEST_SKIP() << "no readable /proc/kmsg here";
    // Should the read wait, the alarm ends the test instead of leaving it
    // hanging.
    ::alarm(60);
    setTitle(QStringLiteral("未保存の編集"));
    const QuestionBank before = bank();
    // The system describes /proc/kmsg as a regular file, yet a read waits while there are no new
    // kernel messages. Checking the file type alone would let it through, so this case needs a
    // different ground for refusal from the pipes and devices.
    open(QStringLiteral("/proc/kmsg"));
    EXPECT_EQ(dialogs.messages(),
              std::vector<QString>{QStringLiteral("ファイルを読み込めませんでした。\n通常のファイルではありません。")});
    EXPECT_EQ(bank(), before);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("未保存の編集"));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - 名称未設定"));
    ::alarm(0);
}

TEST_F(FileCommandsTest, LinksToAFileAndFilesUpToTheLimitAreRead)
{
    const QString target = pathOf(QStringLiteral("target.kw"));
    setTitle(QStringLiteral("リンク先"));
    saveAs(target);
    dialogs.messageAnswers = {MessageAnswer::Ok};
    main().mnuNewFile->trigger();

    const QString link = pathOf(QStringLiteral("link.kw"));
    ASSERT_TRUE(QFile::link(target, link));
    open(link);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("リンク先"));
    // The name kept is the link's, not that of the file behind it, so the user goes on seeing the
    // name that was chosen.
    EXPECT_EQ(editor->fileCommands().currentFileName(), link);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + link);

    // A file of exactly the limit is read; its zeros are no question file.
    dialogs.prompts.clear();
    // The limit is inclusive. 16777216 bytes get as far as the format check and fail there, while
    // one byte more is refused for its size in the test of refused files.
    open(sparseFile("limit.kw", 16 * 1024 * 1024));
    EXPECT_EQ(dialogs.messages(), std::vector<QString>{QStringLiteral("ファイル形式が違います。")});
}

TEST_F(FileCommandsTest, RunningOutOfMemoryIsReportedNotFatal)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    // Exactly the largest size Open accepts, so the size check lets it pass and the read has to
    // ask for the memory. The file is made before the limit is lowered.
    const QString path = sparseFile("limit.kw", 16 * 1024 * 1024);
    setTitle(QStringLiteral("残る"));
    const QuestionBank before = bank();

    // Little more address space than in use now: reading the file cannot
    // get the memory it needs.
    long pages = 0;
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
        // The first field of statm is the size of the process's address space in pages, not in
        // bytes.
        pages = statm.readAll().split(' ').at(0).toLong();
    }
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    struct rlimit tight = old;
    // Pages are turned into bytes and 8 MiB added: with 100000 pages of 4096 bytes the limit is
    // 409600000 + 8388608. The 16 MiB file cannot fit into that gap. Only the soft limit changes,
    // so the process may raise it again afterwards without privileges.
    tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (8 << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
    // The old limit returns straight after this call and before the comparisons, since the test
    // framework and the strings below need memory too.
    open(path);
    ::setrlimit(RLIMIT_AS, &old);

    EXPECT_EQ(dialogs.messages(),
              std::vector<QString>{QStringLiteral("ファイルを読み込めませんでした。\nメモリが足りません。")});
    EXPECT_EQ(bank(), before);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("残る"));
    EXPECT_TRUE(editor->fileCommands().currentFileName().isEmpty());
}

// Cancel does not undo the command as a whole: the questions stay, but the set loses its file name
// and the caption says untitled.
TEST_F(FileCommandsTest, NewAsksAndCancelOnlyMakesTheSetUntitled)
{
    const QString path = pathOf(QStringLiteral("named.kw"));
    setTitle(QStringLiteral("残る"));
    saveAs(path);

    dialogs.prompts.clear();
    dialogs.messageAnswers = {MessageAnswer::Cancel};
    main().mnuNewFile->trigger();
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].text, QStringLiteral("現在編集中のデータをすべて初期化します。"));
    EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("新規作成"));
    EXPECT_EQ(dialogs.prompts[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("残る"));
    EXPECT_TRUE(editor->fileCommands().currentFileName().isEmpty());
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - 名称未設定"));

    // An untitled set's Save asks for a name.
    dialogs.prompts.clear();
    // The empty answer cancels the dialog. The test wants to see only which dialog appears, so no
    // file is written.
    dialogs.fileAnswers.push_back(QString());
    save();
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].kind, ScriptedDialogs::Prompt::SaveFile);
}

TEST_F(FileCommandsTest, NewWhileQuestionFiveIsShownEmptiesEverySlot)
{
    // The scroll bar counts from 1 and the bank from 0, so question 5 is slot 4, the one whose
    // title is checked at the end.
    main().HScroll1->setValue(5);
    setTitle(QStringLiteral("問題五"));
    editor->document().paintTerrain(2, 2, kTerrainSpace);
    dialogs.messageAnswers = {MessageAnswer::Ok};
    main().mnuNewFile->trigger();

    EXPECT_EQ(main().HScroll1->value(), 1);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 1"));
    EXPECT_EQ(workspace().CurrentQuestion, 0);
    EXPECT_EQ(ws().Terrain(2, 2), kTerrainWall);
    EXPECT_EQ(main().Text1->text(), QString());
    // Slot 0 is the yardstick for the others. Equality alone would also hold for a bank full of
    // the same leftover question, so the empty title of slot 4 is checked separately.
    for (int q = 1; q < kQuestionCount; ++q)
        EXPECT_EQ(bank()[q], bank()[0]) << q;
    EXPECT_EQ(bank()[4].Title, u"");
}

// Sets up three different versions, then makes saves fail in several ways. After each failure the
// file, its backup, the current name and the folder listing must be what they were.
TEST_F(FileCommandsTest, FailedSavesLoseNothing)
{
    const QString path = pathOf(QStringLiteral("safe.kw"));
    const QString backup = pathOf(QStringLiteral("safe.old"));
    setTitle(QStringLiteral("版一"));
    saveAs(path);
    setTitle(QStringLiteral("版二"));
    save();
    const QByteArray saved = contents(path);
    const QByteArray savedBackup = contents(backup);
    // The file now holds the second version, the backup the first and the editor the third. A
    // failed save that touched either file would therefore leave bytes that match neither saved
    // copy.
    setTitle(QStringLiteral("版三"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.kw")));

    const QString cannotSave = QStringLiteral("ファイルを保存できませんでした。\n");
    struct Case {
        const char *name;
        std::function<void()> act;
        QString reason;
    };
    // Nobody can create a folder under /proc, so the first path fails even for root. The long name
    // again has 256 bytes. The first four cases are Save As to another place and must not move the
    // current name there; the last one saves to the current file itself.
    const Case cases[] = {
        {"folder that does not exist", [&] { saveAs(QStringLiteral("/proc/kwe-test-folder/set.kw")); },
         QStringLiteral("ファイルまたはフォルダーが見つかりません。")},
        {"below a file", [&] { saveAs(path + QStringLiteral("/set.kw")); },
         QStringLiteral("パスの途中にフォルダーでないものがあります。")},
        {"onto a folder", [&] { saveAs(pathOf(QStringLiteral("folder.kw"))); },
         QStringLiteral("同じ名前のフォルダーがあります。")},
        {"name too long", [&] { saveAs(pathOf(QString(253, QLatin1Char('n')) + QStringLiteral(".kw"))); },
         QStringLiteral("ファイル名が長すぎます。")},
        {"short write",
         [&] {
             // Only the first block of the file may be written, as when a
             // disk fills up; the rest fails with the system's reason.
             struct rlimit old;
             ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
             // A write past the size limit raises SIGXFSZ, which by default ends the process. With
             // the signal ignored the write fails with EFBIG instead, so this has to be in place
             // before the limit is lowered.
             const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = old;
             small.rlim_cur = 4096;
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
             // Limit and signal handler are put back as soon as the save returns, because both
             // hold for the whole process and would affect later writes.
             save();
             ::setrlimit(RLIMIT_FSIZE, &old);
             ::signal(SIGXFSZ, oldHandler);
         },
         QStringLiteral("ファイルの大きさの上限を超えました。")},
    };
    for (const Case &c : cases) {
        dialogs.prompts.clear();
        c.act();
        EXPECT_EQ(dialogs.messages(), std::vector<QString>{cannotSave + c.reason}) << c.name;
        EXPECT_EQ(contents(path), saved) << c.name;
        EXPECT_EQ(contents(backup), savedBackup) << c.name;
        EXPECT_EQ(editor->fileCommands().currentFileName(), path) << c.name;
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷ - ") + path) << c.name;
        // The inner parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        EXPECT_EQ(entries(),
                  (QStringList{QStringLiteral("folder.kw"), QStringLiteral("safe.kw"), QStringLiteral("safe.old")}))
            << c.name << ": no temporary file";
    }

    // Save when the file cannot be turned into the backup: a folder holds the
    // backup's name.
    QFile::remove(backup);
    // The backup file was removed so that a folder could take its name. The folder inside makes it
    // non-empty, so rmdir could not clear it out of the way either.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("safe.old/inside")));
    dialogs.prompts.clear();
    save();
    EXPECT_EQ(dialogs.messages(),
              std::vector<QString>{cannotSave + QStringLiteral("同じ名前のフォルダーがあります。")});
    // The new file must not go in place when the old one could not be kept, so the failure of the
    // backup step leaves the previous contents at the path.
    EXPECT_EQ(contents(path), saved);
    EXPECT_TRUE(QDir(backup + QStringLiteral("/inside")).exists());
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("folder.kw"), QStringLiteral("safe.kw"), QStringLiteral("safe.old")}));
}

TEST_F(FileCommandsTest, SaveOnAFullDiskSaysSoAndKeepsTheFile)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root with CAP_SYS_ADMIN): " << std::strerror(errno);
    const QString path = disk.path() + QStringLiteral("/full.kw");
    saveAs(path);
    const QByteArray saved = contents(path);
    // An empty array would make the later comparison pass even if the file had been lost.
    ASSERT_FALSE(saved.isEmpty());

    // The set no longer fits beside the saved file; its first part does.
    setTitle(QString(20000, QLatin1Char('t')));
    dialogs.prompts.clear();
    save();
    EXPECT_EQ(dialogs.messages(), std::vector<QString>{QStringLiteral(
                                      "ファイルを保存できませんでした。\nディスクの空き容量が足りません。")});
    EXPECT_EQ(contents(path), saved);
    // Lists the small disk and not the fixture's folder. One entry means that the partly written
    // file is gone and that no backup was made for a save that failed.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("full.kw")});
}

TEST_F(FileCommandsTest, LongNamesSaveAgainAndAgain)
{
    // File names of 254 and 255 bytes: the temporary file and the set-aside
    // backup have short names of their own.
    const QString names[] = {
        QString(251, QLatin1Char('l')) + QStringLiteral(".kw"),
        QString(249, QLatin1Char('m')) + QStringLiteral("ＫＷ"),
    };
    for (const QString &name : names) {
        // The limit counts bytes, not characters: 251 + 3 = 254, and 249 + 2 × 3 = 255, since each
        // full-width letter takes three bytes in UTF-8. This check stops the test if the file name
        // encoding gives shorter names.
        ASSERT_GE(QFile::encodeName(name).size(), 254) << name.toStdString();
        const QString path = pathOf(name);
        // The first name loses "kw" and gains "old", so its backup has exactly 255 bytes and still
        // fits. Any suffix added to such a name for a temporary file would not.
        const QString backup = backupPathFor(path);
        setTitle(QStringLiteral("一"));
        saveAs(path);
        // Moves along with the loop: it holds what the file contained before the save about to
        // run, which is what the backup must contain after it.
        QByteArray previous = contents(path);
        for (const char *title : {"二", "三", "四"}) {
            setTitle(QString::fromUtf8(title));
            save();
            EXPECT_EQ(contents(backup), previous) << title;
            previous = contents(path);
        }
        EXPECT_TRUE(previous.contains("\x8E\x6C")) << "四 in code page 932";
        QStringList expected{QFileInfo(backup).fileName(), name};
        // QStringList sorts with regard to case and QDir without; these names have lower-case
        // ASCII letters throughout the part where they agree, so both give the same order.
        expected.sort();
        EXPECT_EQ(entries(), expected);
        // Clears the folder, so the next name's listing and the final one start from nothing.
        QFile::remove(path);
        QFile::remove(backup);
    }
    EXPECT_TRUE(dialogs.messages().empty());

    // A name whose backup would be longer than the file system allows saves
    // anew, but keeps the file as it was rather than lose it unbacked.
    const QString path = pathOf(QString(252, QLatin1Char('x')) + QStringLiteral(".kw"));
    saveAs(path);
    // The second Save As meets an existing file and still succeeds, because Save As makes no
    // backup. Only the Save below needs the longer name.
    saveAs(path);
    EXPECT_TRUE(dialogs.messages().empty());
    const QByteArray saved = contents(path);
    setTitle(QStringLiteral("変更"));
    save();
    EXPECT_EQ(dialogs.messages(), std::vector<QString>{QStringLiteral(
                                      "ファイルを保存できませんでした。\nバックアップのファイル名が長すぎます。")});
    EXPECT_EQ(contents(path), saved);
    EXPECT_EQ(entries(), QStringList{QFileInfo(path).fileName()});
}

bool isLink(const QString &path)
{
    struct stat status;
    // lstat looks at the link itself, so a dangling link counts as one. A path that does not exist
    // gives false.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

TEST_F(FileCommandsTest, SaveThroughALinkWritesWhatItLeadsToAndKeepsTheLink)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString target = pathOf(QStringLiteral("real/set.kw"));
    const QString targetBackup = pathOf(QStringLiteral("real/set.old"));
    auto symlink = [&](const char *leadsTo, const char *name) {
        // The raw call stores the text exactly as given, which keeps a relative link relative; it
        // is resolved from the folder the link lies in. The :: is needed because the lambda's own
        // name hides the system function.
        EXPECT_EQ(::symlink(leadsTo, QFile::encodeName(pathOf(QString::fromUtf8(name))).constData()), 0) << name;
        return pathOf(QString::fromUtf8(name));
    };
    struct Case {
        const char *name;
        std::function<QString()> makeLink;
    };
    const Case cases[] = {
        {"absolute link", [&] { return symlink(QFile::encodeName(target).constData(), "absolute.kw"); }},
        {"relative link", [&] { return symlink("real/set.kw", "relative.kw"); }},
        {"two links",
         [&] {
             // Two relative links in a row: the first leads to the second and that one to the
             // file, so following just one step would end at a link and replace it.
             symlink("real/set.kw", "second-link.kw");
             return symlink("second-link.kw", "first-link.kw");
         }},
        {"dangling link: Save As makes the file", [&] { return symlink("real/set.kw", "dangling.kw"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With the target gone, Save As meets a link that leads to nothing in each case and has to
        // create the file at its far end. The later Save then finds both link and target in place.
        QFile::remove(target);
        QFile::remove(targetBackup);
        const QString link = c.makeLink();
        setTitle(QStringLiteral("一つ目"));
        saveAs(link);
        const QByteArray first = contents(target);
        ASSERT_TRUE(first.startsWith("\x82\x6a\x82\x76")); // "ＫＷ" in code page 932
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷ - ") + link);
        EXPECT_EQ(editor->fileCommands().currentFileName(), link);

        // The backup goes beside the file the link leads to.
        setTitle(QStringLiteral("二つ目"));
        save();
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(contents(targetBackup), first);
        EXPECT_NE(contents(target), first);
        EXPECT_EQ(contents(link), contents(target));
        EXPECT_FALSE(QFileInfo::exists(backupPathFor(link))) << "no backup beside the link";
        // exists() follows links and is false for a dangling one. This second check catches a link
        // that was itself moved to the backup's name.
        EXPECT_FALSE(isLink(backupPathFor(link))) << "the link itself is no backup";
        EXPECT_TRUE(dialogs.messages().empty());
    }
    // The temporary file is made beside the target, so its folder is the one to search for
    // leftovers.
    EXPECT_EQ(QDir(pathOf(QStringLiteral("real"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("set.kw"), QStringLiteral("set.old")}));
}

// The changes of the names in `folder` while `act` runs, in their order, as
// the system reports them: "created NAME", "moved NAME to", "moved to NAME",
// "deleted NAME". The random part of the editor's own short names reads "*".
std::vector<QString> nameChangesWhile(const QString &folder, const std::function<void()> &act)
{
    std::vector<QString> changes;
    // Non-blocking, so that reading after an act without changes returns -1 at once instead of
    // waiting; the loop below then does not run and the result is empty.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    // The watch has to exist before act runs, since earlier changes are not reported. The system
    // queues the events, so one read afterwards collects them in order.
    EXPECT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(),
                                  IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO),
              0);
    act();
    // The events are read in place through a cast pointer, which requires the buffer to be aligned
    // for their type.
    alignas(struct inotify_event) char buffer[64 * 1024];
    const ssize_t length = ::read(watch, buffer, sizeof buffer);
    // Group 1 is the fixed beginning and the ten characters after it vary, so
    // ".kwe-save-a1b2c3d4e5" becomes ".kwe-save-*" and can be compared with a constant.
    static const QRegularExpression random(QStringLiteral("^(\\.kwe-(save|keep)-)[a-z0-9]{10}$"));
    for (ssize_t at = 0; at < length;) {
        const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
        QString name = QFile::decodeName(event->name);
        name.replace(random, QStringLiteral("\\1*"));
        if (event->mask & IN_CREATE)
            changes.push_back(QStringLiteral("created ") + name);
        // A rename within the folder arrives as two events, the old name and then the new one. A
        // file replaced by a rename gets no deletion event, and a hard link shows as a creation.
        if (event->mask & IN_MOVED_FROM)
            changes.push_back(QStringLiteral("moved ") + name + QStringLiteral(" to"));
        if (event->mask & IN_MOVED_TO)
            changes.push_back(QStringLiteral("moved to ") + name);
        if (event->mask & IN_DELETE)
            changes.push_back(QStringLiteral("deleted ") + name);
        // Records differ in length: a fixed header, then len bytes of name including its zero
        // padding. Stepping by the header alone would land inside the name.
        at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
    }
    ::close(watch);
    return changes;
}

ino_t inodeOf(const QString &path)
{
    struct stat status;
    // 0 stands for a path that cannot be examined. stat follows links, so a link gives the number
    // of the file it leads to.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(FileCommandsTest, ThePathNamesAWholeFileThroughoutASave)
{
    const QString path = pathOf(QStringLiteral("whole.kw"));
    const QString backup = pathOf(QStringLiteral("whole.old"));
    setTitle(QStringLiteral("版一"));
    const std::vector<QString> saveAsChanges = nameChangesWhile(dir.path(), [&] { saveAs(path); });
    EXPECT_EQ(saveAsChanges,
              (std::vector<QString>{"created .kwe-save-*", "moved .kwe-save-* to", "moved to whole.kw"}));

    setTitle(QStringLiteral("版二"));
    // This save makes the first backup, so the one watched below has an older backup to deal with
    // and takes the longest route.
    save();
    // The inode number identifies the file whatever it is called. The file lives on as the backup,
    // so its number cannot be given to the new file and the two comparisons below are meaningful.
    const ino_t previous = inodeOf(path);
    const QByteArray previousBytes = contents(path);

    // With an older backup to replace: the backup is made as a second name
    // of the file, and the new file takes the name in one rename. The name
    // whole.kw is never taken away.
    setTitle(QStringLiteral("版三"));
    const std::vector<QString> saveChanges = nameChangesWhile(dir.path(), [&] { save(); });
    // The new contents are written in full under a temporary name first. The older backup is then
    // set aside, the current file gains the backup's name as a second one, and a rename puts the
    // new file in place. The set-aside backup is deleted last, so until the new file has its name
    // the older backup still exists.
    EXPECT_EQ(saveChanges, (std::vector<QString>{
                               "created .kwe-save-*",
                               "moved whole.old to",
                               "moved to .kwe-keep-*",
                               "created whole.old",
                               "moved .kwe-save-* to",
                               "moved to whole.kw",
                               "deleted .kwe-keep-*",
                           }));
    EXPECT_EQ(inodeOf(backup), previous) << "the backup is the file that was replaced";
    EXPECT_NE(inodeOf(path), previous);
    EXPECT_EQ(contents(backup), previousBytes);
    EXPECT_TRUE(contents(path).contains("\x94\xC5\x8E\x4F")) << "版三 in code page 932";
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FileCommandsTest, SaveNeverReplacesWhatIsNoRegularFile)
{
    // Should a pipe be opened, the alarm ends the test instead of leaving it
    // hanging.
    ::alarm(60);
    // A folder of its own for the special files, so its listing can be compared before and after
    // as a whole.
    QTemporaryDir nodes;
    const QString pipe = nodes.filePath(QStringLiteral("pipe.kw"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString pipeLink = nodes.filePath(QStringLiteral("pipe-link.kw"));
    ASSERT_TRUE(QFile::link(pipe, pipeLink));
    std::vector<QString> paths{pipe, pipeLink};
    // A device of the test's own, like /dev/null, where the system lets root
    // make one.
    const QString device = nodes.filePath(QStringLiteral("null.kw"));
    // Making a device needs privileges; when the call fails, the case is simply left out. Using a
    // private one instead of /dev/null means that a save which did replace it would not harm the
    // running system.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        paths.push_back(device);
    const QStringList before = QDir(nodes.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        dialogs.prompts.clear();
        saveAs(path);
        EXPECT_EQ(dialogs.messages(), std::vector<QString>{QStringLiteral(
                                          "ファイルを保存できませんでした。\n通常のファイルではありません。")});
        EXPECT_TRUE(editor->fileCommands().currentFileName().isEmpty());
    }
    struct stat status;
    // Checks the type through lstat, as a regular file put in the pipe's place would keep the name
    // and pass the comparison of listings.
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(isLink(pipeLink));
    EXPECT_EQ(QDir(nodes.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
        << "no temporary file left";
    ::alarm(0);
}

// A file's bytes, reached by the bytes of its name.
QByteArray rawContents(const QByteArray &name)
{
    // Uses the system call because QFile turns names into bytes itself and cannot express a name
    // that is not valid in its encoding.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    char buffer[4096];
    // Ends at the end of the file, where read gives 0, and on an error, where it gives -1; what
    // was read until then is returned.
    for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, count);
    ::close(fd);
    return bytes;
}

void writeRaw(const QByteArray &name, const std::string &bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // A partial write counts as a failure too, so a test never goes on with a file shorter than it
    // asked for.
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

TEST_F(FileCommandsTest, NamesThatAreNotUtf8OpenAndSave)
{
    // "問題.kw", its backup "問題.old", the folder "古" and the file "新.kw",
    // all in Shift_JIS, as old archives hold them.
    const QByteArray folder = QFile::encodeName(dir.path());
    // A hex escape takes in as many hex digits as follow it. Here each byte is followed by a
    // backslash or the dot, so the escapes end where they should; a letter from a to f after one
    // would be swallowed.
    const QByteArray name = folder + "/\x96\xE2\x91\xE8.kw";
    const QByteArray backupName = folder + "/\x96\xE2\x91\xE8.old";
    QuestionBank set;
    set.fill(emptyQuestion());
    set[0].Title = u"書庫の問題";
    const std::string original = encodeQuestionFile(set).bytes;
    writeRaw(name, original);
    // Confirms the premise of the test: turning these bytes into a QString with Qt and back does
    // not give the same name. If it did, the checks below would say nothing about decodeFileName.
    ASSERT_FALSE(QFile::exists(QFile::decodeName(name))) << "Qt's own name names no file";

    const QString path = decodeFileName(name);
    open(path);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(main().Text1->text(), QStringLiteral("書庫の問題"));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + path);

    setTitle(QStringLiteral("新しい題"));
    save();
    EXPECT_TRUE(dialogs.messages().empty());
    // The backup's name must carry the original bytes with only the ending changed, and is looked
    // up by those bytes.
    EXPECT_EQ(rawContents(backupName), QByteArray::fromStdString(original));
    EXPECT_TRUE(rawContents(name).contains("\x90\x56\x82\xb5\x82\xa2")) << "新しい in code page 932";

    const QByteArray inFolder = folder + "/\x8C\xC3";
    ASSERT_EQ(::mkdir(inFolder.constData(), 0700), 0);
    saveAs(decodeFileName(inFolder + "/\x90\x56.kw"));
    EXPECT_TRUE(dialogs.messages().empty());
    // The same set was saved to both places without an edit in between, so the two files must be
    // identical.
    EXPECT_EQ(rawContents(inFolder + "/\x90\x56.kw"), rawContents(name));
    // Encoding the current name gives back the exact bytes on disk. That round trip is what Save
    // depends on to find the file again.
    EXPECT_EQ(encodeFileName(editor->fileCommands().currentFileName()), inFolder + "/\x90\x56.kw");
}

TEST_F(FileCommandsTest, SaveOfADeletedFileWritesItAnew)
{
    const QString path = pathOf(QStringLiteral("gone.kw"));
    const QString backup = pathOf(QStringLiteral("gone.old"));
    setTitle(QStringLiteral("版一"));
    saveAs(path);
    setTitle(QStringLiteral("版二"));
    save();
    const QByteArray kept = contents(backup);
    ASSERT_TRUE(QFile::remove(path));

    setTitle(QStringLiteral("版三"));
    // There is no file to turn into a backup now. The save must still succeed and must not take
    // the older backup away, as it is the only earlier version left.
    save();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(contents(path).isEmpty());
    EXPECT_EQ(contents(backup), kept) << "the older backup stays";
}

TEST_F(FileCommandsTest, TitlesTheFileCannotCarryAreRefused)
{
    struct Case {
        const char *name;
        QString title;
        int question;
    };
    // Code page 932 has no Hangul and no emoji. The line break could be encoded, but the file is
    // read line by line, so it would split the title in two.
    const Case cases[] = {
        {"hangul", QStringLiteral("한글"), 1},
        {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80"), 1},
        {"line break", QStringLiteral("一行目\n二行目"), 1},
    };
    for (const Case &c : cases) {
        const QString path = pathOf(QString::fromUtf8(c.name) + QStringLiteral(".kw"));
        setTitle(c.title);
        dialogs.prompts.clear();
        saveAs(path);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages()[0], QStringLiteral("問題1のタイトルにファイルに保存できない文字があります。"));
        // The title is refused before anything is created, so not even an empty file may appear.
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        EXPECT_TRUE(editor->fileCommands().currentFileName().isEmpty());
    }
}

TEST_F(FileCommandsTest, PendingRoomCornerSurvivesOpeningAFile)
{
    const QString path = pathOf(QStringLiteral("rooms.kw"));
    saveAs(path);
    main().Option2->setChecked(true);
    // With Option2 checked, the first press only marks one corner at (3, 3) and the room waits for
    // its second.
    pressCell(3, 3);
    open(path);
    EXPECT_EQ(workspace().RoomStartX, 3);
    pressCell(5, 4);
    ASSERT_EQ(ws().RoomCount, 1);
    // The press at (5, 4) completes the corner from before the Open, giving the room from (3, 3)
    // to (5, 4) in the newly opened question.
    EXPECT_EQ(ws().Rooms[0], (RoomRec{3, 3, 5, 4}));
}

TEST(SystemErrorTextTest, EveryReasonIsJapanese)
{
    // The range includes numbers to which the system gives no meaning, and those need a text as
    // well. The search for Latin letters would catch an English system message passed through
    // unchanged.
    for (int error = 1; error < 200; ++error) {
        const QString text = systemErrorText(error);
        ASSERT_FALSE(text.isEmpty()) << error;
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << error << ": " << text.toStdString();
    }
    EXPECT_EQ(systemErrorText(ENOSPC), QStringLiteral("ディスクの空き容量が足りません。"));
    EXPECT_EQ(systemErrorText(9999), QStringLiteral("システムエラーが発生しました（エラー番号 9999）。"));
}

// Brings an editor into the same state before an Open: question 3 on view
// with a title, two rooms (the second on view in the rooms window), a monster
// and a pending room corner, and the grid as asked.
void editBeforeOpening(Editor &e, bool grid)
{
    Form11 &main = e.mainWindow();
    main.HScroll1->setValue(3);
    main.Text1->setText(QStringLiteral("編集中の題"));
    // A copy is edited and handed back through loadSet, so the windows are brought up to date
    // along with the data. Rooms are filled from index 0, monsters from index 1.
    Question ws = e.document().question();
    ws.Rooms[0] = RoomRec{2, 2, 5, 5};
    ws.Rooms[1] = RoomRec{10, 3, 12, 8};
    ws.RoomCount = 2;
    ws.Monsters[1] = MonsterRec{4, 2, 7, 7, 0, 1, 0, 1};
    ws.MonsterCount = 1;
    // Index 2 is question 3, the one the scroll bar was set to above.
    e.document().loadSet(e.document().bank(), ws, 2);
    // Has to come after loadSet, since it is the loaded question that has a second room to show.
    e.roomsWindow().HScroll1->setValue(2);
    main.Option2->setChecked(true);
    // One call leaves a corner waiting at (20, 20), which the comparison later reads as RoomStartX
    // and RoomStartY.
    e.roomsWindow().RoomsTool(20, 20);
    if (grid)
        main.mnuGrid->trigger();
}

// The question being edited as clearing every question and then recalling
// the file's question 3 would leave it, built from the file's question: a
// recall writes neither column 37 nor row 25, which the clearing made the
// border ring, nor the pool's slot 0.
Question clearedAndRecalled(const Question &fromFile)
{
    Question q = fromFile;
    // Column 37 lies just right of the last map column, since kMapColumns is 36. The file's values
    // there are overwritten with wall, no item and no trap; column 0 is left as the file has it.
    for (int y = 0; y < kGridRows; ++y) {
        q.Terrain(kMapColumns + 1, y) = kTerrainWall;
        q.ItemAt(kMapColumns + 1, y) = 0;
        q.TrapAt(kMapColumns + 1, y) = kNoTrap;
    }
    // The same for row 25, below the last map row. The corner at (37, 25) belongs to both loops
    // and gets the same values twice.
    for (int x = 0; x < kGridColumns; ++x) {
        q.Terrain(x, kMapRows + 1) = kTerrainWall;
        q.ItemAt(x, kMapRows + 1) = 0;
        q.TrapAt(x, kMapRows + 1) = kNoTrap;
    }
    q.Items[0] = ItemRec{};
    return q;
}

// Everything of the editor that opening a set may change, compared.
void expectSameAfterOpening(Editor &opened, Editor &reference, const char *what)
{
    EXPECT_EQ(opened.document().bank(), reference.document().bank()) << what;
    // Compared field by field, so a failure names the part that differs and rooms beyond RoomCount
    // can be left out.
    const Question &a = opened.document().question(), &b = reference.document().question();
    EXPECT_EQ(a.Terrain, b.Terrain) << what;
    EXPECT_EQ(a.ItemAt, b.ItemAt) << what;
    EXPECT_EQ(a.TrapAt, b.TrapAt) << what;
    EXPECT_EQ(a.Monsters, b.Monsters) << what;
    EXPECT_EQ(a.MonsterCount, b.MonsterCount) << what;
    EXPECT_EQ(a.PlayerMaxHP, b.PlayerMaxHP) << what;
    EXPECT_EQ(a.Items, b.Items) << what;
    // Fatal, because the loop below uses the count of one side to index the rooms of both.
    ASSERT_EQ(a.RoomCount, b.RoomCount) << what;
    for (int r = 0; r < a.RoomCount; ++r)
        EXPECT_EQ(a.Rooms.at(r), b.Rooms.at(r)) << what << ", room " << r;
    EXPECT_EQ(a.StairsX, b.StairsX) << what;
    EXPECT_EQ(a.StairsY, b.StairsY) << what;
    EXPECT_EQ(a.Difficulty, b.Difficulty) << what;
    const Workspace &c = opened.document().workspace(), &d = reference.document().workspace();
    EXPECT_EQ(c.CurrentQuestion, d.CurrentQuestion) << what;
    EXPECT_EQ(c.RoomStartX, d.RoomStartX) << what;
    EXPECT_EQ(c.RoomStartY, d.RoomStartY) << what;

    const Form11 &m = opened.mainWindow(), &n = reference.mainWindow();
    EXPECT_EQ(m.Text1->text(), n.Text1->text()) << what;
    EXPECT_EQ(m.Combo1->currentIndex(), n.Combo1->currentIndex()) << what;
    EXPECT_EQ(m.Text2->text(), n.Text2->text()) << what;
    EXPECT_EQ(m.Label4->text(), n.Label4->text()) << what;
    EXPECT_EQ(m.Label1->text(), n.Label1->text()) << what;
    EXPECT_EQ(m.HScroll1->value(), n.HScroll1->value()) << what;
    EXPECT_EQ(m.VScroll1->value(), n.VScroll1->value()) << what;
    EXPECT_EQ(m.mnuGrid->isChecked(), n.mnuGrid->isChecked()) << what;
    // Compares the drawn map pixel by pixel, which also catches a view that was not repainted
    // although the data is right. EXPECT_TRUE keeps the images out of the failure text.
    EXPECT_TRUE(m.Picture1->image() == n.Picture1->image()) << what << ": the map differs";

    const Form13 &r = opened.roomsWindow(), &s = reference.roomsWindow();
    EXPECT_EQ(r.Label1->text(), s.Label1->text()) << what;
    // Pointers to members let one loop check the text and the enabled state of the four fields in
    // both windows.
    for (auto field : {&Form13::Text1, &Form13::Text2, &Form13::Text3, &Form13::Text4}) {
        EXPECT_EQ((r.*field)->text(), (s.*field)->text()) << what;
        EXPECT_EQ((r.*field)->isEnabled(), (s.*field)->isEnabled()) << what;
    }
    EXPECT_EQ(r.HScroll1->maximum(), s.HScroll1->maximum()) << what;
    EXPECT_EQ(r.HScroll1->value(), s.HScroll1->value()) << what;
    EXPECT_EQ(r.HScroll1->isEnabled(), s.HScroll1->isEnabled()) << what;
    EXPECT_EQ(r.Command1->isEnabled(), s.Command1->isEnabled()) << what;
    EXPECT_EQ(r.Command2->isEnabled(), s.Command2->isEnabled()) << what;
}

// Open replaces the set and recalls the current question without clearing
// every question first; the editor must be left exactly as clearing first
// would leave it: as a reference editor edited alike shows the question that
// clearing and recalling give, loaded as it is.
TEST_F(FileCommandsTest, OpenLeavesTheEditorAsAClearAndARecallWould)
{
    struct Case {
        const char *what;
        int rooms;
        int16_t clearCondition;
        bool grid;
    };
    // The editors hold two rooms before opening, so three in the file make the rooms window's
    // range grow and none make it shrink to nothing. The grid is on in one case, to show that
    // opening keeps it.
    const Case cases[] = {
        {"rooms in the file", 3, 1, false},
        {"no rooms in the file", 0, 0, true},
        {"a clear condition without an entry", 1, 5, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        QuestionBank set;
        set.fill(emptyQuestion());
        // Slot 2 is question 3, the one both editors have on view, so its contents must reach the
        // widgets and not only the bank.
        Question &q = set[2];
        q.Title = u"開いた題";
        q.ClearCondition = c.clearCondition;
        q.TurnLimit = 250;
        q.Difficulty = 4;
        // Gives the values 0, 1 and 2 in diagonals: (1, 1) gets 2, (2, 1) gets 0 and (3, 1) gets
        // 1. Direct neighbours differ, so a map shifted by one row or column cannot look the same.
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                q.Terrain(x, y) = static_cast<int16_t>((x + y) % 3);
        q.RoomCount = static_cast<int16_t>(c.rooms);
        // Each room lies one column further right: the first is (3, 4) to (6, 9) and the third (5,
        // 4) to (8, 9), so rooms in the wrong order would be noticed.
        for (int r = 0; r < c.rooms; ++r)
            q.Rooms[r] = RoomRec{static_cast<int16_t>(3 + r), 4, static_cast<int16_t>(6 + r), 9};
        q.Monsters[1] = MonsterRec{9, 3, 15, 15, -1, 1, kTrue, 0};
        q.MonsterCount = 1;
        q.Items[1] = ItemRec{2, 0, 0, kFalse};
        q.ItemAt(8, 8) = 1;
        q.TrapAt(9, 9) = 4;
        q.StairsX = 30;
        q.StairsY = 20;
        // A title in a question that is not on view checks that the rest of the bank is replaced
        // too.
        set[5].Title = u"別の問題";
        const EncodeResult file = encodeQuestionFile(set);
        ASSERT_TRUE(file.ok) << c.what;
        const QString path = pathOf(QStringLiteral("open%1.kw").arg(n++));
        writeBytes(path, QByteArray::fromStdString(file.bytes));

        // A fresh pair of editors per case, edited alike.
        ScriptedDialogs openedDialogs, referenceDialogs;
        // Each editor has its own dialog script, so the file answer goes to the opened one and its
        // messages can be checked alone.
        Editor opened(openedDialogs), reference(referenceDialogs);
        opened.start();
        reference.start();
        editBeforeOpening(opened, c.grid);
        editBeforeOpening(reference, c.grid);

        openedDialogs.fileAnswers.push_back(path);
        opened.mainWindow().mnuLoadFile->trigger();
        // The expected state is built from the same bytes, but loaded straight into the reference
        // document without going through the Open command.
        const ReadResult read = decodeQuestionFile(file.bytes);
        ASSERT_EQ(read.status, ReadStatus::Ok) << c.what;
        reference.document().loadSet(read.bank, clearedAndRecalled(read.bank[2]), 2);

        EXPECT_EQ(opened.mainWindow().Text1->text(), QStringLiteral("開いた題"))
            << c.what << ": the file was not opened";
        EXPECT_TRUE(openedDialogs.messages().empty()) << c.what;
        expectSameAfterOpening(opened, reference, c.what);
    }
}

// The real save dialog, with a name typed into it as a user would.
TEST(SaveDialogTest, ANameWithoutAnExtensionGetsKw)
{
    struct Case {
        const char *typed;
        const char *chosen;
    };
    // ".kw" is added only when the file name itself has no dot. "v1.2/q" gets it although the
    // folder's name contains one, and "notes.txt" keeps the ending the user typed.
    const Case cases[] = {
        {"session1", "session1.kw"},
        {"session1.kw", "session1.kw"},
        {"notes.txt", "notes.txt"},
        {"v1.2/q", "v1.2/q.kw"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("v1.2")));
        // saveFileName does not return until the dialog closes, so the steps are queued beforehand
        // and run from the dialog's own event loop, when it is the active modal window.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // A full path makes the result independent of the folder in which the dialog happens
            // to start.
            name->setText(dir.filePath(QString::fromUtf8(c.typed)));
            QTest::keyClick(dialog, Qt::Key_Return);
            // Nothing else may keep the dialog open.
            if (dialog->isVisible())
                dialog->reject();
        });
        QtDialogs dialogs;
        const QString chosen = dialogs.saveFileName(nullptr, QStringLiteral("ＫＷ問題データファイル(*.kw)"));
        EXPECT_EQ(chosen, dir.filePath(QString::fromUtf8(c.chosen)));
    }

    // Cancel chooses nothing.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(QtDialogs().saveFileName(nullptr, QStringLiteral("ＫＷ問題データファイル(*.kw)")), QString());
}

// The texts of a list's entries, in their order.
QStringList entryTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A double-click on the entry that shows `text`, as a display sends it.
void doubleClickEntry(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    // Fatal when the text is missing or appears twice, since the click below needs one definite
    // entry.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // The rectangle is given in the viewport's coordinates, so the click goes to the viewport and
    // not to the list itself.
    const QPoint at = list->visualItemRect(found.first()).center();
    doubleClickAt(list->viewport(), at, at);
}

// Works the open dialog once it shows, with `steps`; closes it afterwards
// whatever the steps did, so that a failed step never leaves it open.
void onOpenDialog(const std::function<void(OpenFileDialog &)> &steps)
{
    // The steps are captured by copy because the timer fires after this function has returned.
    // What they capture by reference belongs to the caller, which is still waiting for the dialog
    // at that time.
    QTimer::singleShot(0, [steps] {
        auto *dialog = qobject_cast<OpenFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no open dialog";
            // Another modal window, such as a message box, would block the caller's command for
            // good if it stayed open.
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        steps(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The real open dialog, worked as a user works it, with the editor: files
// whose names are not UTF-8 are listed and opened.
TEST(OpenDialogTest, ListsAndOpensNamesThatAreNotUtf8)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    QuestionBank set;
    set.fill(emptyQuestion());
    set[0].Title = u"書庫の問題";
    // Two files with different titles, so the title shown after an Open tells which of them was
    // read.
    const std::string first = encodeQuestionFile(set).bytes;
    set[0].Title = u"古い書庫";
    const std::string second = encodeQuestionFile(set).bytes;
    // "問題.kw", and "新.kw" in the folder "古", in Shift_JIS; a name that is
    // neither UTF-8 nor Shift_JIS; and names the filter shows or leaves out.
    writeRaw(root + "/\x96\xE2\x91\xE8.kw", first);
    ASSERT_EQ(::mkdir(root + "/\x8C\xC3", 0700), 0);
    writeRaw(root + "/\x8C\xC3/\x90\x56.kw", second);
    writeRaw(root + "/\xFF\xFE.kw", first);
    writeRaw(root + "/plain.kw", first);
    writeRaw(root + "/UPPER.KW", first);
    writeRaw(root + "/notes.txt", "x");
    writeRaw(root + "/.hidden.kw", first);
    // Confirms the premise: a plain Qt listing misses these names, so a dialog that shows them
    // must read the folder in another way.
    ASSERT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.kw")}),
              (QStringList{QStringLiteral("plain.kw"), QStringLiteral("UPPER.KW")}))
        << "Qt leaves out the names that are not UTF-8";

    QtDialogs dialogs;
    Editor editor(dialogs);
    editor.start();
    // Declared outside the steps so the lists outlive the dialog. They are compared once the Open
    // command has returned.
    QStringList shown, shownInside, shownAgain;
    onOpenDialog([&](OpenFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("開く"));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("entries"));
        ASSERT_TRUE(name && list);
        EXPECT_EQ(dialog.focusWidget(), name);
        // The folder typed, as in any file dialog; then into "古" with a
        // double-click, and "新.kw" chosen with a click and 開く.
        typeInto(name, dir.path());
        QTest::keyClick(name, Qt::Key_Return);
        // Return on a folder's path enters that folder and leaves the dialog open, so the list now
        // shows its entries.
        shown = entryTexts(list);
        doubleClickEntry(list, QStringLiteral("古"));
        shownInside = entryTexts(list);
        const QList<QListWidgetItem *> file = list->findItems(QStringLiteral("新.kw"), Qt::MatchExactly);
        ASSERT_EQ(file.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(file.first()).center());
        // A single click only copies the entry's name into the field; the dialog closes with the
        // Return that follows.
        EXPECT_EQ(name->text(), QStringLiteral("新.kw"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    editor.mainWindow().mnuLoadFile->trigger();
    // The folder comes first, then the files by name without regard to case, which puts "plain.kw"
    // before "UPPER.KW". Bytes that fit neither encoding appear as one replacement character each.
    // The text file fails the filter and the dot file counts as hidden.
    EXPECT_EQ(shown, (QStringList{"古", "plain.kw", "UPPER.KW", "問題.kw", "\uFFFD\uFFFD.kw"}));
    EXPECT_EQ(shownInside, QStringList{QStringLiteral("新.kw")});
    EXPECT_EQ(editor.mainWindow().Text1->text(), QStringLiteral("古い書庫"));
    // Compares bytes, since the entry's visible text alone does not show that the name on disk was
    // kept.
    EXPECT_EQ(encodeFileName(editor.fileCommands().currentFileName()), root + "/\x8C\xC3/\x90\x56.kw");

    // The next opening starts where the last one ended; one folder up, a
    // double-click opens "問題.kw".
    onOpenDialog([&](OpenFileDialog &dialog) {
        // This is a new dialog object, so the folder must have been remembered outside the first
        // one.
        EXPECT_EQ(encodeFileName(dialog.folder()), root + "/\x8C\xC3");
        click(dialog.findChild<QToolButton *>(QStringLiteral("up")));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("entries"));
        shownAgain = entryTexts(list);
        doubleClickEntry(list, QStringLiteral("問題.kw"));
    });
    editor.mainWindow().mnuLoadFile->trigger();
    // Going up from the folder must give the same entries in the same order as entering it by its
    // typed path.
    EXPECT_EQ(shownAgain, shown);
    EXPECT_EQ(editor.mainWindow().Text1->text(), QStringLiteral("書庫の問題"));
    EXPECT_EQ(encodeFileName(editor.fileCommands().currentFileName()), root + "/\x96\xE2\x91\xE8.kw");
}

// Typed names: a whole path, a name in the shown folder, a missing file
// (Open then says so), and Cancel.
TEST(OpenDialogTest, TypedNamesAreTakenFromTheShownFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    struct Case {
        QStringList typed; // Return after each
        QString chosen;    // empty: cancelled
    };
    // A typed folder is entered and the dialog stays open, so later names count from there: the
    // temporary folder, then "sub", then "b.kw" give "sub/b.kw". The ".." in "sub/../c.kw" is
    // resolved in the result. None of these files exists, so the dialog hands back missing names
    // as they are.
    const Case cases[] = {
        {{dir.filePath(QStringLiteral("a.kw"))}, dir.filePath(QStringLiteral("a.kw"))},
        {{dir.path(), QStringLiteral("sub"), QStringLiteral("b.kw")}, dir.filePath(QStringLiteral("sub/b.kw"))},
        {{dir.path(), QStringLiteral("sub/../c.kw")}, dir.filePath(QStringLiteral("c.kw"))},
        {{dir.path()}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.join(QLatin1Char(' ')).toStdString());
        onOpenDialog([&](OpenFileDialog &dialog) {
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            for (const QString &text : c.typed) {
                typeInto(name, text);
                QTest::keyClick(name, Qt::Key_Return);
            }
            // Only the last case still has the dialog open here, because a folder alone chooses
            // nothing. Escape then gives the empty string that stands for a cancelled dialog.
            if (dialog.isVisible())
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(QtDialogs().openFileName(nullptr, QStringLiteral("ＫＷ問題データファイル(*.kw)")), c.chosen);
    }
}

} // namespace
} // namespace kwe::test
