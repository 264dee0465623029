// Files named on the command line are opened as the Open command opens them.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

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

} // namespace
} // namespace kwe::test
