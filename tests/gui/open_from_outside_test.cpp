// Files named on the command line and files dropped on the main window are
// opened as the Open command opens them.
#include <memory>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#include "file/file_commands.h"
#include "file/format/question_file.h"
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

TEST_F(OpenFromOutsideTest, NamedFilesOpenTheFirstAsOpenDoes)
{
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
