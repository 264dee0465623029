// Files named on the command line and files dropped on the main window are
// opened as the Open command opens them.
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "platform/file_names.h"
#include "platform/qt_dialogs.h"
#include "shell/command_line.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

const QString kUntitled = QStringLiteral("ＫＷＥ - 名称未設定");

class OpenFromOutsideTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        QuestionBank bank;
        bank.fill(emptyQuestion());
        bank[0].Title = u"一つ目のファイル";
        write("good.kw", encodeQuestionFile(bank).bytes);
        bank[0].Title = u"二つ目のファイル";
        write("second.kw", encodeQuestionFile(bank).bytes);
        write("refused.kw", "not a question file\r\n");
        ASSERT_TRUE(QDir().mkpath(path("folder.kw")));
    }

    // A fresh editor, as a new start of the program makes it.
    void restart()
    {
        editor.reset();
        dialogs.prompts.clear();
        SetUp();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    void write(const char *name, const std::string &bytes)
    {
        QFile file(path(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // What the window answered to each event of a drag, as the platform
    // passes it on to the source: the action it accepted, or none.
    struct DragAnswers {
        Qt::DropAction proposed = Qt::IgnoreAction;
        Qt::DropAction enter = Qt::IgnoreAction, move = Qt::IgnoreAction, drop = Qt::IgnoreAction;
    };
    static Qt::DropAction answer(const QDropEvent &event)
    {
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    // Drags `data` over `widget` of the main window and drops it there, as
    // the platform delivers a drag to the main window's native window: the
    // drag enters, moves, and is dropped, or leaves without a drop when the
    // window did not take it. The source offers `actions`; the keys held
    // decide which one it proposes.
    DragAnswers dragAndDropOn(QWidget *widget, const QMimeData &data, Qt::DropActions actions = Qt::CopyAction,
                              Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QWindow *window = main().windowHandle();
        const QPointF at = widget->mapTo(&main(), QPointF(widget->rect().center()));
        DragAnswers answers;
        QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, keys);
        answers.proposed = enter.proposedAction();
        QApplication::sendEvent(window, &enter);
        answers.enter = answer(enter);
        // The move that follows comes as the platform sends it: already
        // accepted with the action the enter accepted, when one was.
        QDragMoveEvent move(at.toPoint(), actions, &data, Qt::LeftButton, keys);
        if (answers.enter & actions) {
            move.setDropAction(answers.enter);
            move.accept();
        }
        QApplication::sendEvent(window, &move);
        answers.move = answer(move);
        if (answers.enter == Qt::IgnoreAction || answers.move == Qt::IgnoreAction) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(window, &leave);
            return answers;
        }
        QDropEvent drop(at, actions, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(window, &drop);
        answers.drop = answer(drop);
        QApplication::processEvents();
        return answers;
    }

    // A drag of `data` over the map, dropped there; true when the window
    // took it.
    bool dragAndDrop(const QMimeData &data) { return dragAndDropOn(main().Picture1, data).drop != Qt::IgnoreAction; }

    static std::unique_ptr<QMimeData> urls(const QList<QUrl> &list)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(list);
        return data;
    }

    QString title() { return main().Text1->text(); }

    QTemporaryDir dir;
};

// The first file and 299 more, as a shell gives them for "kwe *.kw"; the
// message names the first five of the others.
QStringList threeHundredFiles(const QString &first)
{
    QStringList files{first};
    for (int n = 2; n <= 300; ++n)
        files << QStringLiteral("set%1.kw").arg(n, 3, 10, QLatin1Char('0'));
    return files;
}

const QString kManyMessage = QStringLiteral("一度に開けるファイルは一つだけです。次のファイルは開きませんでした。\n"
                                            "set002.kw\nset003.kw\nset004.kw\nset005.kw\nset006.kw\n"
                                            "ほか 294 個のファイル");

TEST_F(OpenFromOutsideTest, NamedFilesOpenTheFirstAsOpenDoes)
{
    const QStringList manyFiles = threeHundredFiles(path("good.kw"));
    const QString manyMessage = kManyMessage;
    struct Case {
        const char *name;
        QStringList files;
        QString caption;
        QString title;
        std::vector<QString> messages;
    };
    const Case cases[] = {
        {"none", {}, kUntitled, "", {}},
        {"one", {path("good.kw")}, "ＫＷＥ - " + path("good.kw"), "一つ目のファイル", {}},
        {"three",
         {path("good.kw"), path("second.kw"), "other.kw"},
         "ＫＷＥ - " + path("good.kw"),
         "一つ目のファイル",
         {"一度に開けるファイルは一つだけです。次のファイルは開きませんでした。\n" + path("second.kw") + "\nother.kw"}},
        {"refused", {path("refused.kw")}, kUntitled, "", {"ファイル形式が違います。"}},
        // A name that would break the list into two lines is shown as one.
        {"a line break",
         {path("good.kw"), "two\nlines.kw"},
         "ＫＷＥ - " + path("good.kw"),
         "一つ目のファイル",
         {"一度に開けるファイルは一つだけです。次のファイルは開きませんでした。\n\"two\\nlines.kw\""}},
        {"three hundred", manyFiles, "ＫＷＥ - " + path("good.kw"), "一つ目のファイル", {manyMessage}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openNamedFiles(*editor, c.files);
        EXPECT_EQ(main().windowTitle(), c.caption);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(dialogs.messages(), c.messages);
    }
}

TEST_F(OpenFromOutsideTest, ANamedFileShowsItsWholePath)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    openNamedFiles(*editor, {QStringLiteral("good.kw")});
    QDir::setCurrent(before);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + path("good.kw"));
    EXPECT_EQ(editor->fileCommands().currentFileName(), path("good.kw"));
    EXPECT_EQ(title(), QStringLiteral("一つ目のファイル"));
}

TEST_F(OpenFromOutsideTest, NamedFilesThatAreNotUtf8AreOpened)
{
    // "問題.kw" in Shift_JIS, in a folder "古" in Shift_JIS, named in full
    // and from the folder; the caption shows the whole path either way.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/\x8C\xC3";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QByteArray name = folder + "/\x96\xE2\x91\xE8.kw";
    ASSERT_TRUE(QFile::copy(path("good.kw"), dir.filePath(QStringLiteral("copy.kw"))));
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("copy.kw"))).constData(), name.constData()), 0);
    const QString before = QDir::currentPath();
    for (const QByteArray &given : {name, QByteArray("\x96\xE2\x91\xE8.kw")}) {
        SCOPED_TRACE(given.toHex().toStdString());
        restart();
        ASSERT_EQ(::chdir(folder.constData()), 0);
        char program[] = "kwe";
        QByteArray argument = given;
        char *argv[] = {program, argument.data(), nullptr};
        const CommandLine commandLine = parseCommandLine(argumentsOf(2, argv));
        openNamedFiles(*editor, commandLine.files);
        QDir::setCurrent(before);
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(title(), QStringLiteral("一つ目のファイル"));
        EXPECT_EQ(encodeFileName(editor->fileCommands().currentFileName()), name);
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + decodeFileName(name));
    }
}

