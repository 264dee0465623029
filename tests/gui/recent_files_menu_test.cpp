// The recent sets in the file menu: the sets last opened or saved, most
// recent first, eight at most, opened as Open opens them.
#include <QDir>
#include <QFile>
#include <QMenu>

#include "file/file_commands.h"
#include "shell/recent_files_menu.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"
#include "support/written_set.h"

namespace kwe::test {
namespace {

class RecentFilesMenuTest : public EditorTest
{
protected:
    // The file menu's items as they would show: captions, "-" for separators.
    QStringList fileMenu()
    {
        emit main().mnuFile->aboutToShow();
        QStringList captions;
        for (QAction *item : main().mnuFile->actions())
            captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return captions;
    }
    QStringList menuWith(const QStringList &recent)
    {
        QStringList captions = described;
        if (!recent.isEmpty())
            captions = described.mid(0, 5) + recent + QStringList{QStringLiteral("-"), described.last()};
        return captions;
    }
    QAction *recentItem(int number) { return editor->recentFilesMenu()->items().value(number - 1); }

    // A set file as the editor writes the set it holds.
    QString setFile(const QString &name)
    {
        const QString file = userData.filePath(name);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        const std::string bytes = writtenBytes(editor->document());
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes.data(), qint64(bytes.size())));
        return file;
    }
    void open(const QString &file)
    {
        dialogs.fileAnswers = {file};
        main().mnuLoadFile->trigger();
    }

    const QStringList described = {"新規作成(&N)", "開く(&O)...", "保存(&S)", "名前を付けて保存(&A)...", "-",
                                   "終了(&X)"};
};

TEST_F(RecentFilesMenuTest, OpenedAndSavedSetsComeFirstEightAtMostWithTheirFolders)
{
    EXPECT_EQ(fileMenu(), described);
    for (int i = 1; i <= 9; ++i)
        open(setFile(QStringLiteral("set%1.kw").arg(i)));
    const QString inFolder = setFile(QStringLiteral("folder & more/a&b.kw"));
    open(inFolder);
    EXPECT_EQ(fileMenu(), menuWith({"&1 a&&b.kw", "&2 set9.kw", "&3 set8.kw", "&4 set7.kw", "&5 set6.kw", "&6 set5.kw",
                                    "&7 set4.kw", "&8 set3.kw"}));
    EXPECT_EQ(recentItem(1)->toolTip(), userData.filePath(QStringLiteral("folder & more")));
    EXPECT_EQ(recentItem(2)->toolTip(), userData.path());
    EXPECT_TRUE(main().mnuFile->toolTipsVisible());

    // Save As and Save put the set first; one already listed moves up.
    dialogs.fileAnswers = {userData.filePath(QStringLiteral("saved.kw"))};
    main().mnuSaveAs->trigger();
    open(userData.filePath(QStringLiteral("set5.kw")));
    main().mnuSaveFile->trigger();
    EXPECT_EQ(fileMenu(), menuWith({"&1 set5.kw", "&2 saved.kw", "&3 a&&b.kw", "&4 set9.kw", "&5 set8.kw", "&6 set7.kw",
                                    "&7 set6.kw", "&8 set4.kw"}));
    // Each has its own access key, and none is one of the described items'.
    QList<QKeySequence> keys;
    for (QAction *item : main().mnuFile->actions())
        if (!item->isSeparator())
            keys << QKeySequence::mnemonic(item->text());
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys.count(keys[i]), 1) << keys[i].toString().toStdString();
    EXPECT_EQ(QKeySequence::mnemonic(recentItem(8)->text()), QKeySequence(Qt::ALT | Qt::Key_8));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(RecentFilesMenuTest, ChoosingOneOpensItAsOpenDoes)
{
    typeInto(main().Text1, QStringLiteral("A"));
    const QString a = setFile(QStringLiteral("a.kw"));
    typeInto(main().Text1, QStringLiteral("B"));
    const QString b = setFile(QStringLiteral("b.kw"));
    open(a);
    open(b);
    ASSERT_EQ(fileMenu(), menuWith({"&1 b.kw", "&2 a.kw"}));

    // By its access key in the open menu, as the keyboard chooses it.
    main().mnuFile->popup(main().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(waitUntil([this] { return main().mnuFile->isVisible(); }));
    QTest::keyClick(main().mnuFile, Qt::Key_2);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + a);
    EXPECT_EQ(editor->fileCommands().currentFileName(), a);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("A"));
    EXPECT_EQ(fileMenu(), menuWith({"&1 a.kw", "&2 b.kw"}));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RecentFilesMenuTest, AFileThatIsGoneIsRefusedAsOpenRefusesItAndLeavesTheList)
{
    struct Case {
        const char *name;
        void (*change)(const QString &file);
        bool leaves;
    };
    const Case cases[] = {
        // Another set file is a set as long as it reads.
        {"not a set any more",
         [](const QString &file) {
             QFile out(file);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write("notes\r\n") == 7);
         },
         false},
        {"gone", [](const QString &file) { ASSERT_TRUE(QFile::remove(file)); }, true},
    };
    for (const Case &c : cases) {
        const QString kept = setFile(QStringLiteral("kept.kw"));
        const QString file = setFile(QStringLiteral("changed.kw"));
        open(file);
        open(kept);
        ASSERT_EQ(fileMenu(), menuWith({"&1 kept.kw", "&2 changed.kw"})) << c.name;
        c.change(file);
        typeInto(main().Text1, QStringLiteral("unsaved"));
        const std::string before = writtenBytes(editor->document());

        // What Open says of it, then the same from the list.
        dialogs.prompts.clear();
        open(file);
        const std::vector<QString> openSays = dialogs.messages();
        ASSERT_EQ(openSays.size(), 1u) << c.name;
        dialogs.prompts.clear();
        recentItem(2)->trigger();
        EXPECT_EQ(dialogs.messages(), openSays) << c.name;
        EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - ") + kept) << c.name;
        EXPECT_EQ(writtenBytes(editor->document()), before) << c.name;
        EXPECT_EQ(fileMenu(), c.leaves ? menuWith({"&1 kept.kw"}) : menuWith({"&1 kept.kw", "&2 changed.kw"}))
            << c.name;
    }
    // The last one gone, the menu is as it always was.
    ASSERT_TRUE(QFile::remove(userData.filePath(QStringLiteral("kept.kw"))));
    recentItem(1)->trigger();
    EXPECT_EQ(fileMenu(), described);
}

TEST_F(RecentFilesMenuTest, EditorsSideBySideShareOneList)
{
    const QString first = setFile(QStringLiteral("first.kw"));
    const QString second = setFile(QStringLiteral("second.kw"));
    open(first);
    // Its own settings, on the same file, as another editor's are.
    QSettings otherSettings(userData.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    ScriptedDialogs otherDialogs;
    Editor other(otherDialogs, EditorStorage{QString(), &otherSettings, {}});
    other.start();
    otherDialogs.fileAnswers = {second};
    other.mainWindow().mnuLoadFile->trigger();
    EXPECT_EQ(fileMenu(), menuWith({"&1 second.kw", "&2 first.kw"}));
}

} // namespace
} // namespace kwe::test
