// The command-line modes, run as the user runs them: the built program as a
// process without a display, its exit status and its output.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include "file/format/question_file.h"
#include "shell/about_window.h"
#include "shell/overview_window.h"
#include "shell/question_tiles.h"
#include "support/clean_question.h"
#include "support/editor_fixture.h"
#include "support/file_system.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

// Ten questions that all look different: terrain, a monster, an item, a trap,
// the stairs and the player in places that depend on the question.
QuestionBank busySet()
{
    QuestionBank bank;
    bank.fill(emptyQuestion());
    // Bank index 0 is the question users and messages call 1; the title here carries the index, so
    // "問題 ０" is the title of question 1.
    for (int q = 0; q < kQuestionCount; ++q) {
        Question &s = bank[static_cast<size_t>(q)];
        s.Title = u"問題 " + std::u16string(1, static_cast<char16_t>(u'０' + q));
        // Map cells count from 1 in both directions. The pattern shifts with the question: cell
        // (1, 1) gets (1 + 1) % 3 = 2 at q = 0 and (1 + 2) % 3 = 0 at q = 1. It repeats every
        // third question, so q = 0 and q = 3 share their terrain, and it is the monster, item,
        // trap, stairs and player that keep those two pictures apart.
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x)
                s.Terrain(x, y) = static_cast<int16_t>((x + y * (q + 1)) % 3);
        // Slot 0 of the monsters holds the player, set further down, so placed monsters start at
        // slot 1 and the count of 1 leaves the player out. The third value moves the monster one
        // column to the right with each question, 3 to 12, while the fourth keeps it in row 4.
        s.Monsters[1] = {static_cast<int16_t>(q + 1),
                         static_cast<int16_t>(1 + q % 3),
                         static_cast<int16_t>(3 + q),
                         4,
                         0,
                         1,
                         kFalse,
                         1};
        s.MonsterCount = 1;
        s.Items[1] = {static_cast<int16_t>(q), 0, 0, kFalse};
        // The item cell gets 1, the slot of the record filled just above, while the trap cell
        // below gets the number q itself and needs no record.
        s.ItemAt(10 + q, 8) = 1;
        s.TrapAt(20, 3 + q) = static_cast<int16_t>(q);
        // The stairs move left from column 30 to 21 while the player moves right from 2 to 11.
        // They stand in different rows, 20 and 22, so they cannot meet in any question.
        s.StairsX = static_cast<int16_t>(30 - q);
        s.StairsY = 20;
        s.Monsters[0].X = static_cast<int16_t>(2 + q);
        s.Monsters[0].Y = 22;
    }
    return bank;
}

// The set files the cases use, in a folder of their own.
class SetFiles
{
public:
    // Encodes each set through the same encoder and writes it to disk, so the child process reads
    // real files. The broken variants are derived from the good bytes, which leaves one known
    // cause for each refusal or warning. A test that makes its own SetFiles gets its own folder
    // and sees no pictures from another test.
    SetFiles()
    {
        const std::string good = encodeQuestionFile(busySet()).bytes;
        QuestionBank empty;
        empty.fill(emptyQuestion());
        write("good.kw", QByteArray::fromStdString(good));
        write("empty.kw", QByteArray::fromStdString(encodeQuestionFile(empty).bytes));
        QuestionBank clean;
        clean.fill(cleanQuestion());
        const std::string cleanBytes = encodeQuestionFile(clean).bytes;
        write("clean.kw", QByteArray::fromStdString(cleanBytes));
        // An error in question 1 (no stairs) and a caution in question 2 (a
        // monster on a wall).
        QuestionBank findings = clean;
        // Zero in both coordinates is how a question says that it has no stairs. The rest of the
        // set is a copy of the clean one, so --check has nothing else to report about question 1.
        findings[0].StairsX = findings[0].StairsY = 0;
        findings[1].Terrain(5, 5) = kTerrainWall;
        // The third and fourth values put the monster at column 5, row 5, the cell just made a
        // wall. That is the "(5, 5)" expected in the report, under question 2 because bank index 1
        // is the second question.
        findings[1].Monsters[1] = MonsterRec{7, 1, 5, 5, 0, 1, kFalse, 1};
        findings[1].MonsterCount = 1;
        write("findings.kw", QByteArray::fromStdString(encodeQuestionFile(findings).bytes));
        write("refused.kw", "not a question file\r\n");
        // The header, the question line, the title, the settings and 16 map
        // rows: the 17th row, line 21, is missing.
        QByteArray cut;
        // After each pass `end` stands just behind one CR LF, so 20 passes keep 1 header + 1
        // question line + 1 title + 1 settings line + 16 map rows. The set must have at least 20
        // line ends: a failed find() gives npos, and npos + 2 wraps round to 1, which would start
        // the count again near the top.
        qsizetype end = 0;
        for (int line = 0; line < 20; ++line)
            end = good.find("\r\n", static_cast<size_t>(end)) + 2;
        write("truncated.kw", QByteArray::fromStdString(good.substr(0, static_cast<size_t>(end))));
        // "v2.00" instead of "v1.00": the header's last characters.
        QByteArray other = QByteArray::fromStdString(cleanBytes);
        // Four characters replace four, so every later byte stays where it was. Starting from the
        // clean set means the version notice is the one thing --check can say about this file.
        other.replace(other.indexOf("1.00"), 4, "2.00");
        write("version.kw", other);
    }

