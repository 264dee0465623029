#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "file/format/question_file.h"
#include "map/map_render.h"
#include "map/palette_window.h"
#include "model/set_checker.h"
#include "placement/monster_dialog.h"
#include "platform/text.h"
#include "shell/check_window.h"
#include "support/clean_question.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

// The editor as it starts, with the check window's rows at hand.
class CheckWindowDriver : public EditorTest
{
protected:
    CheckWindow &window() { return *editor->checkWindow(); }

    // The rows' texts as the list shows them.
    QStringList rows()
    {
        QStringList texts;
        const QAbstractItemModel &model = *window().findingList->model();
        for (int i = 0; i < model.rowCount(); ++i)
            texts << model.index(i, 0).data().toString();
        return texts;
    }

    QModelIndex rowIndex(int row) { return window().findingList->model()->index(row, 0); }

    void doubleClickRow(int row)
    {
        QListView &list = *window().findingList;
        const QPoint at = list.visualRect(rowIndex(row)).center();
        doubleClickAt(list.viewport(), at, at);
    }

    // The rows of questions from..10 as they are while empty.
    static QStringList emptyRows(int from = 1)
    {
        QStringList texts;
        for (int q = from; q <= kQuestionCount; ++q)
            texts << QStringLiteral("問題%1 注意: 空の問題です。").arg(q);
        return texts;
    }

    // Paints (x, y) with the map-parts tool and the palette's open space.
    void paintSpace(int x, int y)
    {
        main().Option1->setChecked(true);
        editor->palette().Option1->click();
        pressCell(x, y);
    }
};

class CheckWindowTest : public CheckWindowDriver
{
protected:
    // Every question clean but 3 (a monster on a wall at (5, 5)) and 6 (no
    // stairs); question 1 is on view.
    void SetUp() override
    {
        CheckWindowDriver::SetUp();
        QuestionBank set;
        for (int q = 0; q < kQuestionCount; ++q)
            set[static_cast<size_t>(q)] = cleanQuestion();
        Question &three = set[2];
        three.Terrain(5, 5) = kTerrainWall;
        three.Monsters[1] = MonsterRec{7, 1, 5, 5, 0, 1, kFalse, 1};
        three.MonsterCount = 1;
        set[5].StairsX = 0;
        set[5].StairsY = 0;
        editor->document().replaceSet(set);
    }
};

TEST_F(CheckWindowTest, TheMenuItemEndsTheEditMenuAfterASeparator)
{
    const QList<QAction *> actions = main().mnuEdit->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions.back(), main().mnuCheck);
    EXPECT_EQ(actions.back()->text(), QStringLiteral("問題のチェック(&K)..."));
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
}

TEST_F(CheckWindowTest, ListsTheFindingsOfAllTenQuestionsInOrder)
{
    main().mnuCheck->trigger();
    ASSERT_TRUE(editor->checkWindow());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック - エラー 1 件、注意 1 件"));
    EXPECT_EQ(window().parentWidget(), &main());
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("問題3 (5, 5) 注意: モンスターが壁の中にいます。"),
                                   QStringLiteral("問題6 エラー: 階段がありません。")}));
    EXPECT_EQ(window().countLabel->text(), QStringLiteral("エラー 1 件、注意 1 件"));
}

TEST_F(CheckWindowTest, ChecksTheQuestionBeingEditedAsItStandsAndAgainOnRecheck)
{
    // Question 6 on view, its stairs placed but not yet stored.
    main().HScroll1->setValue(6);
    main().Option6->setChecked(true);
    pressCell(20, 20);
    main().mnuCheck->trigger();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("問題3 (5, 5) 注意: モンスターが壁の中にいます。")});

    // Removing them again and checking again finds it once more.
    doubleClickAt(main().Option6, QPoint(5, 5), QPoint(5, 5));
    click(window().recheckButton);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(window().countLabel->text(), QStringLiteral("エラー 1 件、注意 1 件"));

    // A set without findings says so.
    main().HScroll1->setValue(3);
    arrange([](Question &q) { q.Terrain(5, 5) = kTerrainSpace; });
    main().HScroll1->setValue(6);
    pressCell(20, 20);
    click(window().recheckButton);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(window().countLabel->text(), QStringLiteral("問題は見つかりませんでした。"));
}

TEST_F(CheckWindowTest, ADoubleClickLeadsToTheFindingsQuestionAndCell)
{
    // The outline's moment, short enough not to wait it out.
    main().setFindingOutlineMilliseconds(10);
    main().mnuCheck->trigger();
    ASSERT_EQ(workspace().CurrentQuestion, 0);
    doubleClickRow(0);

    EXPECT_EQ(workspace().CurrentQuestion, 2);
    EXPECT_EQ(main().HScroll1->value(), 3);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 3"));
    EXPECT_EQ(main().Label5->text(), QStringLiteral("( 5, 5)"));
    const int c = editor->cellPixels();
    EXPECT_EQ(main().Picture1->outlined(), QRect(4 * c, 4 * c, c, c));
    // The outline lies over the map; the map's image is the question's.
    QImage rendered;
    render(ws(), editor->document().catalogues(), rendered, false);
    EXPECT_TRUE(rendered == mapImage());
    // It goes after a moment.
    EXPECT_TRUE(waitUntil([this] { return main().Picture1->outlined().isNull(); }));

    // A finding without a cell switches the question and outlines nothing.
    doubleClickRow(1);
    EXPECT_EQ(workspace().CurrentQuestion, 5);
    EXPECT_EQ(main().Label5->text(), QStringLiteral("( 5, 5)"));
    EXPECT_TRUE(main().Picture1->outlined().isNull());
}

