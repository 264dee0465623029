// The 問題一覧 window as a user drives it: its tiles against the map's own
// renderer and the set checker, following edits, switches, New and Open;
// clicks, keys and drags, each drag one step of the history.
#include <utility>

#include <QHelpEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QToolTip>

#include "file/format/question_file.h"
#include "map/map_render.h"
#include "model/set_checker.h"
#include "platform/window_placement.h"
#include "shell/overview_window.h"
#include "shell/question_tiles.h"
#include "support/clean_question.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"
#include "support/overview_driver.h"
#include "support/question_difference.h"
#include "support/written_set.h"

namespace kwe::test {
namespace {

// Gathers the rectangles a widget paints.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget &widget) : widget_(widget) { widget.installEventFilter(this); }
    ~PaintedArea() override { widget_.removeEventFilter(this); }
    QRegion take() { return std::exchange(painted_, QRegion()); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QWidget &widget_;
    QRegion painted_;
};

class OverviewTest : public EditorTest
{
protected:
    OverviewWindow &overview() { return *editor->overviewWindow(); }
    QWidget &grid() { return *overview().tileGrid(); }

    void open()
    {
        QTest::keyClick(&main(), Qt::Key_L, Qt::ControlModifier);
        ASSERT_NE(editor->overviewWindow(), nullptr);
        ASSERT_TRUE(overview().isVisible());
        settle();
    }

    // Until the tiles have followed what changed.
    void settle()
    {
        EXPECT_TRUE(waitUntil([this] { return !overview().refreshPending(); }));
        QApplication::processEvents();
    }

    // What the window shows of a slot's tile.
    QImage shown(int slot)
    {
        return grid().grab(overview().tileRect(slot)).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The question's map as the renderer paints it, at half size.
    QImage halfRender(const Question &q)
    {
        QImage image;
        render(q, puzzle().catalogues, image, false);
        return halfSize(image);
    }

    QPoint tileCentre(int slot) { return test::tileCentre(overview(), slot); }
    void clickTile(int slot) { test::clickTile(overview(), slot); }
    void dragTile(int from, int to, Qt::KeyboardModifiers modifiers = {})
    {
        test::dragTile(overview(), from, to, modifiers);
    }

    // Ten questions that look and check differently: titles, terrain, a
    // monster in a wall, stairs missing, one left empty.
    void arrangeTenQuestions()
    {
        arrangeSet([](QuestionBank &set, Question &q) {
            for (int slot = 0; slot < kQuestionCount; ++slot) {
                Question &s = set[static_cast<size_t>(slot)];
                if (slot == 8)
                    continue;
                s = cleanQuestion();
                s.Title = u"問題 " + std::u16string(1, static_cast<char16_t>(u'０' + slot));
                s.Difficulty = static_cast<int16_t>(1 + slot % 5);
                s.TurnLimit = static_cast<int16_t>(slot * 10);
                for (int x = 1; x <= slot + 3; ++x)
                    s.Terrain(x, 10 + slot % 5) = kTerrainWater;
                if (slot % 3 == 1) {
                    s.MonsterCount = 1;
                    s.Monsters[1] = MonsterRec{7, 1, 30, 20, 0, 1, kFalse, 1};
                    s.Terrain(30, 20) = kTerrainWall;
                }
                if (slot % 4 == 2)
                    s.StairsX = 0;
            }
            q = set[0];
        });
    }

    // The findings the checker counts for question `slot` as a file of the
    // set holds it.
    std::pair<int, int> checkersCounts(int slot)
    {
        int errors = 0, cautions = 0;
        for (const Finding &f : checkSet(editor->document().storedSet(), puzzle().catalogues, titleFitsFile))
            if (f.question == slot + 1)
                ++(f.level == FindingLevel::Error ? errors : cautions);
        return {errors, cautions};
    }
};

TEST_F(OverviewTest, ShowsTheTenQuestionsAsTheMapsRendererPaintsThemOnTheMainWindowsScreen)
{
    arrangeTenQuestions();
    main().mnuOverview->trigger();
    ASSERT_NE(editor->overviewWindow(), nullptr);
    settle();
    EXPECT_EQ(overview().windowTitle(), QStringLiteral("問題一覧"));
    EXPECT_TRUE(screenAreaOf(main()).contains(overview().frameGeometry()));
    // All ten in sight on this screen, without scrolling.
    EXPECT_EQ(grid().visibleRegion().boundingRect(), grid().rect());

    const QuestionBank stored = editor->document().storedSet();
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        SCOPED_TRACE(slot);
        const QImage tile = overview().tile(slot);
        EXPECT_EQ(tile.copy(kTilePicture), halfRender(stored[static_cast<size_t>(slot)]));
        EXPECT_EQ(shown(slot), tile);
        EXPECT_EQ(overview().facts(slot).number, slot + 1);
        EXPECT_EQ(overview().facts(slot).title.toStdU16String(), stored[static_cast<size_t>(slot)].Title);
    }
    EXPECT_NE(overview().tile(0), overview().tile(1));

