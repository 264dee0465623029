#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "map/map_render.h"
#include "model/set_checker.h"
#include "shell/check_window.h"
#include "support/clean_question.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

class CheckWindowTest : public EditorTest
{
protected:
    // Every question clean but 3 (a monster on a wall at (5, 5)) and 6 (no
    // stairs); question 1 is on view.
    void SetUp() override
    {
        EditorTest::SetUp();
        QuestionBank set;
        for (int q = 0; q < kQuestionCount; ++q)
            set[static_cast<size_t>(q)] = cleanQuestion();
        Question &three = set[2];
        three.Terrain(5, 5) = kTerrainWall;
        three.Monsters[1] = MonsterRec{7, 1, 5, 5, 0, 1, kFalse, 1};
        three.MonsterCount = 1;
        set[5].StairsX = 0;
        set[5].StairsY = 0;
        editor->document.replaceSet(set);
    }

    CheckWindow &window() { return *editor->checkWindow; }

    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < window().findingList->count(); ++i)
            texts << window().findingList->item(i)->text();
        return texts;
    }

    void doubleClickRow(int row)
    {
        QListWidget &list = *window().findingList;
        const QPoint at = list.visualItemRect(list.item(row)).center();
        doubleClickAt(list.viewport(), at, at);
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
    ASSERT_TRUE(editor->checkWindow);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題のチェック"));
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
    ws().Terrain(5, 5) = kTerrainSpace;
    main().HScroll1->setValue(6);
    pressCell(20, 20);
    click(window().recheckButton);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(window().countLabel->text(), QStringLiteral("問題は見つかりませんでした。"));
}

TEST_F(CheckWindowTest, ADoubleClickLeadsToTheFindingsQuestionAndCell)
{
    main().mnuCheck->trigger();
    ASSERT_EQ(workspace().CurrentQuestion, 0);
    doubleClickRow(0);

    EXPECT_EQ(workspace().CurrentQuestion, 2);
    EXPECT_EQ(main().HScroll1->value(), 3);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 3"));
    EXPECT_EQ(main().Label5->text(), QStringLiteral("( 5, 5)"));
    const int c = editor->CellPixels;
    EXPECT_EQ(main().Picture1->outlined(), QRect(4 * c, 4 * c, c, c));
    // The outline lies over the map; the map's image is the question's.
    QImage rendered;
    render(ws(), editor->document.catalogues(), rendered, false);
    EXPECT_TRUE(rendered == mapImage());
    // It goes after a moment.
    EXPECT_TRUE(waitUntil([this] { return main().Picture1->outlined().isNull(); }));

    // A finding without a cell switches the question and outlines nothing.
    doubleClickRow(1);
    EXPECT_EQ(workspace().CurrentQuestion, 5);
    EXPECT_EQ(main().Label5->text(), QStringLiteral("( 5, 5)"));
    EXPECT_TRUE(main().Picture1->outlined().isNull());
}

} // namespace
} // namespace kwe::test