    QString path(const QString &name) const { return dir_.filePath(name); }
    QString folder() const { return dir_.path(); }

    void write(const QString &name, const QByteArray &bytes)
    {
        // WriteOnly empties a file that is already there. The bytes are flushed when `file` goes
        // out of scope at the end of the method, so a process started after the call sees the
        // whole file.
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void write(const char *name, const QByteArray &bytes) { write(QString::fromUtf8(name), bytes); }

    // A file that cannot be opened gives an empty array, just as an empty file does; compare the
    // result with known contents rather than take it as proof that the file exists.
    QByteArray bytesOf(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // Deletes the folder with everything in it when the SetFiles object dies, including the
    // pictures that the runs wrote there. The object must therefore outlive every run and every
    // check that uses its paths.
    QTemporaryDir dir_;
};

struct ProcessRun {
    // Stays -1 when the process did not finish in time, could not start or crashed. An exit code
    // is not negative, so -1 cannot pass for an expected status.
    int status = -1;
    QString out;
    QString err;
    // Needed beside `out` because decoding as UTF-8 replaces invalid bytes, after which a file
    // name in another encoding could no longer be compared.
    QByteArray outBytes; // standard output as written
};

// How a run differs from a run in a session without a display.
struct RunSetting {
    QString display = {};        // DISPLAY, unset when empty
    QString standardOutput = {}; // the file standard output goes to, a pipe when empty
};

// A program run as the user runs it, in the working folder.
ProcessRun runProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                      const RunSetting &setting)
{
    // Starts from the environment of the test process, then takes out what could lead Qt to a
    // display or a platform plugin. Without this the result would depend on the desktop the tests
    // run in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!setting.display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), setting.display);
    // Qt warns on standard error when the session has no runtime folder.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), workingFolder);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    // Must come before start(), as redirections apply to the process about to be started. With a
    // file set, nothing arrives through the pipe, so `out` and `outBytes` stay empty for that run.
    if (!setting.standardOutput.isEmpty())
        process.setStandardOutputFile(setting.standardOutput);
    process.start(program, arguments);
    ProcessRun run;
    // The limit is 30 seconds, so a program that hangs on a pipe or a window fails the test
    // instead of stopping the suite. False also covers a program that could not be started. After
    // kill() the second wait collects the process before the QProcess object is destroyed.
    if (!process.waitForFinished(30000)) {
        ADD_FAILURE() << "kwe did not finish: " << arguments.join(' ').toStdString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Reading drains the buffer, so the bytes are taken once and the text is made from them.
    run.outBytes = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.outBytes);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The built editor with the arguments, without a display and without a
// platform chosen for it.
ProcessRun runKwe(const QStringList &arguments, const QString &workingFolder, const RunSetting &setting = {})
{
    return runProgram(QStringLiteral(KWE_PROGRAM), arguments, workingFolder, setting);
}

// A shell script that runs the built editor as "$KWE", for what a QProcess
// cannot give: arguments that are not UTF-8, a closed standard output.
ProcessRun runScript(const QString &script, const QString &workingFolder)
{
    // The path is put in by arg() before the script is appended, so a %1 inside the script would
    // be left alone. Single quotes keep spaces in the path together; a path with a single quote in
    // it would end the quoting early. Scripts start the program with `exec` where its exit status
    // must be the shell's own.
    return runProgram(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("KWE='%1'; ").arg(KWE_PROGRAM) + script}, workingFolder,
                      {});
}

// Used both as plain text in contains() and as part of a regular expression in the --help case, so
// it must stay free of characters that are special in a pattern.
const QString kUsage = QStringLiteral("使い方:");

// Whether `pattern` matches the whole of `text`; an empty pattern stands for
// an empty text.
bool matches(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return text.isEmpty();
    // Anchoring makes extra lines before or after the expected text a failure. The option lets "."
    // match line ends too, which the --help pattern needs for its ".*" to reach from one line of
    // the usage to the next.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::DotMatchesEverythingOption);
    return whole.match(text).hasMatch();
}

// Runs all cases in one folder, one after the other, and looks at the pictures at the end. The
// output file names therefore differ between the cases that succeed, and a new case that writes a
// picture must be added to the expected list too.
TEST(CommandLineTest, ModesGiveTheirStatusAndOutput)
{
    const SetFiles files;
    struct Case {
        QStringList arguments;
        int status;
        // Patterns for the whole of each stream; the folder stands first in
        // every path. An empty pattern stands for an empty stream.
        QString out;
        QString err;
    };
    // The reason follows this text: a fixed one for the truncated file, and "[^\n]+" for the
    // missing file, which accepts any wording as long as it stays on one line.
    const QString unread = QStringLiteral("ファイルを読み込めませんでした。");
    const QString version =
        QStringLiteral("OK（このデータファイルはバージョン1.00のものではありませんが一応ロードします。）");
    QString emptyFindings;
    for (int q = 1; q <= kQuestionCount; ++q)
        emptyFindings += QStringLiteral("問題%1 注意: 空の問題です。\n").arg(q);
    // "OK" on the first line says that the file could be read; the findings follow below it. The
    // parentheses are escaped because they would otherwise form a group and match no parenthesis
    // in the output.
    const QString findings = QStringLiteral("findings.kw: OK\n"
                                            "問題1 エラー: 階段がありません。\n"
                                            "問題2 \\(5, 5\\) 注意: モンスターが壁の中にいます。\n");
    // The worst result decides the status of --check: 0 for nothing or cautions, 1 for an error in
    // a question, 2 for a file that cannot be read. In the case with five files the readable
    // version.kw comes last and the status is still 2, and its line shows that checking goes on
    // after a refusal. --check reports unreadable files on standard output, --export-png on
    // standard error.
    const Case cases[] = {
        {{"--check", "clean.kw"}, 0, "clean.kw: OK\n", ""},
        // Cautions alone leave the status 0.
        {{"--check", "clean.kw", "empty.kw"}, 0, "clean.kw: OK\nempty.kw: OK\n" + emptyFindings, ""},
        {{"--check", "findings.kw", "clean.kw"}, 1, findings + "clean.kw: OK\n", ""},
        {{"--check", "version.kw"}, 0, "version.kw: " + version + "\n", ""},
        {{"--check", "findings.kw", "refused.kw", "truncated.kw", "missing.kw", "version.kw"},
         2,
         findings +
             "refused.kw: ファイル形式が違います。\n"
             "truncated.kw: " +
             unread + "21 行目: 行がありません。\n" + "missing.kw: " + unread + "[^\n]+\n" + "version.kw: " + version +
             "\n",
         ""},
        {{"--export-png", "good.kw", "one.png"}, 0, "", ""},
        {{"--export-png", "good.kw", "ten.png", "--question", "all", "--grid"}, 0, "", ""},
        {{"--export-png", "good.kw", "sheet.png", "--question", "sheet"}, 0, "", ""},
        {{"--export-png", "refused.kw", "r.png", "--question", "sheet"},
         2,
         "",
         "refused.kw: ファイル形式が違います。\n"},
        {{"--export-png", "version.kw", "v.png"}, 0, "", "version.kw: このデータファイルはバージョン1.00の[^\n]+\n"},
        {{"--export-png", "refused.kw", "r.png"}, 2, "", "refused.kw: ファイル形式が違います。\n"},
        {{"--export-png", "truncated.kw", "t.png"}, 2, "", "truncated.kw: " + unread + "21 行目: 行がありません。\n"},
        {{"--export-png", "missing.kw", "m.png"}, 2, "", "missing.kw: " + unread + "[^\n]+\n"},
        {{"--export-png", "good.kw", "no/such/folder/a.png"},
         73,
         "",
         "no/such/folder/a.png: 画像を書き込めませんでした。[^\n]*\n"},
        {{"--version"}, 0, versionLine() + "\n", ""},
        {{"--help"}, 0, kUsage + ".*--export-png.*--question <N>.*--grid.*--details.*--check.*", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProcessRun run = runKwe(c.arguments, files.folder());
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(matches(run.out, c.out)) << "standard output:\n" << run.out.toStdString();
        EXPECT_TRUE(matches(run.err, c.err)) << "standard error:\n" << run.err.toStdString();
    }

    // Only the pictures asked for were written, and nothing where the set
    // could not be read.
    QStringList pictures = QDir(files.folder()).entryList({QStringLiteral("*.png")});
    // v.png belongs here because a set with another version is exported after a warning. The names
    // r.png, t.png, m.png and a.png belong to exports that failed.
    QStringList expected = {QStringLiteral("one.png"), QStringLiteral("v.png"), QStringLiteral("sheet.png")};
    // The number is padded to two digits before the suffix: q = 3 gives "ten-03.png" and q = 10
    // gives "ten-10.png".
    for (int q = 1; q <= 10; ++q)
        expected << QStringLiteral("ten-%1.png").arg(q, 2, 10, QLatin1Char('0'));
    // Both lists go through the same sort, so the comparison depends neither on the order of the
    // cases nor on the order in which QDir lists the folder.
    pictures.sort();
    expected.sort();
    EXPECT_EQ(pictures, expected);
}

TEST(CommandLineTest, WrongArgumentsGiveTheUsage)
{
    const SetFiles files;
    // Each line names the existing good.kw or no file at all, so the refusal must come from the
    // arguments. For --question, 0 and 11 lie just outside the range 1 to 10, "first" is no
    // number, and "sheets" shows that a word must match in full. The sheet takes neither --grid
    // nor --details.
    const QStringList cases[] = {
        {"--export-png", "good.kw"},
        {"--export-png", "good.kw", "a.png", "b.png"},
        {"--export-png", "good.kw", "a.png", "--question", "11"},
        {"--export-png", "good.kw", "a.png", "--question", "0"},
        {"--export-png", "good.kw", "a.png", "--question", "first"},
        {"--export-png", "good.kw", "a.png", "--question"},
        {"--export-png", "good.kw", "a.png", "--grid=yes"},
        {"--export-png", "--check", "good.kw", "a.png"},
        {"--check"},
        {"--check", "--unknown", "good.kw"},
        {"--question", "2", "good.kw"},
        {"--grid"},
        {"--details", "good.kw"},
        {"--export-png", "good.kw", "a.png", "--question", "sheet", "--grid"},
        {"--export-png", "good.kw", "a.png", "--question", "sheet", "--details"},
        {"--export-png", "good.kw", "a.png", "--question", "sheets"},
        {"--check", "good.kw", "--details"},
        // Not an option of the editor's, nor of Qt's: the usage, without a
        // window or a display.
        {"--unknown", "good.kw"},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProcessRun run = runKwe(arguments, files.folder());
        EXPECT_EQ(run.status, 64);
        // The usage goes to standard error here, whereas --help prints it to standard output; a
        // script that reads the output gets nothing from a wrong call.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("kwe: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(kUsage)) << run.err.toStdString();
    }
    EXPECT_TRUE(QDir(files.folder()).entryList({QStringLiteral("*.png")}).isEmpty());
}

// lstat() looks at the name itself and does not follow a link, so a symbolic link is reported as a
// link even when it leads to a regular file. A name that does not exist gives false.
bool isNode(const QString &path, mode_t type)
{
    // The word `struct` is required: the system header declares a function named stat as well, and
    // the function would hide the type.
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

// Puts links, a pipe and a device where the export is told to write, then checks both the answer
// and that each of them is still what it was. The set is reached by its own name, by another
// spelling of the path, by a symbolic link and by a hard link, so comparing path texts would not
// be enough to notice it.
TEST(CommandLineTest, ExportNeverTakesThePlaceOfTheSetOrOfWhatIsNoFile)
{
    const SetFiles files;
    const QByteArray set = files.bytesOf(QStringLiteral("good.kw"));
    auto folder = [&](const char *name) { return QFile::encodeName(files.path(QString::fromUtf8(name))); };
    // The target is relative and is resolved from the folder the link stands in. The hard link on
    // the next line has no target to resolve: it is a second name for the same file, recognisable
    // by its device and inode numbers.
    ASSERT_EQ(::symlink("good.kw", folder("link.png")), 0);
    ASSERT_EQ(::link(folder("good.kw"), folder("second-name.png")), 0);
    // Stands in the way of the third of the ten pictures of an "all" export. Pictures 1 and 2 must
    // not be written either, so all the names have to be tested before the first write.
    ASSERT_EQ(::symlink("good.kw", folder("all-03.png")), 0);
    // Opening a pipe for writing waits until somebody reads from it, so an export that simply
    // opened this name would hang until the time limit.
    ASSERT_EQ(::mkfifo(folder("pipe.png"), 0600), 0);
    const_cast<SetFiles &>(files).write("old.png", "an old picture");
    ASSERT_EQ(::symlink("old.png", folder("picture-link.png")), 0);

    const QString sameFile = QStringLiteral(": 読み込む問題データファイルと同じファイルには書き出せません。\n");
    const QString notRegular = QStringLiteral(": 画像を書き込めませんでした。通常のファイルではありません。\n");
    struct Case {
        QStringList arguments;
        int status;
        QString err;
    };
    // Status 64 stands for an output name that is the set itself, which is a wrong call; 73 for a
    // place where a picture cannot be written.
    const Case cases[] = {
        {{"--export-png", "good.kw", "good.kw"}, 64, "good.kw" + sameFile},
        {{"--export-png", "good.kw", "./good.kw"}, 64, "./good.kw" + sameFile},
        {{"--export-png", "good.kw", "link.png"}, 64, "link.png" + sameFile},
        {{"--export-png", "good.kw", "second-name.png"}, 64, "second-name.png" + sameFile},
        {{"--export-png", "good.kw", "all.png", "--question", "all"}, 64, "all-03.png" + sameFile},
        {{"--export-png", "good.kw", "link.png", "--question", "sheet"}, 64, "link.png" + sameFile},
        {{"--export-png", "good.kw", "pipe.png"}, 73, "pipe.png" + notRegular},
        {{"--export-png", "good.kw", "/dev/full"}, 73, "/dev/full" + notRegular},
        {{"--export-png", "good.kw", "no/such/folder/a.png"},
         73,
         "no/such/folder/a.png: 画像を書き込めませんでした。ファイルまたはフォルダーが見つかりません。\n"},
        // A link to a picture: the picture is replaced, the link stays.
        {{"--export-png", "good.kw", "picture-link.png"}, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProcessRun run = runKwe(c.arguments, files.folder());
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Compares the full contents with the copy taken before the runs, since a set that was
    // overwritten through one of its links would still exist under its name.
    EXPECT_EQ(files.bytesOf(QStringLiteral("good.kw")), set);
    EXPECT_TRUE(isNode(files.path(QStringLiteral("link.png")), S_IFLNK));
    EXPECT_TRUE(isNode(files.path(QStringLiteral("pipe.png")), S_IFIFO));
    EXPECT_TRUE(isNode(QStringLiteral("/dev/full"), S_IFCHR));
    EXPECT_TRUE(isNode(files.path(QStringLiteral("picture-link.png")), S_IFLNK));
    // The file began as the text "an old picture", which does not load as an image and would give
    // a size of 0 x 0. The full size proves that the new picture arrived behind the link.
    EXPECT_TRUE(QImage(files.path(QStringLiteral("old.png"))).size() == QSize(576, 384));
    // Nothing half written, no picture of a refused export.
    EXPECT_EQ(QDir(files.folder())
                  .entryList({QStringLiteral(".kwe-*"), QStringLiteral("all-0[1-9].png")},
                             QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("all-03.png")});
}

// Needs real file systems, because root, who may mount them, is not stopped by folder permissions.
// Where mounting is not possible the test is skipped, not failed.
TEST(CommandLineTest, ExportToAFullOrReadOnlyDiskGivesTheReason)
{
    const SetFiles files;
    SmallFileSystem full;
    SmallFileSystem readOnly(SmallFileSystem::ReadOnly);
    if (!full.mounted() || !readOnly.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root with CAP_SYS_ADMIN)";
    // Fill the small disk to the last byte.
    {
        // Unbuffered, so that each write() meets the disk and returns its result at once; with a
        // buffer the loop could count bytes that had no room. The inner scope closes the file
        // before the export runs.
        QFile filler(full.path() + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // A write that fits in part still returns more than 0, so the loop goes round once more
        // and ends when not a single byte is accepted.
        while (filler.write(block) > 0) {
        }
    }
    struct Case {
        QString picture;
        QString reason;
    };
    const Case cases[] = {
        {full.path() + QStringLiteral("/map.png"), QStringLiteral("ディスクの空き容量が足りません。")},
        {readOnly.path() + QStringLiteral("/map.png"), QStringLiteral("読み取り専用のファイルシステムです。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture.toStdString());
        const ProcessRun run = runKwe({"--export-png", "good.kw", c.picture}, files.folder());
        EXPECT_EQ(run.status, 73);
        EXPECT_EQ(run.err, c.picture + QStringLiteral(": 画像を書き込めませんでした。") + c.reason + '\n');
        EXPECT_FALSE(QFile::exists(c.picture));
    }
    // Hidden entries are listed as well, so a temporary file left behind by the failed export
    // would show up beside the filler.
    EXPECT_EQ(QDir(full.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("filler")});
}

// Opening /dev/full succeeds and each write to it fails for lack of space, which makes it a test
// of whether the program looks at the result of its output, the last flush included.
TEST(CommandLineTest, AReportThatCannotBeWrittenEndsWithStatus74)
{
    const SetFiles files;
    const QString full = QStringLiteral("kwe: 標準出力に書き込めませんでした。ディスクの空き容量が足りません。\n");
    struct Case {
        QStringList arguments;
        QString standardOutput;
        int status;
        QString err;
    };
    // The second case would end with 2 for the refused file if the report could be written; the
    // failed output outranks that. With /dev/null the writes succeed, so the status 1 for the
    // error in findings.kw comes through.
    const Case cases[] = {
        {{"--check", "clean.kw"}, "/dev/full", 74, full},
        {{"--check", "findings.kw", "refused.kw"}, "/dev/full", 74, full},
        {{"--help"}, "/dev/full", 74, full},
        {{"--version"}, "/dev/full", 74, full},
        // A report that nobody reads but that was written, and an export,
        // which writes nothing to standard output.
        {{"--check", "findings.kw"}, "/dev/null", 1, ""},
        {{"--export-png", "good.kw", "a.png"}, "/dev/full", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.arguments.join(' ') + " > " + c.standardOutput).toStdString());
        const ProcessRun run = runKwe(c.arguments, files.folder(), {.standardOutput = c.standardOutput});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }

    // Standard output closed: the first file opened must not take its place.
    const ProcessRun closed = runScript(QStringLiteral("exec \"$KWE\" --check clean.kw >&-"), files.folder());
    // A newly opened file gets the lowest free descriptor, which is 1 once standard output is
    // closed. The set being read could then receive the report, hence the check below that
    // clean.kw still begins with its own header bytes.
    EXPECT_EQ(closed.status, 74);
    EXPECT_EQ(closed.err,
              QStringLiteral("kwe: 標準出力に書き込めませんでした。ファイル記述子が閉じているか無効です。\n"));
    EXPECT_EQ(files.bytesOf(QStringLiteral("clean.kw")).left(4), QByteArray("\x82\x6a\x82\x76"));
}

TEST(CommandLineTest, EveryFileNameStaysOnOneLine)
{
    SetFiles files;
    const QByteArray clean = files.bytesOf(QStringLiteral("clean.kw"));
    const QByteArray refused = files.bytesOf(QStringLiteral("refused.kw"));
    // Printed as it is, this name would put a line "x: OK" into the report, a good result for a
    // file that was never given.
    files.write(QStringLiteral("x: OK\ny.kw"), refused);
    files.write(QStringLiteral("tab\there.kw"), clean);
    files.write(QStringLiteral("\"quoted.kw"), clean);
    files.write(QStringLiteral("back\\slash \"mid\".kw"), refused);
    const ProcessRun run =
        runKwe({"--check", "x: OK\ny.kw", "tab\there.kw", "\"quoted.kw", "back\\slash \"mid\".kw"}, files.folder());
    EXPECT_EQ(run.status, 2);
    // A line break or tab in a name, or a quotation mark at its start, brings the quoted form with
    // backslash escapes. The last name has a backslash and quotation marks further in and is
    // printed unchanged; as it does not begin with a quotation mark, a reader can still tell the
    // two forms apart.
    EXPECT_EQ(run.out, QStringLiteral("\"x: OK\\ny.kw\": ファイル形式が違います。\n"
                                      "\"tab\\there.kw\": OK\n"
                                      "\"\\\"quoted.kw\": OK\n"
                                      "back\\slash \"mid\".kw: ファイル形式が違います。\n"));
}

TEST(CommandLineTest, NamesThatAreNotUtf8AreReadAndPrintedAsGiven)
{
    const SetFiles files;
    // "問題.kw" and "新.png" in Shift_JIS, made and named by the shell.
    const QString names =
        QStringLiteral("set=$(printf '\\226\\342\\221\\350.kw'); picture=$(printf '\\220\\126.png'); ");
    // The second name, "x" before the first, does not exist. It gives the status 2 and shows that
    // the error line, too, carries the name byte for byte.
    const ProcessRun run = runScript(
        names + QStringLiteral("cp clean.kw \"$set\" && exec \"$KWE\" --check \"$set\" \"x$set\""), files.folder());
    EXPECT_EQ(run.status, 2);
    // Compared as bytes because the output mixes two encodings: the names as given and the
    // messages in UTF-8.
    EXPECT_EQ(run.outBytes, QByteArray("\x96\xE2\x91\xE8.kw: OK\n"
                                       "x\x96\xE2\x91\xE8.kw: ファイルを読み込めませんでした。"
                                       "ファイルまたはフォルダーが見つかりません。\n"));
    // The second export writes onto the set itself and runs only if the first succeeded. Its
    // standard error is joined to standard output because ProcessRun keeps the raw bytes of
    // standard output alone.
    const ProcessRun exported = runScript(names + QStringLiteral("\"$KWE\" --export-png \"$set\" \"$picture\" && "
                                                                 "exec \"$KWE\" --export-png \"$set\" \"$set\" 2>&1"),
                                          files.folder());
    EXPECT_EQ(exported.status, 64);
    EXPECT_EQ(exported.outBytes,
              QByteArray("\x96\xE2\x91\xE8.kw: 読み込む問題データファイルと同じファイルには書き出せません。\n"));
    // The name is put together from bytes and tested with access(), which takes them as they are;
    // a detour through QString could change bytes that are not valid UTF-8.
    const QByteArray picture = QFile::encodeName(files.folder()) + "/\x90\x56.png";
    EXPECT_EQ(::access(picture.constData(), R_OK), 0) << "the picture under its own name";
}

TEST(CommandLineTest, FilesThatWouldKeepTheReadWaitingAreRefused)
{
    SetFiles files;
    // Nobody writes to this pipe, so a plain open for reading would wait for a writer and the run
    // would end at the time limit.
    ASSERT_EQ(::mkfifo(QFile::encodeName(files.path(QStringLiteral("pipe.kw"))).constData(), 0600), 0);
    QStringList arguments{"--check", "pipe.kw"};
    QString expected = QStringLiteral("pipe.kw: ファイルを読み込めませんでした。通常のファイルではありません。\n");
    // Reading /proc/kmsg can wait for the next kernel message. The case is added where this file
    // can be read, as elsewhere another reason could be reported; argument and expected line must
    // be added together.
    if (kernelMessagesReadable()) {
        arguments << QStringLiteral("/proc/kmsg");
        expected += QStringLiteral("/proc/kmsg: ファイルを読み込めませんでした。通常のファイルではありません。\n");
    }
    const ProcessRun run = runKwe(arguments, files.folder());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, expected);
}

TEST(CommandLineTest, TheEditorWithoutADisplaySaysSoInJapanese)
{
    const SetFiles files;
    const QString message =
        QStringLiteral("kwe: ディスプレイを開けないため、エディタを起動できません。"
                       "ウィンドウを使わない --check と --export-png はディスプレイなしで使えます。\n");
    struct Case {
        QStringList arguments;
        QString display;
    };
    // An empty display leaves DISPLAY unset, while ":4711" sets it to a server that does not
    // answer. Both must end in the same message and status 69, with or without a file to open.
    const Case cases[] = {
        {{}, ""},
        {{"good.kw"}, ""},
        // A display that no server serves.
        {{}, ":4711"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.arguments.join(' ') + " DISPLAY=" + c.display).toStdString());
        const ProcessRun run = runKwe(c.arguments, files.folder(), {.display = c.display});
        EXPECT_EQ(run.status, 69);
        EXPECT_EQ(run.err, message);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// The pictures against the map surface of the editor that has opened the
// same set and shows the same question.
class ExportedPictureTest : public EditorTest
{
protected:
    // Brings both sides of a comparison to one format without alpha, since images in different
    // formats could compare as unequal although they look the same.
    static QImage pixels(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

    // The map surface of question `question`, with or without the grid; with
    // the details, as the screen shows it with them.
    QImage surfaceOf(int question, bool grid, bool details = false)
    {
        // The scroll bar counts questions from 1, as --question does. The menu entries toggle, so
        // each is triggered only when its state differs from the wanted one; the window keeps that
        // state for the next call.
        main().HScroll1->setValue(question);
        if (main().mnuGrid->isChecked() != grid)
            main().mnuGrid->trigger();
        if (main().mnuDetails->isChecked() != details)
            main().mnuDetails->trigger();
        return details ? pixels(main().Picture1->grab().toImage()) : pixels(mapImage());
    }

    SetFiles files;
};

TEST_F(ExportedPictureTest, PicturesAreWhatTheMapSurfaceShows)
{
    main().openFile(files.path(QStringLiteral("good.kw")));
    // Stops here if the set was not opened, as every later comparison would otherwise be made
    // against the wrong map.
    ASSERT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + files.path(QStringLiteral("good.kw")));

    struct Case {
        QStringList arguments;
        QString picture;
        int question;
        bool grid;
        bool details;
    };
    const Case cases[] = {
        {{}, "default.png", 1, false, false},
        {{"--question", "4"}, "q4.png", 4, false, false},
        {{"--question", "10", "--grid"}, "q10grid.png", 10, true, false},
        {{"--question", "3", "--details"}, "q3details.png", 3, false, true},
        {{"--question", "7", "--details", "--grid"}, "q7both.png", 7, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture.toStdString());
        // The options stand behind the two file names here, so these runs also show that they are
        // accepted in that place.
        const ProcessRun run = runKwe(QStringList{"--export-png", "good.kw", c.picture} << c.arguments, files.folder());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QImage picture(files.path(c.picture));
        EXPECT_EQ(picture.size(), QSize(576, 384));
        EXPECT_TRUE(pixels(picture) == surfaceOf(c.question, c.grid, c.details));
    }
    // The details are drawn over the cells, so they show.
    EXPECT_FALSE(surfaceOf(3, false, true) == surfaceOf(3, false));

    // Every question to its own picture; the questions differ, so a picture
    // of the wrong question shows.
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid" : "no grid");
        QStringList arguments{"--export-png", "good.kw", "all.png", "--question", "all"};
        if (grid)
            arguments << QStringLiteral("--grid");
        // The second round writes over the ten pictures of the first. A run that left the old
        // files in place would fail the comparison, because the surface now shows the grid.
        const ProcessRun run = runKwe(arguments, files.folder());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        for (int q = 1; q <= kQuestionCount; ++q) {
            const QImage picture(files.path(QStringLiteral("all-%1.png").arg(q, 2, 10, QLatin1Char('0'))));
            EXPECT_TRUE(pixels(picture) == surfaceOf(q, grid)) << "question " << q;
        }
    }
    // Guards the loop above: if the surface did not change with the question, ten equal pictures
    // would pass.
    EXPECT_FALSE(surfaceOf(1, false) == surfaceOf(2, false));
}

TEST_F(ExportedPictureTest, TheContactSheetIsWhatTheOverviewShows)
{
    main().openFile(files.path(QStringLiteral("good.kw")));
    main().mnuOverview->trigger();
    OverviewWindow &overview = *editor->overviewWindow();
    // The overview draws its tiles after the window has opened; a grab taken while a refresh is
    // pending could show unfinished tiles.
    ASSERT_TRUE(waitUntil([&] { return !overview.refreshPending(); }));

    const ProcessRun run = runKwe({"--export-png", "good.kw", "sheet.png", "--question", "sheet"}, files.folder());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage sheet = pixels(QImage(files.path(QStringLiteral("sheet.png"))));
    ASSERT_EQ(sheet.size(), tileGridSize(kContactSheetColumns));
    QWidget &grid = *overview.tileGrid();
    // Compares tile by tile, with the place in the sheet from tilePlace() and the place in the
    // window from tileRect(), so the two may arrange their tiles differently. Slots count from 0,
    // hence the + 1 in the message.
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        const QImage shown = pixels(grid.grab(overview.tileRect(slot)).toImage());
        EXPECT_TRUE(sheet.copy(tilePlace(slot, kContactSheetColumns)) == shown) << "question " << slot + 1;
    }
}

} // namespace
} // namespace kwe::test
