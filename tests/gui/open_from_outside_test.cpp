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

    // Drags `data` over the map and drops it there, as the platform delivers
    // it to the main window's native window; a drag that is not accepted
    // leaves again without a drop. True when the drag was accepted.
    bool dragAndDrop(const QMimeData &data)
    {
        QWindow *window = main().windowHandle();
        const QPointF onMap = main().Picture1->mapTo(&main(), main().Picture1->rect().center());
        QDragEnterEvent enter(onMap.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        if (!enter.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(window, &leave);
            return false;
        }
        QDropEvent drop(onMap, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        QApplication::processEvents();
        return true;
    }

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
    EXPECT_EQ(editor->fileCommands->currentFileName(), path("good.kw"));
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
        EXPECT_EQ(encodeFileName(editor->fileCommands->currentFileName()), name);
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

} // namespace
} // namespace kwe::test
