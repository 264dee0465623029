// The selection tool, copy, cut, paste, delete and the moves of the
// selection's contents, through the keys, the ツール menu and the mouse, with
// the system clipboard; within a question, between questions and editors.
#include <functional>
#include <memory>
#include <string>

#include <QButtonGroup>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUndoStack>

#include "file/format/region_text.h"
#include "map/area_tools.h"
#include "model/region_edits.h"
#include "shell/area_editing.h"
#include "shell/region_commands.h"
#include "shell/selection_size_label.h"
#include "shell/tool_menu.h"
#include "support/area_fixture.h"
#include "support/written_set.h"

namespace kwe::test {
namespace {

const QString kRegionFormat = QString::fromLatin1(kRegionMimeType.data(), kRegionMimeType.size());

void addMonster(Question &q, MonsterRec m)
{
    q.Monsters[static_cast<size_t>(++q.MonsterCount)] = m;
}

void addItem(Question &q, int slot, int x, int y, ItemRec item)
{
    q.Items[static_cast<size_t>(slot)] = item;
    q.ItemAt(x, y) = static_cast<int16_t>(slot);
}

void addRoom(Question &q, RoomRec room)
{
    q.Rooms[static_cast<size_t>(q.RoomCount++)] = room;
}

// The source of the copies: a rectangle (3, 3)-(8, 6) with terrain of all
// three kinds, a room, a monster, an item, a trap, the stairs and the
// player, and around it a room that reaches into it, a monster, an item and
// a trap that stay behind. Its monsters stand in the order a store sorts.
constexpr CellRect kSource{3, 3, 6, 4};
const MonsterRec kInsideMonster{5, 2, 5, 5, 1, -1, kTrue, 7};
const ItemRec kInsideItem{0, 0, 3, kTrue};

int16_t patternTerrain(int x, int y)
{
    return static_cast<int16_t>((x + 2 * y) % 3);
}

Question sourceQuestion()
{
    Question q = emptyQuestion();
    q.Title = u"元";
    for (int x = kSource.left; x <= kSource.right(); ++x)
        for (int y = kSource.top; y <= kSource.bottom(); ++y)
            q.Terrain(x, y) = patternTerrain(x, y);
    addRoom(q, {4, 4, 6, 5});
    addRoom(q, {2, 2, 5, 5});
    addMonster(q, {3, 1, 20, 20, 0, 1, kFalse, 2});
    addMonster(q, kInsideMonster);
    addItem(q, 1, 7, 4, kInsideItem);
    addItem(q, 2, 30, 10, {5, 1, 0, kFalse});
    q.TrapAt(3, 6) = 3;
    q.TrapAt(25, 5) = 1;
    q.StairsX = 8;
    q.StairsY = 3;
    q.Monsters[0].X = 6;
    q.Monsters[0].Y = 6;
    return q;
}

// The target of the pastes: open space, and things inside and outside the
// rectangle (10, 11)-(15, 14) that a paste of the source there covers.
Question targetQuestion()
{
    Question q = emptyQuestion();
    q.Title = u"先";
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            q.Terrain(x, y) = kTerrainSpace;
    addMonster(q, {10, 3, 12, 12, 0, 1, kFalse, 1});
    addMonster(q, {11, 1, 2, 2, -1, 0, kFalse, 3});
    addItem(q, 1, 11, 13, {10, 0, 500, kFalse});
    addItem(q, 2, 1, 1, {6, 2, 0, kFalse});
    addRoom(q, {9, 9, 20, 20});
    addRoom(q, {10, 11, 11, 12});
    q.TrapAt(14, 14) = 5;
    q.StairsX = 30;
    q.StairsY = 20;
    q.Monsters[0].X = 1;
    q.Monsters[0].Y = 2;
    return q;
}

class SelectionTest : public AreaTest
{
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }

    ToolMenu &menu() { return editor->areaEditing().menu(); }
    Label *sizeLabel() { return editor->areaEditing().sizeLabel().label; }
    QUndoStack const &history() { return editor->document().history(); }
    std::string written() { return writtenBytes(editor->document()); }