TEST_F(CheckWindowTest, AnEditMarksTheFindingsOutOfDateUntilTheNextCheck)
{
    main().mnuCheck->trigger();
    const QStringList checked = rows();

    // Moving to another question changes nothing of the set.
    main().HScroll1->setValue(2);
    main().HScroll1->setValue(1);
    EXPECT_FALSE(window().outOfDate());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック - エラー 1 件、注意 1 件"));

    // An edit: the rows stay, marked as made before it.
    main().Option6->setChecked(true);
    pressCell(20, 20);
    EXPECT_TRUE(window().outOfDate());
    EXPECT_EQ(rows(), checked);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック - エラー 1 件、注意 1 件（編集前の結果）"));
    EXPECT_EQ(window().countLabel->text(), QStringLiteral("エラー 1 件、注意 1 件（編集前の結果）"));

    click(window().recheckButton);
    EXPECT_FALSE(window().outOfDate());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック - エラー 1 件、注意 1 件"));
    EXPECT_EQ(window().countLabel->text(), QStringLiteral("エラー 1 件、注意 1 件"));

    // Undo is an edit too; the menu item checks afresh.
    main().mnuUndo->trigger();
    EXPECT_TRUE(window().outOfDate());
    main().mnuCheck->trigger();
    EXPECT_FALSE(window().outOfDate());
    EXPECT_EQ(rows(), checked);
}

TEST_F(CheckWindowTest, NewAndOpenCheckTheSetTheyBring)
{
    main().mnuCheck->trigger();
    main().Option6->setChecked(true);
    pressCell(20, 20);
    ASSERT_TRUE(window().outOfDate());

    dialogs.messageAnswers = {MessageAnswer::Ok};
    main().mnuNewFile->trigger();
    EXPECT_EQ(rows(), emptyRows());
    EXPECT_FALSE(window().outOfDate());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック - エラー 0 件、注意 10 件"));

    // A file of a set whose question 2 has no stairs.
    QuestionBank set;
    set.fill(cleanQuestion());
    set[1].StairsX = 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.kw"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = encodeQuestionFile(set).bytes;
        file.write(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    dialogs.fileAnswers.push_back(path);
    main().mnuLoadFile->trigger();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("問題2 エラー: 階段がありません。")});
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック - エラー 1 件、注意 0 件"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(CheckWindowTest, TheWindowCanBeResizedAndTheListTakesTheRoom)
{
    main().mnuCheck->trigger();
    const QSize first = window().size();
    const int listHeight = window().findingList->height();
    EXPECT_LT(window().minimumWidth(), first.width());
    EXPECT_EQ(window().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    window().resize(first.width() + 200, first.height() + 300);
    QApplication::processEvents();
    EXPECT_EQ(window().size(), QSize(first.width() + 200, first.height() + 300));
    EXPECT_EQ(window().findingList->height(), listHeight + 300);
    EXPECT_EQ(window().findingList->width(), window().width() - 2 * window().findingList->x());
    // The button stays below the list, inside the window.
    EXPECT_GT(window().recheckButton->y(), window().findingList->geometry().bottom());
    EXPECT_LE(window().recheckButton->geometry().bottom(), window().height());
}

// The editor as it starts: no file, every question empty.
using FreshCheckWindowTest = CheckWindowDriver;

TEST_F(FreshCheckWindowTest, ASetNeverSavedHasOnlyItsEmptyQuestions)
{
    main().mnuCheck->trigger();
    EXPECT_EQ(rows(), emptyRows());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック - エラー 0 件、注意 10 件"));

    // Question 1 made from the all-wall start and never saved: its open
    // cells, the player and the stairs, and nothing of the border ring.
    for (int x = 1; x <= 4; ++x)
        paintSpace(x, 1);
    main().Option6->setChecked(true);
    pressCell(4, 1);
    main().mnuCheck->trigger();
    EXPECT_EQ(rows(), emptyRows(2));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック - エラー 0 件、注意 9 件"));

    // Stairs moved into the wall beside the player are not reached.
    pressCell(2, 2);
    click(window().recheckButton);
    EXPECT_EQ(rows(), QStringList({QStringLiteral("問題1 (2, 2) 注意: 階段が壁の中にあります。"),
                                   QStringLiteral("問題1 (2, 2) 注意: 階段までプレイヤーから歩いて行けません"
                                                  "（つるはしを使う問題かもしれません）。")}) +
                          emptyRows(2));

    // After New, the same again, on any question.
    dialogs.messageAnswers = {MessageAnswer::Ok};
    main().mnuNewFile->trigger();
    main().HScroll1->setValue(7);
    main().mnuCheck->trigger();
    EXPECT_EQ(rows(), emptyRows());
}

TEST_F(FreshCheckWindowTest, ALongFindingAmongShortOnesCanBeReadToItsEnd)
{
    // Question 5 with its stairs walled in: the longest text of all, between
    // the short rows of the empty questions.
    Question walledIn = cleanQuestion();
    for (int x = 4; x <= 6; ++x)
        for (int y = 1; y <= 3; ++y)
            if (x != 5 || y != 2)
                walledIn.Terrain(x, y) = kTerrainWall;
    arrangeSet([&walledIn](QuestionBank &set, Question &) { set[4] = walledIn; });
    main().mnuCheck->trigger();
    QListView &list = *window().findingList;
    ASSERT_EQ(list.model()->rowCount(), 10);
    const QString longest = rowIndex(4).data().toString();
    ASSERT_TRUE(longest.endsWith(QStringLiteral("（つるはしを使う問題かもしれません）。")));

    window().resize(window().minimumSize());
    QApplication::processEvents();
    const int textWidth = list.fontMetrics().horizontalAdvance(longest);
    ASSERT_LT(list.viewport()->width(), textWidth);
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), textWidth);
    EXPECT_GE(list.visualRect(rowIndex(4)).width(), textWidth);
}