// The real message box, with the names of 299 files not opened: it must fit
// on a small screen with its button.
TEST(ManyNamedFilesTest, TheMessageFitsOnTheScreen)
{
    QTemporaryDir dir;
    QuestionBank bank;
    bank.fill(emptyQuestion());
    QFile file(dir.filePath(QStringLiteral("good.kw")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(encodeQuestionFile(bank).bytes));
    file.close();

    QtDialogs dialogs;
    Editor editor(dialogs);
    editor.start();
    QString text;
    int height = 0;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        height = box->frameGeometry().height();
        box->accept();
    });
    openNamedFiles(editor, threeHundredFiles(file.fileName()));
    EXPECT_EQ(text, kManyMessage);
    EXPECT_GT(height, 0);
    EXPECT_LT(height, 400);
}

TEST_F(OpenFromOutsideTest, DroppedFileOpensAsOpenDoes)
{
    // Several files: the first alone, without a word about the others.
    EXPECT_TRUE(dragAndDrop(*urls({QUrl::fromLocalFile(path("good.kw")), QUrl::fromLocalFile(path("second.kw"))})));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + path("good.kw"));
    EXPECT_EQ(title(), QStringLiteral("一つ目のファイル"));
    EXPECT_TRUE(dialogs.messages().empty());

    // A file the reader refuses: Open's message, and the set and the caption
    // stay.
    EXPECT_TRUE(dragAndDrop(*urls({QUrl::fromLocalFile(path("refused.kw"))})));
    EXPECT_EQ(dialogs.messages(), std::vector<QString>{QStringLiteral("ファイル形式が違います。")});
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + path("good.kw"));
    EXPECT_EQ(title(), QStringLiteral("一つ目のファイル"));
}

TEST_F(OpenFromOutsideTest, DropsOfWhatIsNotAFileAreRefused)
{
    auto text = std::make_unique<QMimeData>();
    text->setText(path("good.kw"));
    struct Case {
        const char *name;
        std::unique_ptr<QMimeData> data;
    };
    Case cases[] = {
        {"a web address first",
         urls({QUrl(QStringLiteral("https://example.com/set.kw")), QUrl::fromLocalFile(path("good.kw"))})},
        {"a folder", urls({QUrl::fromLocalFile(path("folder.kw"))})},
        {"text", std::move(text)},
        {"no address", urls({})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(dragAndDrop(*c.data));
        // Dropped all the same: nothing happens either.
        QDropEvent drop(QPointF(100, 200), Qt::CopyAction, c.data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main(), &drop);
        QApplication::processEvents();
        EXPECT_EQ(main().windowTitle(), kUntitled);
        EXPECT_TRUE(dialogs.prompts.empty());
    }
}

// What a file manager offers: the file's address, and its path as text.
static std::unique_ptr<QMimeData> fileAsAManagerOffersIt(const QString &path)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(path)});
    data->setText(path);
    return data;
}