    // A long title is cut on the tile and whole in its tooltip.
    arrange([](Question &q) { q.Title = std::u16string(120, u'長'); });
    settle();
    QHelpEvent rest(QEvent::ToolTip, tileCentre(0), grid().mapToGlobal(tileCentre(0)));
    QApplication::sendEvent(&grid(), &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString(120, QChar(u'長')));
}

TEST_F(OverviewTest, BadgesCountTheCheckersFindings)
{
    arrangeTenQuestions();
    open();
    bool sawErrors = false, sawCleanOne = false;
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        SCOPED_TRACE(slot);
        const TileFacts &facts = overview().facts(slot);
        const auto [errors, cautions] = checkersCounts(slot);
        EXPECT_EQ(facts.errors, errors);
        EXPECT_EQ(facts.cautions, cautions);
        std::vector<TileBadge> expected;
        if (slot == 8) {
            expected = {{QStringLiteral("空"), kEmptyBadgeColor}};
        } else {
            if (errors > 0)
                expected.push_back({QStringLiteral("エラー %1").arg(errors), kErrorBadgeColor});
            if (cautions > 0)
                expected.push_back({QStringLiteral("注意 %1").arg(cautions), kCautionBadgeColor});
        }
        EXPECT_EQ(tileBadges(facts), expected);
        sawErrors = sawErrors || errors > 0;
        sawCleanOne = sawCleanOne || (errors == 0 && cautions == 0);

        // The red of an error's badge is on the tile only with errors.
        bool red = false;
        const QImage tile = overview().tile(slot);
        for (int y = 0; y < tile.height() && !red; ++y)
            for (int x = 0; x < tile.width() && !red; ++x)
                red = (tile.pixel(x, y) | 0xFF000000) == kErrorBadgeColor;
        EXPECT_EQ(red, errors > 0 && slot != 8);
    }
    EXPECT_TRUE(sawErrors);
    EXPECT_TRUE(sawCleanOne);
    EXPECT_TRUE(tileBadges(overview().facts(0)).empty());
    EXPECT_EQ(tileStatusLine(overview().facts(3)), QStringLiteral("★★★★　制限 30"));
    EXPECT_EQ(tileStatusLine(overview().facts(0)), QStringLiteral("★　制限 無限"));
}

TEST_F(OverviewTest, TilesFollowEditsSwitchesNewAndOpenRepaintingOnlyWhatChanged)
{
    arrangeTenQuestions();
    open();
    PaintedArea painted(grid());
    std::array<QImage, kQuestionCount> before;
    for (int slot = 0; slot < kQuestionCount; ++slot)
        before[static_cast<size_t>(slot)] = overview().tile(slot);

    // One cell painted on the map: only the current tile is made again and
    // repainted, from the question on view.
    const int made = overview().tilesMade();
    main().Option1->setChecked(true);
    editor->state().setTerrain(kTerrainWall);
    pressCell(12, 3);
    settle();
    EXPECT_EQ(overview().tilesMade(), made + 1);
    EXPECT_EQ(overview().tile(0).copy(kTilePicture), halfRender(ws()));
    EXPECT_NE(overview().tile(0), before[0]);
    for (int slot = 1; slot < kQuestionCount; ++slot)
        EXPECT_EQ(overview().tile(slot), before[static_cast<size_t>(slot)]) << slot;
    const QRegion repainted = painted.take();
    EXPECT_FALSE(repainted.isEmpty());
    EXPECT_TRUE(QRegion(overview().tileRect(0).adjusted(-kTileMargin, -kTileMargin, kTileMargin, kTileMargin))
                    .contains(repainted.boundingRect()));

    // A title typed in the header shows on the tile too.
    typeInto(main().Text1, QStringLiteral("new title"));
    settle();
    EXPECT_EQ(overview().facts(0).title, QStringLiteral("new title"));

    // A switch by the selector moves the frame; the question left shows as
    // stored, and nothing else is made again.
    const int madeBeforeSwitch = overview().tilesMade();
    main().HScroll1->setValue(4);
    settle();
    EXPECT_EQ(overview().framed(), 3);
    EXPECT_EQ(overview().tilesMade(), madeBeforeSwitch);
    EXPECT_EQ(overview().tile(0).copy(kTilePicture), halfRender(bank()[0]));
    EXPECT_EQ(shown(3), overview().tile(3));
    EXPECT_EQ(grid().grab().toImage().pixel(overview().tileRect(3).topLeft() - QPoint(3, 3)) | 0xFF000000, 0xFF0050C8);

    // Hidden, the window follows nothing; shown again, it shows the set.
    overview().hide();
    editor->document().placeStairs(30, 20);
    EXPECT_TRUE(overview().tile(3) == before[3]);
    open();
    EXPECT_EQ(overview().tile(3).copy(kTilePicture), halfRender(ws()));

    // New: ten empty questions. Open: the questions read.
    editor->document().newSet();
    settle();
    for (int slot = 0; slot < kQuestionCount; ++slot)
        EXPECT_TRUE(overview().facts(slot).empty) << slot;
    EXPECT_EQ(overview().framed(), 0);
    QuestionBank read = bank();
    read[6] = cleanQuestion();
    editor->document().replaceSet(read);
    settle();
    EXPECT_FALSE(overview().facts(6).empty);
    EXPECT_EQ(overview().tile(6).copy(kTilePicture), halfRender(read[6]));
}

TEST_F(OverviewTest, AClickOrEnterSwitchesAsTheSelectorDoes)
{
    arrangeTenQuestions();
    open();
    typeInto(main().Text1, QStringLiteral("edited"));
    const int steps = editor->document().history().count();
    clickTile(4);
    // Stored, then recalled, as a move of the selector switches.
    EXPECT_EQ(editor->document().currentQuestion(), 4);
    EXPECT_EQ(main().HScroll1->value(), 5);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 5"));
    EXPECT_EQ(main().Text1->text(), QStringLiteral("問題 ４"));
    EXPECT_EQ(bank()[0].Title, u"edited");
    EXPECT_TRUE(mapImage() == [this] {
        QImage image;
        render(bank()[4], puzzle().catalogues, image, false);
        return image;
    }());
    // A switch is no step of the history.
    EXPECT_EQ(editor->document().history().count(), steps);

    // The arrow keys move the frame along the rows and between them, within
    // the set; Enter switches to the framed question.
    grid().setFocus();
    const int columns = overview().columns();
    QTest::keyClick(&grid(), Qt::Key_Right);
    EXPECT_EQ(overview().framed(), 5);
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(overview().framed(), 5 + columns);
    EXPECT_EQ(editor->document().currentQuestion(), 4);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(editor->document().currentQuestion(), 5 + columns);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&grid(), Qt::Key_Left);
    EXPECT_EQ(overview().framed(), 0);
    QTest::keyClick(&grid(), Qt::Key_Up);
    EXPECT_EQ(overview().framed(), 0);
    QTest::keyClick(&grid(), Qt::Key_Enter);
    EXPECT_EQ(editor->document().currentQuestion(), 0);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("edited"));
}