    // The set with the source in question 1 and the target in question 2,
    // question 1 on view.
    QuestionBank sourceAndTarget()
    {
        QuestionBank bank;
        bank.fill(emptyQuestion());
        bank[0] = sourceQuestion();
        bank[1] = targetQuestion();
        return bank;
    }

    void selectByDrag(Cell from, Cell to)
    {
        key(Qt::Key_S);
        drag({from, to});
    }

    // Selects the source rectangle and copies it with Ctrl+C.
    void copySource()
    {
        selectByDrag({kSource.left, kSource.top}, {kSource.right(), kSource.bottom()});
        key(Qt::Key_C, Qt::ControlModifier);
    }

    void showQuestion(int number)
    {
        main().HScroll1->setValue(number);
        ASSERT_EQ(editor->document().currentQuestion(), number - 1);
        main().Picture1->setFocus();
    }

    // Ctrl+V, the pointer to the cell, and a left press and release there.
    void pasteAt(Cell topLeft)
    {
        key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(state().floating());
        moveOver(cellCentre(topLeft.x, topLeft.y), Qt::NoButton);
        pressCell(topLeft.x, topLeft.y);
    }

    // The bytes Save would write for a set.
    static std::string bytesOf(const QuestionBank &bank) { return encodeQuestionFile(bank).bytes; }
};

TEST_F(SelectionTest, TheSelectionToolSelectsByDragWithNoToolButtonChecked)
{
    palette().Option2->click();
    key(Qt::Key_S);
    EXPECT_EQ(state().tool(), MapTool::Selection);
    EXPECT_TRUE(menu().mnuSelectTool->isChecked());
    EXPECT_FALSE(menu().mnuPoint->isChecked());
    EXPECT_EQ(main().tools->checkedButton(), nullptr);
    EXPECT_FALSE(sizeLabel()->isVisible());

    pressAndHold({9, 8}, {{7, 9}, {5, 10}});
    // While dragged the selection grows, its size shows and the status label
    // keeps showing the cell under the pointer.
    EXPECT_EQ(state().selection(), (CellRect{5, 8, 5, 3}));
    EXPECT_EQ(main().Label5->text(), QStringLiteral("( 5, 10)"));
    EXPECT_TRUE(sizeLabel()->isVisible());
    EXPECT_EQ(sizeLabel()->text(), QStringLiteral("選択 5×3"));
    releaseAt({5, 10});
    EXPECT_EQ(state().selection(), (CellRect{5, 8, 5, 3}));

    // The outline lies over the map, on the selection's edge cells only; no
    // tool acted, and the map's own pixels are unchanged.
    EXPECT_EQ(ws().Terrain(9, 8), kTerrainWall);
    const QImage shown = shownMap();
    EXPECT_NE(shownPixel(shown, 5, 8, 0, 0), kWall);
    EXPECT_NE(shownPixel(shown, 9, 10, 15, 15), kWall);
    EXPECT_EQ(shownPixel(shown, 7, 9, 5, 5), kWall);
    EXPECT_EQ(shownPixel(shown, 4, 8, 15, 0), kWall);
    EXPECT_EQ(cellPixel(5, 8, 0, 0), kWall);

    // A press outside starts a new selection; a press and release on one
    // cell selects that cell.
    pressCell(20, 20);
    EXPECT_EQ(state().selection(), (CellRect{20, 20, 1, 1}));
    EXPECT_EQ(sizeLabel()->text(), QStringLiteral("選択 1×1"));
    // Other buttons do nothing with the selection tool.
    pressCell(3, 3, Qt::RightButton);
    EXPECT_EQ(state().selection(), (CellRect{20, 20, 1, 1}));
    EXPECT_EQ(ws().Terrain(3, 3), kTerrainWall);

    // Ctrl+A selects the whole map, Escape ends the selection.
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(state().selection(), (CellRect{1, 1, kMapColumns, kMapRows}));
    EXPECT_EQ(sizeLabel()->text(), QStringLiteral("選択 36×24"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(state().selection());
    EXPECT_FALSE(sizeLabel()->isVisible());
    EXPECT_EQ(shownMap(), mapImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(history().count(), 0);
}

TEST_F(SelectionTest, ChoosingAToolButtonEndsTheSelectionTool)
{
    palette().Option2->click();
    // The button that was checked before the selection tool, and another.
    for (OptionButton *button : {main().Option1, main().Option6}) {
        SCOPED_TRACE(button->text().toStdString());
        selectByDrag({2, 2}, {4, 4});
        click(button);
        EXPECT_NE(state().tool(), MapTool::Selection);
        EXPECT_TRUE(button->isChecked());
        EXPECT_FALSE(state().selection());
        EXPECT_FALSE(menu().mnuSelectTool->isChecked());
        EXPECT_FALSE(sizeLabel()->isVisible());
    }
    // The first checked button decides again: the map-parts tool paints.
    click(main().Option1);
    pressCell(3, 3);
    EXPECT_EQ(ws().Terrain(3, 3), kTerrainWater);
}

TEST_F(SelectionTest, ACopyGoesToTheSystemClipboardAsRegionTextAndAsThePictureTheMapShows)
{
    load(sourceQuestion());
    copySource();

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(kRegionFormat));
    const QByteArray text = data->data(kRegionFormat);
    EXPECT_TRUE(text.startsWith("KWE region 1\n"));
    const RegionTextRead read = decodeRegionText(std::string_view(text.constData(), text.size()));
    ASSERT_TRUE(read.region);
    EXPECT_EQ(*read.region, *takeRegion(sourceQuestion(), kSource));
    EXPECT_EQ(read.region->monsters, (std::vector<MonsterRec>{{5, 2, 2, 2, 1, -1, kTrue, 7}}));
    EXPECT_EQ(read.region->player, (Cell{3, 3}));

    // The picture is the map's own pixels of the rectangle.
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    const int c = editor->cellPixels();
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
              mapImage()
                  .copy((kSource.left - 1) * c, (kSource.top - 1) * c, kSource.width * c, kSource.height * c)
                  .convertToFormat(QImage::Format_RGB32));
    // Nothing but the clipboard changed, and no step was made.
    EXPECT_EQ(history().count(), 0);
    EXPECT_EQ(state().selection(), kSource);
}

TEST_F(SelectionTest, APasteIntoAnotherQuestionOverwritesTheTargetAndMovesThePlayerAndTheStairs)
{
    load(sourceAndTarget());
    copySource();
    showQuestion(2);

    // The paste floats with its top-left cell at the pointer until a press.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(state().tool(), MapTool::Selection);
    EXPECT_FALSE(state().selection());
    EXPECT_EQ(sizeLabel()->text(), QStringLiteral("貼り付け 6×4"));
    moveOver(cellCentre(20, 5), Qt::NoButton);
    EXPECT_EQ(state().floating()->topLeft, (Cell{20, 5}));
    const QImage floating = shownMap();
    EXPECT_EQ(shownPixel(floating, 20, 5, 5, 5), MapPainter::terrainColor(patternTerrain(3, 3)).value());
    EXPECT_EQ(ws(), targetQuestion());
    moveOver(cellCentre(10, 11), Qt::NoButton);
    pressCell(10, 11);
    EXPECT_FALSE(state().floating());
    EXPECT_EQ(state().selection(), (CellRect{10, 11, 6, 4}));

    // The target rectangle, made by hand: everything of the target inside
    // it is gone, the source's contents lie 7 columns right, 8 rows down.
    Question expected = targetQuestion();
    for (int x = 10; x <= 15; ++x)
        for (int y = 11; y <= 14; ++y) {
            expected.Terrain(x, y) = patternTerrain(x - 7, y - 8);
            expected.ItemAt(x, y) = 0;
            expected.TrapAt(x, y) = kNoTrap;
        }
    expected.Monsters[1] = {11, 1, 2, 2, -1, 0, kFalse, 3};
    expected.Monsters[2] = {5, 2, 12, 13, 1, -1, kTrue, 7};
    expected.MonsterCount = 2;
    expected.Items[1] = kInsideItem;
    expected.ItemAt(14, 12) = 1;
    expected.Rooms[1] = {11, 12, 13, 13};
    expected.TrapAt(10, 14) = 3;
    expected.StairsX = 15;
    expected.StairsY = 11;
    expected.Monsters[0].X = 13;
    expected.Monsters[0].Y = 14;
    QuestionBank expectedSet = sourceAndTarget();
    expectedSet[1] = expected;
    EXPECT_EQ(written(), bytesOf(expectedSet));
    EXPECT_EQ(ws().Monsters[0].X, 13);
    EXPECT_EQ(ws().StairsX, 15);
    // The map shows it: the pasted monster, the old stairs' cell blank.
    EXPECT_TRUE(cellHasGlyph(12, 13));
    EXPECT_FALSE(cellHasGlyph(30, 20));
    EXPECT_EQ(cellPixel(10, 11, 1, 1), MapPainter::terrainColor(patternTerrain(3, 3)).value());
}

TEST_F(SelectionTest, APasteBeyondTheMapIsClippedWithWhatStandsThere)
{
    load(sourceAndTarget());
    copySource();
    showQuestion(2);
    pasteAt({34, 22});

    // Only columns 34..36 and rows 22..24 are placed: the monster lands on
    // (36, 24); the item, the trap, the stairs, the player and the room fall
    // off the map, so the target's stairs and player stay.
    Question expected = targetQuestion();
    for (int x = 34; x <= 36; ++x)
        for (int y = 22; y <= 24; ++y)
            expected.Terrain(x, y) = patternTerrain(x - 31, y - 19);
    addMonster(expected, {5, 2, 36, 24, 1, -1, kTrue, 7});
    QuestionBank expectedSet = sourceAndTarget();
    expectedSet[1] = expected;
    EXPECT_EQ(written(), bytesOf(expectedSet));
    EXPECT_EQ(state().selection(), (CellRect{34, 22, 3, 3}));
    EXPECT_EQ(ws().Terrain(37, 24), kTerrainWall);
    EXPECT_EQ(ws().TrapAt(37, 25), kNoTrap);
}

TEST_F(SelectionTest, APasteWithoutPlayerOrStairsKeepsThePlayerAndRemovesTheStairsItCovers)
{
    // The target's player and stairs stand where a region of bare terrain
    // lands: a question always has its player, and the stairs go with what
    // the paste overwrites.
    QuestionBank set = sourceAndTarget();
    Question &target = set[1];
    target.StairsX = 12;
    target.StairsY = 11;
    target.Monsters[0].X = 11;
    target.Monsters[0].Y = 11;
    load(set);
    selectByDrag({20, 10}, {22, 11}); // walls with nothing on them
    key(Qt::Key_C, Qt::ControlModifier);
    showQuestion(2);
    pasteAt({10, 10});

    Question expected = target;
    for (int x = 10; x <= 12; ++x)
        for (int y = 10; y <= 11; ++y) {
            expected.Terrain(x, y) = kTerrainWall;
            expected.ItemAt(x, y) = 0;
            expected.TrapAt(x, y) = kNoTrap;
        }
    expected.StairsX = 0;
    expected.StairsY = 0;
    QuestionBank expectedSet = set;
    expectedSet[1] = expected;
    EXPECT_EQ(written(), bytesOf(expectedSet));
    EXPECT_TRUE(cellHasGlyph(11, 11));
    EXPECT_FALSE(cellHasGlyph(12, 11));
}

TEST_F(SelectionTest, CutAndDeleteClearTheSelectionAndOnlyCutCopies)
{
    // What both leave: the rectangle walled with nothing on it, its room,
    // monster, item, trap and stairs gone; the room reaching out, the player
    // and everything outside stay.
    Question cleared = sourceQuestion();
    for (int x = kSource.left; x <= kSource.right(); ++x)
        for (int y = kSource.top; y <= kSource.bottom(); ++y) {
            cleared.Terrain(x, y) = kTerrainWall;
            cleared.TrapAt(x, y) = kNoTrap;
            cleared.ItemAt(x, y) = 0;
        }
    cleared.Items[1].Category = kFreeItem;
    cleared.Rooms[0] = {2, 2, 5, 5};
    cleared.RoomCount = 1;
    cleared.MonsterCount = 1;
    cleared.StairsX = 0;
    cleared.StairsY = 0;
    QuestionBank expectedSet;
    expectedSet.fill(emptyQuestion());
    expectedSet[0] = cleared;

    const struct {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool copies;
    } cases[] = {
        {"cut", Qt::Key_X, Qt::ControlModifier, true},
        {"delete", Qt::Key_Delete, Qt::NoModifier, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        load(sourceQuestion());
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        selectByDrag({kSource.right(), kSource.bottom()}, {kSource.left, kSource.top});
        key(c.key, c.modifiers);
        EXPECT_EQ(written(), bytesOf(expectedSet));
        EXPECT_EQ(ws().Monsters[0].X, 6);
        EXPECT_TRUE(cellHasGlyph(6, 6)); // the player
        EXPECT_FALSE(cellHasGlyph(8, 3));
        EXPECT_EQ(cellPixel(4, 3, 1, 1), kWall);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        EXPECT_EQ(data->hasFormat(kRegionFormat), c.copies);
        EXPECT_EQ(data->hasText(), !c.copies);
        EXPECT_EQ(state().selection(), kSource);
    }
}

TEST_F(SelectionTest, ADragFromInsideTheSelectionMovesItsContentsWithAPreview)
{
    load(sourceQuestion());
    const std::string before = written();
    selectByDrag({kSource.left, kSource.top}, {kSource.right(), kSource.bottom()});
    pressAndHold({5, 5}, {{5, 9}, {5, 15}});
    // The preview: the contents at their new place, the wall they leave;
    // nothing of the set has changed yet.
    ASSERT_TRUE(state().floating());
    EXPECT_EQ(state().floating()->topLeft, (Cell{3, 13}));
    EXPECT_EQ(written(), before);
    const QImage shown = shownMap();
    EXPECT_EQ(shownPixel(shown, 4, 3, 1, 1), kWall);
    EXPECT_EQ(cellPixel(4, 3, 1, 1), MapPainter::terrainColor(patternTerrain(4, 3)).value());
    EXPECT_EQ(shownPixel(shown, 4, 13, 5, 5), MapPainter::terrainColor(patternTerrain(4, 3)).value());
    releaseAt({5, 15});

    // Everything of the rectangle ten rows down, made by hand; the room that
    // reaches into it stays where it was.
    Question expected = sourceQuestion();
    for (int x = kSource.left; x <= kSource.right(); ++x)
        for (int y = kSource.top; y <= kSource.bottom(); ++y) {
            expected.Terrain(x, y) = kTerrainWall;
            expected.Terrain(x, y + 10) = patternTerrain(x, y);
            expected.TrapAt(x, y) = kNoTrap;
            expected.ItemAt(x, y) = 0;
        }
    expected.ItemAt(7, 14) = 1;
    expected.TrapAt(3, 16) = 3;
    expected.Rooms[0] = {2, 2, 5, 5};
    expected.Rooms[1] = {4, 14, 6, 15};
    expected.Monsters[2].Y = 15;
    expected.StairsY = 13;
    expected.Monsters[0].Y = 16;
    QuestionBank expectedSet;
    expectedSet.fill(emptyQuestion());
    expectedSet[0] = expected;
    EXPECT_EQ(written(), bytesOf(expectedSet));
    // The selection follows its contents.
    EXPECT_EQ(state().selection(), (CellRect{3, 13, 6, 4}));
    EXPECT_FALSE(state().floating());
    EXPECT_TRUE(cellHasGlyph(5, 15));
    EXPECT_FALSE(cellHasGlyph(5, 5));

    // Escape during such a drag gives it up.
    const std::string moved = written();
    pressAndHold({5, 15}, {{20, 15}});
    key(Qt::Key_Escape);
    EXPECT_FALSE(state().floating());
    releaseAt({20, 15});
    EXPECT_EQ(written(), moved);
    EXPECT_EQ(state().selection(), (CellRect{3, 13, 6, 4}));
}

TEST_F(SelectionTest, TheArrowKeysMoveTheContentsByOneCellWhileTheMapHasTheFocus)
{
    load(sourceQuestion());
    // The monster and the cell beside it.
    selectByDrag({5, 5}, {6, 5});
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(state().selection(), (CellRect{7, 5, 2, 1}));
    Question expected = sourceQuestion();
    expected.Terrain(5, 5) = kTerrainWall;
    expected.Terrain(6, 5) = kTerrainWall;
    expected.Terrain(7, 5) = patternTerrain(5, 5);
    expected.Terrain(8, 5) = patternTerrain(6, 5);
    expected.Monsters[2].X = 7;
    QuestionBank expectedSet;
    expectedSet.fill(emptyQuestion());
    expectedSet[0] = expected;
    EXPECT_EQ(written(), bytesOf(expectedSet));

    // At the map's edge the key does nothing.
    key(Qt::Key_A, Qt::ControlModifier);
    const std::string whole = written();
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        key(k);
    EXPECT_EQ(written(), whole);

    // Another control with the focus keeps its arrows.
    key(Qt::Key_Escape);
    pressCell(10, 10);
    main().Text2->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(state().selection(), (CellRect{10, 10, 1, 1}));
    EXPECT_EQ(written(), whole);
}

TEST_F(SelectionTest, APasteThatWouldPassALimitIsRefusedWholeWithItsMessage)
{
    // A source of one cell with a monster, an item and a room on it.
    Question source = emptyQuestion();
    addMonster(source, {1, 1, 5, 5, 0, 1, kFalse, 0});
    addItem(source, 1, 5, 5, {6, 0, 0, kFalse});
    addRoom(source, {5, 5, 5, 5});

    // Targets that are full of one kind outside the pasted cell.
    Question monsters = emptyQuestion();
    for (int i = 1; i <= kMaxMonsters; ++i)
        addMonster(monsters, {1, 1, static_cast<int16_t>(i), 20, 0, 1, kFalse, 0});
    Question items = emptyQuestion();
    for (int slot = 1; slot <= kMaxItems; ++slot)
        addItem(items, slot, 1 + (slot - 1) % kMapColumns, 10 + (slot - 1) / kMapColumns, {6, 0, 0, kFalse});
    Question rooms = emptyQuestion();
    for (int r = 0; r < kMaxRooms; ++r)
        addRoom(rooms, {static_cast<int16_t>(1 + r), 20, static_cast<int16_t>(1 + r), 20});

    const struct {
        const char *message;
        Question target;
    } cases[] = {
        {"モンスターは19体までしか置けないので貼り付けられません。", monsters},
        {"アイテムは127個までしか置けないので貼り付けられません。", items},
        {"部屋は33個までしか作れないので貼り付けられません。", rooms},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        QuestionBank bank;
        bank.fill(emptyQuestion());
        bank[0] = source;
        bank[1] = c.target;
        load(bank);
        selectByDrag({5, 5}, {5, 5});
        key(Qt::Key_C, Qt::ControlModifier);
        showQuestion(2);
        const std::string before = written();
        dialogs.prompts.clear();
        pasteAt({3, 3});
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("ＫＷＥ"));
        EXPECT_EQ(written(), before);
        EXPECT_EQ(history().count(), 0);
        // The paste still floats, to be placed elsewhere or given up.
        ASSERT_TRUE(state().floating());
        key(Qt::Key_Escape);
        EXPECT_FALSE(state().floating());
        EXPECT_EQ(written(), before);
    }
}

TEST_F(SelectionTest, PasteIgnoresAClipboardWithoutARegionText)
{
    palette().Option1->click();
    const auto withData = [](const char *format, const QByteArray &bytes) {
        auto *data = new QMimeData;
        data->setData(QString::fromLatin1(format), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    };
    const auto cases = {
        std::function<void()>([] { QGuiApplication::clipboard()->setText(QStringLiteral("KWE region 1")); }),
        std::function<void()>([&] { withData("application/x-kwe-region", "KWE region 2\nsize 1 1\n"); }),
        std::function<void()>([&] { withData("application/x-kwe-region", "KWE region 1\nsize 1 1\n2\n"); }),
        std::function<void()>([] { QGuiApplication::clipboard()->clear(); }),
    };
    for (const auto &arrangeClipboard : cases) {
        arrangeClipboard();
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_FALSE(state().floating());
        EXPECT_EQ(state().tool(), MapTool::MapParts);
        pressCell(4, 4);
        EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);
    }
}

TEST_F(SelectionTest, TheClipboardOutlivesNewAndReachesAnotherEditor)
{
    load(sourceQuestion());
    copySource();
    const Region copied = *takeRegion(sourceQuestion(), kSource);

    dialogs.messageAnswers.push_back(MessageAnswer::Ok);
    main().mnuNewFile->trigger();
    QuestionBank empty;
    empty.fill(emptyQuestion());
    EXPECT_EQ(written(), bytesOf(empty));
    main().Picture1->setFocus();
    pasteAt({1, 1});
    EXPECT_EQ(takeRegion(ws(), {1, 1, 6, 4}), copied);

    // A second editor, as one started from another folder, pastes it too.
    ScriptedDialogs otherDialogs;
    Editor other(otherDialogs);
    other.start();
    other.mainWindow().Picture1->setFocus();
    other.areaEditing().commands().paste();
    ASSERT_TRUE(other.state().floating());
    EXPECT_EQ(other.state().floating()->region, copied);
}

TEST_F(SelectionTest, ATextFieldKeepsItsKeys)
{
    selectByDrag({2, 2}, {3, 3});
    QLineEdit *title = main().Text1;
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("blrfs"));
    EXPECT_EQ(title->text(), QStringLiteral("blrfs"));
    EXPECT_EQ(state().tool(), MapTool::Selection);
    EXPECT_EQ(state().shape(), MapShape::Point);
    key(Qt::Key_Escape);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(title->selectedText(), QStringLiteral("blrfs"));
    key(Qt::Key_Delete);
    EXPECT_EQ(title->text(), QString());
    EXPECT_EQ(state().selection(), (CellRect{2, 2, 2, 2}));
    // The title typed and taken away again is no step; the map is as it was.
    EXPECT_EQ(history().count(), 0);
    EXPECT_EQ(ws().Terrain(2, 2), kTerrainWall);
}

TEST_F(SelectionTest, AnOpenMenuKeepsItsAccessKeys)
{
    // A menu of the menu bar leaves the focus on the map: its access key R
    // (やり直し) must not choose the rectangle, nor S the selection tool.
    palette().Option1->click();
    main().Picture1->setFocus();
    for (Qt::Key k : {Qt::Key_R, Qt::Key_S}) {
        main().mnuEdit->popup(main().mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(waitUntil([this] { return main().mnuEdit->isVisible(); }));
        QTest::keyClick(main().mnuEdit, k);
        main().mnuEdit->hide();
        main().mnuShift->hide();
        EXPECT_EQ(state().shape(), MapShape::Point);
        EXPECT_EQ(state().tool(), MapTool::MapParts);
    }
    // Closed again, the keys act on the map.
    main().Picture1->setFocus();
    key(Qt::Key_R);
    EXPECT_EQ(state().shape(), MapShape::Rectangle);
}

TEST_F(SelectionTest, TheMenuShowsTheShortcutsWithAccessKeysOfItsOwn)
{
    const struct {
        QAction *item;
        const char *shortcut;
    } cases[] = {
        {menu().mnuPoint, "B"},          {menu().mnuLine, "L"},       {menu().mnuRectangle, "R"},
        {menu().mnuFill, "F"},           {menu().mnuSelectTool, "S"}, {menu().mnuCut, "Ctrl+X"},
        {menu().mnuCopy, "Ctrl+C"},      {menu().mnuPaste, "Ctrl+V"}, {menu().mnuDelete, "Del"},
        {menu().mnuSelectAll, "Ctrl+A"}, {menu().mnuDeselect, "Esc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.item->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.item->text().toStdString();
    QSet<QChar> keys;
    for (QAction *item : menu().mnuTools->actions()) {
        if (item->isSeparator())
            continue;
        const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << item->text().toStdString();
        EXPECT_FALSE(keys.contains(item->text()[amp + 1].toUpper())) << item->text().toStdString();
        keys.insert(item->text()[amp + 1].toUpper());
    }
    // The commands on the selection wait for one.
    EXPECT_FALSE(menu().mnuCopy->isEnabled());
    selectByDrag({2, 2}, {3, 3});
    EXPECT_TRUE(menu().mnuCopy->isEnabled());
    EXPECT_TRUE(menu().mnuCut->isEnabled());
    EXPECT_TRUE(menu().mnuDelete->isEnabled());
}

} // namespace
} // namespace kwe::test
