/*
 * Checks that changes made through the windows become single steps in the document's undo history,
 * and that undo and redo bring back both the set and what the screen shows. The parameterised test
 * runs a table of actions: it takes the written bytes and a Screen before and after each action
 * and compares them as the menu goes back, forward and back again. The other tests cover where a
 * step ends, which question it belongs to, what starts a new history and what pushes nothing.
 * Answers to dialogs are queued before the gesture that asks for them, and focus matters, since it
 * decides where typing ends and who gets Ctrl+Z.
 */
#include <functional>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include "map/palette_window.h"
#include "placement/item_dialog.h"
#include "placement/monster_dialog.h"
#include "placement/player_dialog.h"
#include "placement/rooms_window.h"
#include "placement/trap_dialog.h"
#include "platform/masked_field.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"
#include "support/overview_driver.h"
#include "support/written_set.h"

namespace kwe::test {
namespace {

// What the windows show of the set: the map's pixels, the header, the
// selector and the rooms window (whose texts mean something only while it
// is enabled).
struct Screen {
    // Compared pixel by pixel, so a cell that undo left unpainted shows up even when the data is
    // right.
    QImage map;
    QString title, clearCondition, turnLimit, difficulty, question;
    int selector = 0;
    bool roomsEnabled = false;
    QString roomLabel, corners;
    int roomOnView = 0;
    // Compares every member, so a member added here joins the tests by itself once screen() fills
    // it.
    bool operator==(const Screen &) const = default;
};

// The fixture's helpers are public so that the tables of steps can use them.
class UndoTest : public EditorTest
{
public:
    using EditorTest::arrange;
    using EditorTest::cellCentre;
    using EditorTest::dialogs;
    using EditorTest::editor;
    using EditorTest::main;
    using EditorTest::pressCell;

    Screen screen()
    {
        Form11 &m = main();
        Form13 &r = editor->roomsWindow();
        // Filled by position, so the order has to follow the declarations in Screen; several
        // neighbours are strings, and a swapped pair would compile. The last three start empty.
        Screen s{mapImage(),
                 m.Text1->text(),
                 m.Combo1->currentText(),
                 m.Text2->text(),
                 m.Label4->text(),
                 m.Label1->text(),
                 m.HScroll1->value(),
                 r.Command2->isEnabled(),
                 {},
                 {},
                 0};
        // With the window disabled these members stay empty, so leftovers in its fields cannot
        // make two equal screens differ.
        if (s.roomsEnabled) {
            s.roomLabel = r.Label1->text();
            s.corners = r.Text1->text() + "," + r.Text2->text() + "," + r.Text3->text() + "," + r.Text4->text();
            s.roomOnView = r.HScroll1->value();
        }
        return s;
    }

    // Takes in the questions off view as well: a copy over question 5 has to change it.
    std::string bytes() { return writtenBytes(editor->document()); }
    // The pointer is followed at once, so mnuOverview has to be triggered before the first call,
    // as the overview cases do in prepare.
    OverviewWindow &overview() { return *editor->overviewWindow(); }
    const QUndoStack &history() { return editor->document().history(); }

    // Goes through the menu item, not the stack, so the step is undone the way a user does it,
    // with the switch of question and the repaint.
    void undo() { main().mnuUndo->trigger(); }
    void redo() { main().mnuRedo->trigger(); }

    void choose(OptionButton *tool) { tool->setChecked(true); }

    // The real order of a drag: press, moves with the button held, release.
    void drag(std::initializer_list<QPoint> cells)
    {
        DrawingSurface *map = main().Picture1;
        // The list needs at least one cell. The press takes the first, so the moves start at the
        // second; with a single cell there are no moves and the release falls where the press was.
        auto cell = cells.begin();
        QTest::mousePress(map, Qt::LeftButton, {}, cellCentre(cell->x(), cell->y()));
        for (++cell; cell != cells.end(); ++cell)
            moveOver(cellCentre(cell->x(), cell->y()), Qt::LeftButton);
        const QPoint last = *(cells.end() - 1);
        QTest::mouseRelease(map, Qt::LeftButton, {}, cellCentre(last.x(), last.y()));
    }

