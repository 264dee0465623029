// Each shape and each edit of the selection's contents is one step of the
// history: done, undone and done again, the set holds what Save would write
// before and after it, and the map shows i
#include <functional>
#include <string>

#include <QScrollBar>
#include <QUndoStack>

#include "support/area_fixture.h"
#include "support/written_set.h"

namespace kwe::test {
namespace {

// Two questions with blocks of each terrain and something of everything on
// them: the second is the target of the pastes.
QuestionBank busySet()
{
    QuestionBank set;
    set.fill(emptyQuestion());
    for (int q = 0; q < 2; ++q) {
        Question &question = set[static_cast<size_t>(q)];
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                question.Terrain(x, y) = static_cast<int16_t>((x / 4 + y / 3 + q) % 3);
        question.Monsters[1] = {static_cast<int16_t>(3 + q), 1, 5, 5, 0, 1, kFalse, 1};
        question.MonsterCount = 1;
        question.Items[1] = {0, 0, 3, kFalse};
        question.ItemAt(6, 5) = 1;
        question.TrapAt(7, 5) = 2;
        question.Rooms[0] = {4, 4, 8, 6};
        question.RoomCount = 1;
        question.StairsX = 9;
        question.StairsY = 9;
        question.Monsters[0].X = static_cast<int16_t>(20 + q);
        question.Monsters[0].Y = 20;
    }
    return set;
}

class AreaHistoryTest : public AreaTest
{
protected:
    const QUndoStack &history() { return editor->document().history(); }
    std::string written() { return writtenBytes(editor->document()); }
};

TEST_F(AreaHistoryTest, EachShapeAndRegionEditIsOneStepUndoneAndRedoneWithTheWrittenBytes)
{
    const struct {
        const char *name;
        std::function<void()> edit;
    } cases[] = {
        {"直線",
         [this] {
             key(Qt::Key_L);
             drag({{2, 3}, {20, 12}});
         }},
        {"四角形",
         [this] {
             key(Qt::Key_R);
             drag({{3, 3}, {11, 10}});
         }},
        {"塗りつぶし",
         [this] {
             key(Qt::Key_F);
             pressCell(12, 12);
         }},
        {"切り取り",
         [this] {
             key(Qt::Key_S);
             drag({{3, 3}, {10, 8}});
             key(Qt::Key_X, Qt::ControlModifier);
         }},
        {"削除",
         [this] {
             key(Qt::Key_A, Qt::ControlModifier);
             key(Qt::Key_Delete);
         }},
        {"移動",
         [this] {
             key(Qt::Key_S);
             drag({{3, 3}, {10, 8}});
             drag({{5, 5}, {15, 14}});
         }},
        {"移動",
         [this] {
             key(Qt::Key_S);
             drag({{4, 4}, {8, 6}});
             key(Qt::Key_Down);
         }},
        {"貼り付け",
         [this] {
             key(Qt::Key_S);
             drag({{3, 3}, {10, 8}});
             key(Qt::Key_C, Qt::ControlModifier);
             main().HScroll1->setValue(2);
             main().Picture1->setFocus();
             key(Qt::Key_V, Qt::ControlModifier);
             moveOver(cellCentre(30, 20), Qt::NoButton);
             pressCell(30, 20);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        load(busySet());
        palette().Option1->click();
        const std::string before = written();
        c.edit();
        const std::string after = written();
        const QImage shownAfter = mapImage();
        const int question = editor->document().currentQuestion();
        ASSERT_TRUE(after != before);
        ASSERT_EQ(history().count(), 1);
        EXPECT_EQ(history().undoText(), QString::fromUtf8(c.name));
        EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U) - ") + QString::fromUtf8(c.name));

        // Undone from question 1: the step's own question comes on view.
        main().HScroll1->setValue(1);
        main().mnuUndo->trigger();
        EXPECT_EQ(written(), before);
        EXPECT_EQ(editor->document().currentQuestion(), question);
        main().mnuRedo->trigger();
        EXPECT_EQ(written(), after);
        EXPECT_EQ(mapImage(), shownAfter);
        main().mnuUndo->trigger();
        EXPECT_EQ(written(), before);
    }
}

TEST_F(AreaHistoryTest, AShapeOrAPasteThatChangesNothingIsNoStep)
{
    load(busySet());
    // A fill with the terrain the cell has, and a rectangle painted twice.
    palette().Option1->click();
    key(Qt::Key_F);
    pressCell(1, 1); // open space already
    EXPECT_EQ(history().count(), 0);
    key(Qt::Key_R);
    drag({{2, 2}, {4, 4}});
    drag({{2, 2}, {4, 4}});
    EXPECT_EQ(history().count(), 1);
    // The same contents pasted back where they came from.
    key(Qt::Key_S);
    drag({{3, 3}, {10, 8}});
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    moveOver(cellCentre(3, 3), Qt::NoButton);
    pressCell(3, 3);
    EXPECT_EQ(history().count(), 1);
    // A move that ends where it started.
    drag({{5, 5}, {7, 7}, {5, 5}});
    EXPECT_EQ(history().count(), 1);
}

} // namespace
} // namespace kwe::test