TEST_F(OverviewTest, ADragSwapsAndACtrlDragCopiesEachOneStepUndoneExactly)
{
    arrangeTenQuestions();
    open();
    const std::string original = writtenBytes(editor->document());
    const QuestionBank stored = editor->document().storedSet();

    // Question 1, the one on view, dragged onto question 4: they trade
    // places, and the one on view goes with its content.
    dragTile(0, 3);
    EXPECT_EQ(editor->document().history().undoText(), QStringLiteral("問題の入れ替え"));
    EXPECT_EQ(editor->document().currentQuestion(), 3);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 4"));
    EXPECT_EQ(main().Text1->text(), QStringLiteral("問題 ０"));
    const QuestionBank swapped = editor->document().storedSet();
    EXPECT_EQ(difference(swapped[0], stored[3]), "");
    EXPECT_EQ(difference(swapped[3], stored[0]), "");
    settle();
    EXPECT_EQ(overview().tile(0).copy(kTilePicture), halfRender(stored[3]));
    EXPECT_EQ(overview().framed(), 3);
    const std::string afterSwap = writtenBytes(editor->document());

    // Ctrl held: question 3 copied over question 6, as a transfer copies.
    dragTile(2, 5, Qt::ControlModifier);
    EXPECT_EQ(editor->document().history().undoText(), QStringLiteral("問題のコピー"));
    EXPECT_EQ(difference(editor->document().storedSet()[5], stored[2]), "");
    EXPECT_EQ(editor->document().currentQuestion(), 3);
    const std::string afterCopy = writtenBytes(editor->document());

    // Onto itself, or a press that moves too little: no step.
    const int steps = editor->document().history().count();
    dragTile(7, 7);
    EXPECT_EQ(editor->document().history().count(), steps);

    for (int round = 0; round < 2; ++round) {
        main().mnuUndo->trigger();
        EXPECT_EQ(writtenBytes(editor->document()), afterSwap);
        main().mnuUndo->trigger();
        EXPECT_EQ(writtenBytes(editor->document()), original);
        EXPECT_EQ(editor->document().currentQuestion(), 0);
        EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 1"));
        main().mnuRedo->trigger();
        EXPECT_EQ(writtenBytes(editor->document()), afterSwap);
        EXPECT_EQ(editor->document().currentQuestion(), 3);
        main().mnuRedo->trigger();
        EXPECT_EQ(writtenBytes(editor->document()), afterCopy);
    }
    // The keys of undo and redo act in the overview too, where the drags
    // are: the main window's shortcuts work while its tool window is active.
    QApplication::setActiveWindow(&overview());
    QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(writtenBytes(editor->document()), afterSwap);
    QTest::keyClick(&grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(writtenBytes(editor->document()), afterCopy);
    settle();
    for (int slot = 0; slot < kQuestionCount; ++slot)
        EXPECT_EQ(overview().tile(slot).copy(kTilePicture),
                  halfRender(editor->document().storedSet()[static_cast<size_t>(slot)]))
            << slot;
}

TEST_F(OverviewTest, TheContactSheetHoldsTheTilesTheOverviewShows)
{
    arrangeTenQuestions();
    arrange([](Question &q) { q.Title = u"まだ保存していない題"; });
    open();
    const QImage sheet = contactSheet(editor->document().storedSet(), puzzle().catalogues);
    EXPECT_EQ(sheet.size(), tileGridSize(kContactSheetColumns));
    for (int slot = 0; slot < kQuestionCount; ++slot)
        EXPECT_EQ(sheet.copy(tilePlace(slot, kContactSheetColumns)), shown(slot)) << slot;
}

} // namespace
} // namespace kwe::test