    // Queues the answer for one opening, so it has to come before the gesture that opens the
    // dialog. The caller names the type, because it cannot be deduced from a lambda, and the
    // unchecked cast relies on that type being the dialog that opens next.
    template <class Dialog> void answerDialog(std::function<void(Dialog &)> work)
    {
        dialogs.modalSteps.push_back([work](QDialog *d) { work(*static_cast<Dialog *>(d)); });
    }

    void pressWith(OptionButton *tool, int x, int y)
    {
        // The tool decides what a press does, so it is chosen first. It stays chosen, and later
        // steps can press the cell again without naming it.
        choose(tool);
        pressCell(x, y);
    }

    void placeMonster(int x, int y)
    {
        answerDialog<Form14>([](Form14 &d) { d.Command1->click(); });
        pressWith(main().Option3, x, y);
    }

    void placeItem(int x, int y)
    {
        answerDialog<Form15>([](Form15 &d) { d.Command1->click(); });
        pressWith(main().Option4, x, y);
    }

    void placeTrap(int x, int y)
    {
        answerDialog<Form16>([](Form16 &d) { d.Command1->click(); });
        pressWith(main().Option5, x, y);
    }

    void drawRoom(int x1, int y1, int x2, int y2)
    {
        // The first press only sets a corner and the second makes the room, so the two presses
        // push one step.
        choose(main().Option2);
        pressCell(x1, y1);
        pressCell(x2, y2);
    }
};

// ---- Every kind of step, through the windows --------------------------------

struct StepCase {
    const char *label;
    const char *name; // the step's name in the Edit menu
    // Has to push exactly one step and change the written set, or the test fails.
    std::function<void(UndoTest &)> act;
    // Runs before the first snapshot and may push steps of its own; it stays null where the fresh
    // editor will do.
    std::function<void(UndoTest &)> prepare = nullptr;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase; without it a failing case would be printed as raw bytes.
void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.label;
}

class StepKindTest : public UndoTest, public ::testing::WithParamInterface<StepCase>
{
};

// The label also becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores. Some actions press a cell without choosing a tool and rely on the one
// that prepare left chosen.
const StepCase kSteps[] = {
    {"PaintPress", "マップパーツ",
     [](UndoTest &t) {
         t.editor->palette().Option2->click();
         t.pressWith(t.main().Option1, 5, 5);
     }},
    {"PaintDrag", "マップパーツ",
     [](UndoTest &t) {
         t.editor->palette().Option1->click();
         t.choose(t.main().Option1);
         // The path comes back to (4, 3) and then jumps a row to (4, 5); from press to release it
         // is still one step.
         t.drag({{3, 3}, {4, 3}, {5, 3}, {5, 4}, {4, 3}, {4, 5}});
     }},
    {"StairsPlaced", "階段の配置", [](UndoTest &t) { t.pressWith(t.main().Option6, 10, 10); },
     [](UndoTest &t) { t.pressWith(t.main().Option6, 2, 2); }},
    {"StairsRemoved", "階段の消去", [](UndoTest &t) { doubleClick(t.main().Option6); },
     [](UndoTest &t) { t.pressWith(t.main().Option6, 2, 2); }},
    {"PlayerMoved", "プレイヤーの移動", [](UndoTest &t) { t.pressWith(t.main().Option7, 8, 8); }},
    {"HitPoints", "最大HP",
     [](UndoTest &t) {
         t.answerDialog<Form17>([](Form17 &d) {
             typeInto(d.Text1, QStringLiteral("25"));
             d.Command1->click();
         });
         doubleClick(t.main().Option7);
     }},
    {"RoomDrawn", "部屋の作成", [](UndoTest &t) { t.pressCell(8, 7); },
     [](UndoTest &t) { t.pressWith(t.main().Option2, 4, 4); }},
    {"RoomMoved", "部屋の移動",
     [](UndoTest &t) {
         // Typing in the two corner fields pushes nothing; Command1 applies both at once, which
         // gives the single step.
         Form13 &r = t.editor->roomsWindow();
         typeInto(r.Text1, QStringLiteral("5"));
         typeInto(r.Text4, QStringLiteral("9"));
         r.Command1->click();
     },
     // The second room, on view after it was drawn: undo shows it again.
     [](UndoTest &t) {
         t.drawRoom(4, 4, 8, 7);
         t.drawRoom(7, 6, 12, 8);
     }},
    {"RoomDeleted", "部屋の消去",
     [](UndoTest &t) {
         t.dialogs.messageAnswers.push_back(MessageAnswer::Yes);
         t.editor->roomsWindow().Command2->click();
     },
     [](UndoTest &t) {
         t.drawRoom(4, 4, 8, 7);
         t.drawRoom(7, 6, 12, 8);
     }},
    {"MonsterPlaced", "モンスターの配置",
     [](UndoTest &t) {
         t.answerDialog<Form14>([](Form14 &d) {
             QTest::mousePress(d.Label4, Qt::LeftButton, {}, QPoint(2, 2)); // facing up-left
             d.Check1->setChecked(true);
             d.Command1->click();
         });
         t.pressWith(t.main().Option3, 12, 12);
     }},
    {"MonsterChanged", "モンスターの変更",
     [](UndoTest &t) {
         t.answerDialog<Form14>([](Form14 &d) {
             d.Check1->setChecked(true);
             d.Command1->click();
         });
         t.pressCell(12, 12);
     },
     [](UndoTest &t) { t.placeMonster(12, 12); }},
    {"MonsterFacingThenCancel", "モンスターの変更",
     [](UndoTest &t) {
         // The facing chosen on the label is kept although the dialog is then cancelled, so this
         // counts as a change and pushes a step. A cancel without it pushes nothing, as
         // RefusalsAndCancelPushNothing shows.
         t.answerDialog<Form14>([](Form14 &d) {
             QTest::mousePress(d.Label4, Qt::LeftButton, {}, QPoint(2, 2));
             d.Command2->click();
         });
         t.pressCell(12, 12);
     },
     [](UndoTest &t) { t.placeMonster(12, 12); }},
    {"MonsterDeleted", "モンスターの削除",
     [](UndoTest &t) {
         t.answerDialog<Form14>([](Form14 &d) { d.Command3->click(); });
         t.pressCell(12, 12);
     },
     [](UndoTest &t) {
         // The one placed first is deleted, so undo has to bring it back while a later one stands
         // in the list.
         t.placeMonster(12, 12);
         t.placeMonster(13, 12);
     }},
    {"ItemPlaced", "アイテムの配置", [](UndoTest &t) { t.placeItem(15, 15); }},
    {"ItemChanged", "アイテムの変更",
     [](UndoTest &t) {
         t.answerDialog<Form15>([](Form15 &d) {
             d.MaskEdBox1->setFocus();
             d.MaskEdBox1->selectAll();
             QTest::keyClicks(d.MaskEdBox1, QStringLiteral("5"));
             d.Command1->click();
         });
         t.pressCell(15, 15);
     },
     [](UndoTest &t) { t.placeItem(15, 15); }},
    {"ItemDeleted", "アイテムの削除",
     [](UndoTest &t) {
         t.answerDialog<Form15>([](Form15 &d) { d.Command3->click(); });
         t.pressCell(15, 15);
     },
     [](UndoTest &t) { t.placeItem(15, 15); }},
    {"TrapPlaced", "ワナの配置", [](UndoTest &t) { t.placeTrap(20, 3); }},
    {"TrapChanged", "ワナの変更",
     [](UndoTest &t) {
         t.answerDialog<Form16>([](Form16 &d) {
             // placeTrap stored row 0 from the untouched list, so row 6 is a real change.
             d.Combo1->setCurrentIndex(6);
             d.Command1->click();
         });
         t.pressCell(20, 3);
     },
     [](UndoTest &t) { t.placeTrap(20, 3); }},
    {"TrapDeleted", "ワナの削除",
     [](UndoTest &t) {
         t.answerDialog<Form16>([](Form16 &d) { d.Command3->click(); });
         t.pressCell(20, 3);
     },
     [](UndoTest &t) { t.placeTrap(20, 3); }},
    {"Shift", "シフト", [](UndoTest &t) { t.main().mnuShiftRight->trigger(); },
     [](UndoTest &t) {
         t.drawRoom(4, 4, 8, 7);
         t.placeMonster(6, 6);
         t.placeItem(3, 3);
     }},
    {"Title", "タイトル", [](UndoTest &t) { typeInto(t.main().Text1, QStringLiteral("First dungeon")); }},
    {"ClearCondition", "クリア条件", [](UndoTest &t) { t.main().Combo1->setCurrentIndex(1); }},
    {"TurnLimit", "制限ターン数", [](UndoTest &t) { typeInto(t.main().Text2, QStringLiteral("120")); }},
    {"Difficulty", "難易度",
     [](UndoTest &t) { t.main().VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
    {"HiddenDifficulty", "難易度", [](UndoTest &t) { doubleClick(t.main().Label4); }},
    {"ClearQuestion", "この問題の初期化",
     [](UndoTest &t) {
         t.dialogs.messageAnswers.push_back(MessageAnswer::Ok);
         t.main().mnuClear->trigger();
     },
     [](UndoTest &t) {
         t.drawRoom(4, 4, 8, 7);
         t.placeMonster(6, 6);
         // This typing is a step of its own; the test moves the focus away before it counts, so
         // the clear stays apart from it.
         typeInto(t.main().Text1, QStringLiteral("Cleared"));
     }},
    {"Transfer", "転送",
     [](UndoTest &t) {
         t.dialogs.inputAnswers.push_back(QStringLiteral("4"));
         t.main().mnuSendQ->trigger();
     },
     [](UndoTest &t) { t.drawRoom(4, 4, 8, 7); }},
    {"Call", "呼び出し",
     [](UndoTest &t) {
         t.dialogs.inputAnswers.push_back(QStringLiteral("3"));
         t.main().mnuCallQ->trigger();
     },
     [](UndoTest &t) {
         // The room is drawn on question 3 and the view goes back to question 1, so the call
         // fetches something that differs from what is on view.
         t.main().HScroll1->setValue(3);
         t.drawRoom(4, 4, 8, 7);
         t.main().HScroll1->setValue(1);
     }},
    // Drags in the overview: the question on view trades places with
    // question 3, and question 1 copied over question 5.
    {"SwapInOverview", "問題の入れ替え", [](UndoTest &t) { dragTile(t.overview(), 0, 2); },
     [](UndoTest &t) {
         // Tiles count from 0 and questions from 1: tiles 0 and 2 are questions 1 and 3. The room
         // makes those two differ, since swapping equal questions would leave the written set
         // unchanged.
         t.drawRoom(4, 4, 8, 7);
         t.main().mnuOverview->trigger();
     }},
    {"CopyInOverview", "問題のコピー", [](UndoTest &t) { dragTile(t.overview(), 0, 4, Qt::ControlModifier); },
     [](UndoTest &t) {
         t.placeMonster(6, 6);
         t.main().mnuOverview->trigger();
     }},
};

TEST_P(StepKindTest, UndoAndRedoThroughTheMenuGiveBackTheSetAndTheScreen)
{
    const StepCase &c = GetParam();
    if (c.prepare)
        c.prepare(*this);
    main().Option1->setFocus(); // typing ends with the field's focus
    // Counted after prepare and after the focus has moved, so that steps and typing from prepare
    // are not laid to the action.
    const int steps = history().count();
    const std::string bytesBefore = bytes();
    const Screen before = screen();

    c.act(*this);
    main().Option1->setFocus();
    // Stops here on any other count: the single undo below takes back one step, so the comparisons
    // would mean nothing.
    ASSERT_EQ(history().count(), steps + 1);
    EXPECT_TRUE(main().mnuUndo->isEnabled());
    EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U) - ") + QString::fromUtf8(c.name));
    EXPECT_FALSE(main().mnuRedo->isEnabled());
    const std::string bytesAfter = bytes();
    const Screen after = screen();
    // An action that changed nothing would pass the undo checks without testing them.
    EXPECT_NE(bytesAfter, bytesBefore);

    undo();
    EXPECT_EQ(bytes(), bytesBefore);
    EXPECT_TRUE(screen() == before);
    EXPECT_EQ(main().mnuRedo->text(), QStringLiteral("やり直し(&R) - ") + QString::fromUtf8(c.name));
    redo();
    EXPECT_EQ(bytes(), bytesAfter);
    EXPECT_TRUE(screen() == after);
    undo();
    EXPECT_EQ(bytes(), bytesBefore);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StepKindTest, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepCase> &info) { return std::string(info.param.label); });

// ---- One user action, one step ----------------------------------------------

TEST_F(UndoTest, ADragFromPressToReleaseIsOneStep)
{
    editor->palette().Option1->click(); // space, on a map of walls
    const QImage untouched = mapImage();
    drag({{3, 3}, {4, 3}, {5, 3}, {6, 4}, {5, 3}});
    // Two steps in all: one for the drag over four different cells, one for this press.
    pressCell(10, 10);
    ASSERT_EQ(history().count(), 2);
    for (int x : {3, 4, 5})
        EXPECT_EQ(ws().Terrain(x, 3), kTerrainSpace);

    undo(); // the single press
    EXPECT_EQ(ws().Terrain(10, 10), kTerrainWall);
    EXPECT_EQ(ws().Terrain(6, 4), kTerrainSpace);
    undo(); // the whole drag
    EXPECT_EQ(mapImage(), untouched);
    EXPECT_FALSE(main().mnuUndo->isEnabled());

    // A double-click on the map, as a real display sends it, paints nothing
    // twice: the second press finds the cell painted.
    redo();
    redo();
    DrawingSurface *map = main().Picture1;
    const QPoint at = cellCentre(20, 20);
    QTest::mousePress(map, Qt::LeftButton, {}, at);
    QTest::mouseRelease(map, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, map->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(map, &dbl);
    QTest::mouseRelease(map, Qt::LeftButton, {}, at);
    // The two steps redone above and one for the whole double-click. Had they been left undone,
    // the new step would have dropped them and the count would be 1.
    EXPECT_EQ(history().count(), 3);
}

TEST_F(UndoTest, UndoSwitchesToTheQuestionOfTheStepFirst)
{
    editor->palette().Option2->click();
    pressCell(4, 4); // question 1
    main().HScroll1->setValue(5);
    pressCell(6, 6); // question 5
    main().HScroll1->setValue(3);
    // Neither step belongs to question 3, so each undo has to change the view: first to question
    // 5, the later step, then to question 1.
    const std::string onQuestion3 = bytes();

    undo();
    EXPECT_EQ(main().HScroll1->value(), 5);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 5"));
    EXPECT_EQ(ws().Terrain(6, 6), kTerrainWall);
    EXPECT_EQ(cellPixel(6, 6), 0xFFA00000);
    undo();
    EXPECT_EQ(main().HScroll1->value(), 1);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 1"));
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainWall);
    // Question 5 was stored as a switch stores it.
    EXPECT_EQ(bank()[4].Terrain(6, 6), kTerrainWall);

    redo();
    redo();
    EXPECT_EQ(main().HScroll1->value(), 5);
    // The view goes back to question 3 before the comparison, because the bytes were taken with it
    // on view.
    main().HScroll1->setValue(3);
    EXPECT_EQ(bytes(), onQuestion3);
}

TEST_F(UndoTest, NewAndOpenStartANewHistorySaveDoesNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.kw"));
    pressCell(4, 4);
    dialogs.fileAnswers.push_back(path);
    main().mnuSaveAs->trigger();
    EXPECT_TRUE(main().mnuUndo->isEnabled());
    main().mnuSaveFile->trigger();
    EXPECT_TRUE(main().mnuUndo->isEnabled());

    dialogs.messageAnswers.push_back(MessageAnswer::Cancel);
    main().mnuNewFile->trigger(); // cancelled: the set stays, and so does its history
    EXPECT_TRUE(main().mnuUndo->isEnabled());
    dialogs.messageAnswers.push_back(MessageAnswer::Ok);
    main().mnuNewFile->trigger();
    EXPECT_FALSE(main().mnuUndo->isEnabled());
    EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U)"));