TEST_F(OpenFromOutsideTest, AFileIsTakenAsACopyWhateverTheSourceProposes)
{
    const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    struct Case {
        const char *name;
        Qt::DropActions offered;
        Qt::KeyboardModifiers keys;
        Qt::DropAction proposed;
        bool taken;
    };
    const Case cases[] = {
        {"move proposed (Shift held)", all, Qt::ShiftModifier, Qt::MoveAction, true},
        {"copy proposed (Ctrl held)", all, Qt::ControlModifier, Qt::CopyAction, true},
        {"link proposed (Ctrl+Shift held)", all, Qt::ControlModifier | Qt::ShiftModifier, Qt::LinkAction, true},
        {"copy or move, move proposed", Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, Qt::MoveAction, true},
        {"only copy offered", Qt::CopyAction, Qt::NoModifier, Qt::CopyAction, true},
        // An answer may name only an offered action: a source that offers
        // only a move would read any acceptance as a move.
        {"only move offered", Qt::MoveAction, Qt::NoModifier, Qt::MoveAction, false},
        {"only link offered", Qt::LinkAction, Qt::NoModifier, Qt::LinkAction, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        typeInto(main().Text1, QStringLiteral("作りかけ"));
        const DragAnswers answers =
            dragAndDropOn(main().Picture1, *fileAsAManagerOffersIt(path("good.kw")), c.offered, c.keys);
        ASSERT_EQ(answers.proposed, c.proposed);
        const Qt::DropAction taken = c.taken ? Qt::CopyAction : Qt::IgnoreAction;
        EXPECT_EQ(answers.enter, taken);
        EXPECT_EQ(answers.move, taken);
        EXPECT_EQ(answers.drop, taken);
        EXPECT_TRUE(QFile::exists(path("good.kw")));
        EXPECT_EQ(main().windowTitle(), c.taken ? QStringLiteral("ＫＷＥ - ") + path("good.kw") : kUntitled);
        EXPECT_EQ(title(), c.taken ? QStringLiteral("一つ目のファイル") : QStringLiteral("作りかけ"));
        EXPECT_TRUE(dialogs.prompts.empty());
    }
}

// The text fields would take the path as text; a file dropped on them opens
// as on the rest of the window.
TEST_F(OpenFromOutsideTest, AFileDroppedOnATextFieldOpensAndIsNotTyped)
{
    struct Case {
        const char *name;
        QLineEdit *(*field)(Form11 &);
    };
    const Case cases[] = {
        {"the title", [](Form11 &w) { return w.Text1; }},
        {"the turn limit", [](Form11 &w) { return w.Text2; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        typeInto(main().Text1, QStringLiteral("作りかけ"));
        typeInto(main().Text2, QStringLiteral("300"));
        QLineEdit *field = c.field(main());
        const DragAnswers answers = dragAndDropOn(field, *fileAsAManagerOffersIt(path("good.kw")),
                                                  Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier);
        EXPECT_EQ(answers.drop, Qt::CopyAction);
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + path("good.kw"));
        EXPECT_EQ(title(), QStringLiteral("一つ目のファイル"));
        EXPECT_EQ(main().Text2->text(), QStringLiteral("0"));
        EXPECT_EQ(bank()[0].Title, u"一つ目のファイル");
        EXPECT_TRUE(QFile::exists(path("good.kw")));

        // A file the reader refuses: Open's message; the fields and the
        // set stay as the good file left them.
        typeInto(main().Text1, QStringLiteral("作りかけ"));
        EXPECT_EQ(dragAndDropOn(field, *fileAsAManagerOffersIt(path("refused.kw"))).drop, Qt::CopyAction);
        EXPECT_EQ(dialogs.messages(), std::vector<QString>{QStringLiteral("ファイル形式が違います。")});
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + path("good.kw"));
        EXPECT_EQ(title(), QStringLiteral("作りかけ"));
        EXPECT_EQ(main().Text2->text(), QStringLiteral("0"));

        // A source that offers only a move: refused here too, not typed.
        const DragAnswers moveOnly = dragAndDropOn(field, *fileAsAManagerOffersIt(path("second.kw")), Qt::MoveAction);
        EXPECT_EQ(moveOnly.enter, Qt::IgnoreAction);
        EXPECT_EQ(title(), QStringLiteral("作りかけ"));
        EXPECT_EQ(main().Text2->text(), QStringLiteral("0"));
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + path("good.kw"));
    }
}

} // namespace
} // namespace kwe::test