// Two monsters on one cell, as a file can hold them: A (action order 2) in
// the first entry, the one the map shows and the dialog opens, and G (order
// 1) after it.
class StackedMonstersOnScreenTest : public CheckWindowDriver
{
protected:
    void SetUp() override
    {
        CheckWindowDriver::SetUp();
        QuestionBank set = editor->document().bank();
        Question &q = set[0];
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                q.Terrain(x, y) = kTerrainSpace;
        q.Monsters[1] = MonsterRec{1, 1, 5, 5, 0, 1, kFalse, 2};
        q.Monsters[2] = MonsterRec{7, 1, 5, 5, 0, 1, kFalse, 1};
        q.MonsterCount = 2;
        q.StairsX = 10;
        q.StairsY = 10;
        editor->document().replaceSet(set);
        QApplication::processEvents();
    }

    // The kind the monster dialog shows when the monster tool opens (5, 5).
    QString kindTheDialogOpens()
    {
        QString kind;
        dialogs.modalSteps.push_back([&kind](QDialog *d) {
            Form14 &dialog = *static_cast<Form14 *>(d);
            kind = dialog.Combo1->currentText();
            dialog.Command2->click();
        });
        main().Option3->setChecked(true);
        pressCell(5, 5);
        return kind;
    }

    QString kindLabel(int kind) { return qs(editor->document().catalogues().monsterKindLabel(kind)); }

    // Whether the map shows what the workspace holds.
    bool mapShowsTheWorkspace()
    {
        QImage rendered;
        render(ws(), editor->document().catalogues(), rendered, false);
        return rendered == mapImage();
    }
};

TEST_F(StackedMonstersOnScreenTest, SaveAndCheckLeaveTheMapAndTheDialogOnTheSameMonster)
{
    const QImage before = mapImage();
    ASSERT_EQ(kindTheDialogOpens(), kindLabel(1));

    QTemporaryDir dir;
    dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("stacked.kw")));
    main().mnuSaveAs->trigger();
    main().mnuSaveFile->trigger();
    main().mnuCheck->trigger();
    EXPECT_EQ(rows(),
              QStringList{QStringLiteral(
                  "問題1 (5, 5) 注意: 同じマスにモンスターが 2 体います（表示・編集できるのは 1 体だけです）。")} +
                  emptyRows(2));

    EXPECT_TRUE(mapImage() == before);
    EXPECT_EQ(ws().Monsters[1].Kind, 1);
    EXPECT_EQ(kindTheDialogOpens(), kindLabel(1));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(StackedMonstersOnScreenTest, ATransferSortsTheMonstersOnViewAndTheMapFollows)
{
    const QImage before = mapImage();
    dialogs.inputAnswers.push_back(QStringLiteral("4"));
    main().mnuSendQ->trigger();
    EXPECT_EQ(ws().Monsters[1].Kind, 7);
    EXPECT_TRUE(mapShowsTheWorkspace());
    EXPECT_FALSE(mapImage() == before);
    EXPECT_EQ(kindTheDialogOpens(), kindLabel(7));

    main().mnuUndo->trigger();
    EXPECT_EQ(ws().Monsters[1].Kind, 1);
    EXPECT_TRUE(mapImage() == before);
    EXPECT_EQ(kindTheDialogOpens(), kindLabel(1));
}

} // namespace
} // namespace kwe::test