    // Pushes a step first, so that opening the file has a history to end.
    pressCell(5, 5);
    dialogs.fileAnswers.push_back(path);
    main().mnuLoadFile->trigger();
    EXPECT_FALSE(main().mnuUndo->isEnabled());
    EXPECT_FALSE(main().mnuRedo->isEnabled());
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(UndoTest, RefusalsAndCancelPushNothing)
{
    struct Case {
        const char *what;
        std::function<void(UndoTest &)> act;
        std::function<void(UndoTest &)> prepare = nullptr;
    };
    const Case cases[] = {
        {"monster dialog cancelled",
         [](UndoTest &t) {
             t.answerDialog<Form14>([](Form14 &d) { d.Command2->click(); });
             t.pressWith(t.main().Option3, 12, 12);
         }},
        {"item dialog cancelled",
         [](UndoTest &t) {
             t.answerDialog<Form15>([](Form15 &d) { d.Command2->click(); });
             t.pressWith(t.main().Option4, 12, 12);
         }},
        {"trap dialog closed by Esc",
         [](UndoTest &t) {
             t.answerDialog<Form16>([](Form16 &d) { QTest::keyClick(&d, Qt::Key_Escape); });
             t.pressWith(t.main().Option5, 12, 12);
         }},
        {"player dialog refusing its text, then cancelled",
         [](UndoTest &t) {
             t.answerDialog<Form17>([](Form17 &d) {
                 typeInto(d.Text1, QStringLiteral("x"));
                 // OK refuses the text and leaves the dialog open, so the step still has to cancel
                 // it.
                 d.Command1->click();
                 d.Command2->click();
             });
             doubleClick(t.main().Option7);
         }},
        {"a shift off the map", [](UndoTest &t) { t.main().mnuShiftLeft->trigger(); }},
        {"a room delete answered No",
         [](UndoTest &t) {
             t.dialogs.messageAnswers.push_back(MessageAnswer::No);
             t.editor->roomsWindow().Command2->click();
         },
         [](UndoTest &t) { t.drawRoom(3, 3, 4, 4); }},
        {"a clear cancelled",
         [](UndoTest &t) {
             t.dialogs.messageAnswers.push_back(MessageAnswer::Cancel);
             t.main().mnuClear->trigger();
         }},
        {"a transfer cancelled",
         [](UndoTest &t) {
             // A null string stands for a cancelled input box.
             t.dialogs.inputAnswers.push_back(QString());
             t.main().mnuSendQ->trigger();
         }},
        {"the stairs removed when there are none", [](UndoTest &t) { doubleClick(t.main().Option6); }},
        {"a twentieth monster", [](UndoTest &t) { t.pressWith(t.main().Option3, 30, 3); },
         [](UndoTest &t) {
             // The list is filled directly, in slots 1 to kMaxMonsters. The press then queues no
             // dialog answer, because a full list is refused without one.
             t.arrange([](Question &q) {
                 for (int i = 1; i <= kMaxMonsters; ++i)
                     q.Monsters[static_cast<size_t>(i)] =
                         MonsterRec{7, 1, static_cast<int16_t>(i), 20, 0, 1, kFalse, 1};
                 q.MonsterCount = kMaxMonsters;
             });
         }},
        {"a first corner of a room", [](UndoTest &t) { t.pressWith(t.main().Option2, 3, 3); }},
    };
    // The cases share one editor and run in order, so the room, the full monster list and the
    // chosen tool of one case are still there for the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare)
            c.prepare(*this);
        // Counted after prepare, which may push steps itself, as drawing a room does.
        const int steps = history().count();
        const std::string set = bytes();
        c.act(*this);
        EXPECT_EQ(history().count(), steps);
        EXPECT_EQ(bytes(), set);
        // An answer left over would mean that the dialog never opened, and then the lack of a step
        // would prove nothing.
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

// ---- The menu items -----------------------------------------------------------

TEST_F(UndoTest, TheItemsAreEnabledWhenThereIsAStepAndNameIt)
{
    EXPECT_FALSE(main().mnuUndo->isEnabled());
    EXPECT_FALSE(main().mnuRedo->isEnabled());
    EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U)"));
    EXPECT_EQ(main().mnuRedo->text(), QStringLiteral("やり直し(&R)"));
    EXPECT_EQ(main().mnuUndo->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    EXPECT_EQ(main().mnuRedo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                                QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    EXPECT_EQ(main().mnuNewFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(main().mnuLoadFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(main().mnuSaveFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

    // Two presses for the room and one for the stairs, yet only two steps, so two undos reach the
    // start.
    drawRoom(3, 3, 5, 5);
    pressWith(main().Option6, 8, 8);
    EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U) - 階段の配置"));
    undo();
    EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U) - 部屋の作成"));
    EXPECT_EQ(main().mnuRedo->text(), QStringLiteral("やり直し(&R) - 階段の配置"));
    EXPECT_TRUE(main().mnuUndo->isEnabled());
    EXPECT_TRUE(main().mnuRedo->isEnabled());
    undo();
    EXPECT_FALSE(main().mnuUndo->isEnabled());
    EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U)"));
    EXPECT_EQ(main().mnuRedo->text(), QStringLiteral("やり直し(&R) - 部屋の作成"));
    // Brings back the room only, so the stairs are still waiting to be redone when the new step
    // comes.
    redo();
    // A new step ends the steps that were undone.
    pressWith(main().Option7, 9, 9);
    EXPECT_FALSE(main().mnuRedo->isEnabled());
    EXPECT_EQ(main().mnuRedo->text(), QStringLiteral("やり直し(&R)"));
}

TEST_F(UndoTest, TheShortcutsActOnTheSetAndATextFieldKeepsCtrlZForItsTyping)
{
    main().activateWindow();
    // Shortcuts work only in the active window, so the test stops if it does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    pressCell(4, 4);
    // Takes the focus from any text field, which would use Ctrl+Z for itself.
    main().Option1->setFocus();
    QTest::keyClick(&main(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainWall);
    QTest::keyClick(&main(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);
    QTest::keyClick(&main(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&main(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);

    // Typing in the title, then Ctrl+Z there: the field takes back its own
    // typing, the set's title follows, and the map keeps its paint.
    QLineEdit *title = main().Text1;
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("abc"));
    EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U) - タイトル"));
    // One key takes back all three letters, since the field treats unbroken typing as one edit.
    QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(title->text(), QString());
    EXPECT_EQ(ws().Title, u"");
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);
    // The paint is the only step left: typing made it two, and the field's own undo removed the
    // title step instead of adding a third.
    EXPECT_EQ(history().count(), 1);
    EXPECT_EQ(main().mnuUndo->text(), QStringLiteral("元に戻す(&U) - マップパーツ"));

    // The menu item acts on the set even while the field has the focus.
    QTest::keyClicks(title, QStringLiteral("xy"));
    undo();
    EXPECT_EQ(title->text(), QString());
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);
    EXPECT_EQ(main().mnuRedo->text(), QStringLiteral("やり直し(&R) - タイトル"));
}

TEST_F(UndoTest, APressOnTheMapTakesTheFocusSoThatTheShortcutsActOnTheSet)
{
    // Focus moves only within the active window (see below).
    editor->palette().hide();
    editor->roomsWindow().hide();
    main().activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == &main(); }));
    const auto key = [](Qt::KeyboardModifiers modifiers) {
        // Sent to whichever widget has the focus at that moment, as a keyboard would do; the
        // results below therefore depend on where the press left the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, modifiers);
    };
    const Qt::KeyboardModifiers undoKey = Qt::ControlModifier, redoKey = Qt::ControlModifier | Qt::ShiftModifier;
    QLineEdit *title = main().Text1;

    // The title field has the focus, as at start-up: paint, then undo and
    // redo by the keys.
    title->setFocus();
    pressCell(4, 4);
    // Were the focus still in the title field, the next Ctrl+Z would be taken as an undo of its
    // typing.
    EXPECT_EQ(QApplication::focusWidget(), main().Picture1);
    key(undoKey);
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainWall);
    key(redoKey);
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);

    // Typing a title, then a paint: the press ends the typing, and the keys
    // take back the paint first, then the typing, and bring both back.
    typeInto(title, QStringLiteral("abc"));
    pressCell(5, 5);
    key(undoKey);
    EXPECT_EQ(ws().Terrain(5, 5), kTerrainWall);
    EXPECT_EQ(title->text(), QStringLiteral("abc"));
    key(undoKey);
    EXPECT_EQ(title->text(), QString());
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);
    // Redo runs the other way: first the typing, then the paint.
    key(redoKey);
    key(redoKey);
    EXPECT_EQ(title->text(), QStringLiteral("abc"));
    EXPECT_EQ(ws().Title, u"abc");
    EXPECT_EQ(ws().Terrain(5, 5), kTerrainSpace);

    // A press of any tool and any button takes the focus.
    const struct {
        OptionButton *tool;
        Qt::MouseButton button;
    } presses[] = {
        {main().Option6, Qt::LeftButton}, {main().Option7, Qt::RightButton}, {main().Option1, Qt::MiddleButton}};
    for (const auto &press : presses) {
        SCOPED_TRACE(press.tool->text().toStdString());
        choose(press.tool);
        // Puts the focus back in a text field each time, so that every press has to move it.
        main().Text2->setFocus();
        pressCell(9, 9, press.button);
        EXPECT_EQ(QApplication::focusWidget(), main().Picture1);
    }
}

TEST_F(UndoTest, TypingIsOneStepUntilTheFieldLosesTheFocus)
{
    // Focus moves only within the active window. The tool windows, shown
    // after the main window and owned by it, keep the activation on the
    // offscreen platform; they are not needed here.
    editor->palette().hide();
    editor->roomsWindow().hide();
    main().activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == &main(); }));
    QLineEdit *turns = main().Text2;
    typeInto(turns, QStringLiteral("12"));
    // Typed without leaving the field, so 12 and 0 join in one step that ends at 120.
    QTest::keyClicks(turns, QStringLiteral("0"));
    // Ends the step; without it, 15 would join the same step and one undo would go from 15
    // straight to 0.
    main().Option1->setFocus();
    typeInto(turns, QStringLiteral("15"));
    main().Option1->setFocus();
    EXPECT_EQ(history().count(), 2);
    undo();
    EXPECT_EQ(turns->text(), QStringLiteral("120"));
    undo();
    EXPECT_EQ(turns->text(), QStringLiteral("0"));
    EXPECT_EQ(ws().TurnLimit, 0);
}

} // namespace
} // namespace kwe::test
