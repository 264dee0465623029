/*
 * Checks how the editor moves between the ten questions of a set and how the header controls, the
 * workspace and the stored bank keep in step. Edits live in the controls and the workspace until a
 * switch or a transfer stores them, so tests compare ws() for what is being edited with bank() for
 * what is stored. Question numbers on screen start at 1 and bank slots at 0, so question 3 is slot
 * 2. Input boxes and messages are answered from queues that have to be filled before the action
 * that opens them.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

// The helpers act on the main window's controls, so the signals between them take part in what is
// tested.
class NavigationTest : public EditorTest
{
protected:
    // Moves the selector as a click on its arrow would.
    void stepQuestion(int steps)
    {
        // The sign gives the direction and the size gives the number of steps; 0 does nothing.
        // Separate steps are used because a switch stores and recalls on each of them, which one
        // jump would not.
        const auto action = steps > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
        for (int i = 0; i < std::abs(steps); ++i)
            main().HScroll1->triggerAction(action);
    }

    // Where a part of the question selector lies, as its style draws it.
    QRect selectorPart(QStyle::SubControl part)
    {
        QScrollBar *bar = main().HScroll1;
        // The option is filled by hand from the bar's current state, since the style works out the
        // thumb's place from range, position and page step. The result is out of date once the bar
        // moves, so it has to be asked for again after a switch.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }

    void typeTitle(const QString &title) { typeInto(main().Text1, title); }

    // The last prompt shown, which must be an input box with these texts.
    void expectInputBox(const char *prompt, const char *title, const char *defaultText)
    {
        // Guards the back() below. A failed assertion here leaves just this helper, not the
        // calling test.
        ASSERT_FALSE(dialogs.prompts.empty());
        const ScriptedDialogs::Prompt &p = dialogs.prompts.back();
        EXPECT_EQ(p.kind, ScriptedDialogs::Prompt::Input);
        EXPECT_EQ(p.text, QString::fromUtf8(prompt));
        EXPECT_EQ(p.title, QString::fromUtf8(title));
        EXPECT_EQ(p.defaultText, QString::fromUtf8(defaultText));
    }

    void expectQuestionShown(int question)
    {
        // The workspace counts questions from 0 while the bar and the label count from 1.
        EXPECT_EQ(workspace().CurrentQuestion, question - 1);
        EXPECT_EQ(main().HScroll1->value(), question);
        EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ ") + QString::number(question));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the hourglass is gone again
    }
};

// Numbers out of range are held to the ends: -4 and 0 give 1, 12 gives 10. Text that is no number
// gives 1, whereas an empty answer changes nothing. Both 2.5 and 3.5 lead to 3, so neither cutting
// off (2 and 3) nor rounding halves up (3 and 4) would fit.
TEST_F(NavigationTest, SelectBoxAnswersChooseTheQuestion)
{
    struct Case {
        const char *answer;
        int question; // 5 when nothing happens
    };
    const Case cases[] = {
        {"3", 3},   {"0", 1},         {"-4", 1},  {"abc", 1}, {"12", 10}, {"2.5", 3},
        {"3.5", 3}, {"99999999", 10}, {"1e9", 1}, {"", 5},    {" 7", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // Each round starts from 5, which no answer here leads to, so a result of 5 means that
        // nothing happened. It is also the default text the box must offer.
        main().HScroll1->setValue(5);
        dialogs.inputAnswers.push_back(QString::fromUtf8(c.answer));
        QTest::mouseClick(main().Label1, Qt::LeftButton);
        expectInputBox("編集する問題番号を入れてください。", "問題番号選択", "5");
        expectQuestionShown(c.question);
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(NavigationTest, SelectFromTheMenuAndTheLabelOfQuestionTen)
{
    dialogs.inputAnswers.push_back(QStringLiteral("10"));
    main().mnuSelQ->trigger();
    expectInputBox("編集する問題番号を入れてください。", "問題番号選択", "1");
    expectQuestionShown(10);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 10"));

    // A null string stands for Cancel. The question stays, and the default text has followed to
    // 10.
    dialogs.inputAnswers.push_back(QString()); // Cancel
    main().mnuSelQ->trigger();
    expectInputBox("編集する問題番号を入れてください。", "問題番号選択", "10");
    expectQuestionShown(10);
}

// A recall would replace the typed title with the stored one, and a store would change the bank.
// Both unchanged means the answer was treated as no switch at all.
TEST_F(NavigationTest, SelectingTheNumberShownNeitherStoresNorRecalls)
{
    typeTitle(QStringLiteral("unsaved"));
    const QuestionBank before = bank();
    dialogs.inputAnswers.push_back(QStringLiteral("1"));
    QTest::mouseClick(main().Label1, Qt::LeftButton);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("unsaved"));
    EXPECT_EQ(bank(), before);
    expectQuestionShown(1);
}

// The level, the condition, the turn limit, the title and one map cell are all changed from their
// defaults, so a field missed by storing or recalling shows up on the way back.
TEST_F(NavigationTest, SwitchingAwayAndBackKeepsTheHeaderAndMap)
{
    typeTitle(QStringLiteral("第一問"));
    main().Combo1->setCurrentIndex(1);
    // The field already holds "0", so it is emptied before the keys are sent.
    main().Text2->clear();
    QTest::keyClicks(main().Text2, QStringLiteral("250"));
    main().VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    main().VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    pressCell(4, 4); // the map-parts tool paints space
    const QString condition = main().Combo1->currentText();

    stepQuestion(1);
    expectQuestionShown(2);
    EXPECT_EQ(main().Text1->text(), QString());
    EXPECT_EQ(main().Combo1->currentIndex(), 0);
    EXPECT_EQ(main().Text2->text(), QStringLiteral("0"));
    EXPECT_EQ(main().Label4->text(), QStringLiteral("難易度　★"));
    // ws() is question 2 by now, so this shows that the cell painted in question 1 did not leak
    // into it.
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainWall);

    // Question 2 gets the hidden level, which a switch keeps as well.
    doubleClick(main().Label4);

    stepQuestion(-1);
    expectQuestionShown(1);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("第一問"));
    EXPECT_EQ(main().Combo1->currentText(), condition);
    EXPECT_EQ(main().Text2->text(), QStringLiteral("250"));
    EXPECT_EQ(ws().Difficulty, 3);
    EXPECT_EQ(main().Label4->text(), QStringLiteral("難易度　★★★"));
    EXPECT_EQ(ws().Terrain(4, 4), kTerrainSpace);
    // The pixel is checked beside the terrain, because the map has to be repainted on a switch as
    // well. Black is space.
    EXPECT_EQ(cellPixel(4, 4), 0xFF000000u);

    stepQuestion(1);
    EXPECT_EQ(ws().Difficulty, 6);
    EXPECT_EQ(main().Label4->text(), QStringLiteral("難易度　★★★★★★"));
}

TEST_F(NavigationTest, TheDifficultyLabelShowsOneStarPerLevel)
{
    // Levels a file may bring: beyond 5, and none at all.
    const struct {
        int16_t difficulty;
        const char *caption;
    } cases[] = {
        {1, "難易度　★"}, {5, "難易度　★★★★★"}, {6, "難易度　★★★★★★"}, {0, "難易度　"}, {-2, "難易度　"},
    };
    QuestionBank set = editor->document().bank();
    // Case i goes into slot i + 1, which is question i + 2. Question 1 is the one on show, so
    // starting after it makes each setValue below a real change that recalls a slot.
    for (size_t i = 0; i < std::size(cases); ++i)
        set[i + 1].Difficulty = cases[i].difficulty;
    editor->document().replaceSet(set);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].difficulty);
        main().HScroll1->setValue(static_cast<int>(i) + 2);
        EXPECT_EQ(main().Label4->text(), QString::fromUtf8(cases[i].caption));
    }
}

// Storing a negative turn limit from the header gives 0, so a -5 that survives shows that its
// question was never shown and stored on the way.
TEST_F(NavigationTest, DraggingTheSelectorSwitchesOnceWhenReleased)
{
    // Questions 2..7 hold a negative turn limit, as a file may bring it;
    // passing over them on the way to question 8 must not store them.
    arrangeSet([](QuestionBank &set, Question &) {
        for (int q = 1; q <= 6; ++q)
            set[static_cast<size_t>(q)].TurnLimit = -5;
    });
    typeTitle(QStringLiteral("第一問"));

    QScrollBar *bar = main().HScroll1;
    const QPoint start = selectorPart(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QPoint at = start;
    // The thumb moves one pixel at a time until it stands at 8, so the test needs no assumption
    // about the bar's width. The second condition ends the loop if 8 is never reached.
    while (bar->sliderPosition() < 8 && at.x() < bar->width()) {
        at.rx() += 1;
        QTest::mouseMove(bar, at);
        // The thumb moves; the question does not, until the release.
        EXPECT_EQ(workspace().CurrentQuestion, 0);
        EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 1"));
    }
    ASSERT_EQ(bar->sliderPosition(), 8);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);

    expectQuestionShown(8);
    // The release stores the question being left, with the title that so far existed only in the
    // text field.
    EXPECT_EQ(bank()[0].Title, u"第一問");
    for (int q = 1; q <= 6; ++q)
        EXPECT_EQ(bank()[q].TurnLimit, -5) << "slot " << q;
}

// The bar's page step has to be 1, as a larger one would skip questions on a click beside the
// thumb.
TEST_F(NavigationTest, ATroughClickMovesOneQuestionAndOneLevel)
{
    main().HScroll1->setValue(3);
    const QRect thumb = selectorPart(QStyle::SC_ScrollBarSlider);
    const QRect trough = selectorPart(QStyle::SC_ScrollBarAddPage);
    ASSERT_FALSE(trough.isEmpty());
    QTest::mouseClick(main().HScroll1, Qt::LeftButton, {}, QPoint(trough.right() - 1, thumb.center().y()));
    expectQuestionShown(4);
    QTest::mouseClick(main().HScroll1, Qt::LeftButton, {},
                      QPoint(selectorPart(QStyle::SC_ScrollBarSubPage).left() + 1, thumb.center().y()));
    expectQuestionShown(3);

    // The difficulty bar shows only its arrows; a page step there is one level too.
    EXPECT_EQ(main().VScroll1->pageStep(), 1);
    main().VScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(ws().Difficulty, 2);
    EXPECT_EQ(main().Label4->text(), QStringLiteral("難易度　★★"));
}

// A turn of the wheel over a control must not switch questions or change the header by accident.
TEST_F(NavigationTest, TheWheelChangesNoHeaderControl)
{
    main().HScroll1->setValue(5);
    main().VScroll1->setValue(3);
    main().Combo1->setCurrentIndex(0);
    const QuestionBank before = bank();
    for (QWidget *control : std::initializer_list<QWidget *>{main().HScroll1, main().VScroll1, main().Combo1}) {
        // A wheel notch is 120 units. The three turns add up to -360, so a control that did react
        // would not end where it started through the turns cancelling out.
        for (int notch : {-120, 120, -360}) {
            const QPointF at = QPointF(control->rect().center());
            QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // The event is sent straight to the control, so neither focus nor pointer position can
            // keep it away.
            QApplication::sendEvent(control, &wheel);
        }
    }
    expectQuestionShown(5);
    EXPECT_EQ(main().VScroll1->value(), 3);
    EXPECT_EQ(ws().Difficulty, 3);
    EXPECT_EQ(main().Combo1->currentIndex(), 0);
    EXPECT_EQ(bank(), before);
}

// The slot is the answer minus 1 after holding it to 1..10, so "11" gives slot 9 and "0" gives
// slot 0. An empty answer stores nothing.
TEST_F(NavigationTest, TransferCopiesTheWorkspaceIntoTheChosenSlot)
{
    struct Case {
        const char *answer;
        int slot; // -1: nothing is stored
    };
    const Case cases[] = {{"4", 3}, {"1", 0}, {"", -1}, {"0", 0}, {"11", 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // A new set in each round removes what the round before stored, so a title found in a slot
        // comes from this transfer.
        editor->document().newSet();
        typeTitle(QStringLiteral("送る問題"));
        pressCell(9, 9);
        const QuestionBank before = bank();

        dialogs.inputAnswers.push_back(QString::fromUtf8(c.answer));
        main().mnuSendQ->trigger();
        expectInputBox("転送先の問題番号を入れてください。", "転送", "1");
        for (int q = 0; q < kQuestionCount; ++q) {
            // Slots that were not chosen have to equal the earlier copy in full, slot 0 of the
            // question being edited included.
            if (q == c.slot) {
                EXPECT_EQ(bank()[q].Title, u"送る問題");
                EXPECT_EQ(bank()[q].Terrain(9, 9), kTerrainSpace);
            } else {
                EXPECT_EQ(bank()[q], before[q]) << "slot " << q;
            }
        }
        // The workspace and the selector stay where they were.
        expectQuestionShown(1);
        EXPECT_EQ(main().Text1->text(), QStringLiteral("送る問題"));
    }
}

// A call overwrites the question being edited, both in the workspace and in its slot, and leaves
// the selector where it is.
TEST_F(NavigationTest, CallCopiesTheChosenSlotIntoTheCurrentQuestion)
{
    // Question 7 holds a title and a painted cell.
    main().HScroll1->setValue(7);
    typeTitle(QStringLiteral("七"));
    pressCell(5, 5);
    // Leaving question 7 stores it in slot 6, which is what the call then reads.
    main().HScroll1->setValue(2);
    typeTitle(QStringLiteral("編集中"));

    dialogs.inputAnswers.push_back(QStringLiteral("7"));
    main().mnuCallQ->trigger();
    expectInputBox("呼び出し元の問題番号を入れてください。", "呼び出し", "2");
    expectQuestionShown(2);
    EXPECT_EQ(main().Text1->text(), QStringLiteral("七"));
    EXPECT_EQ(ws().Terrain(5, 5), kTerrainSpace);
    EXPECT_EQ(cellPixel(5, 5), 0xFF000000u);
    // The equal slots show that the copy was stored under question 2 at once; the title typed
    // there before the call is gone from both places.
    EXPECT_EQ(bank()[1], bank()[6]);

    // Cancel does nothing.
    typeTitle(QStringLiteral("また編集"));
    const QuestionBank before = bank();
    dialogs.inputAnswers.push_back(QString());
    main().mnuCallQ->trigger();
    EXPECT_EQ(main().Text1->text(), QStringLiteral("また編集"));
    EXPECT_EQ(bank(), before);
}

// The call reads the slot and not the workspace, and does not store the edits first. Calling the
// current number therefore goes back to the last stored state.
TEST_F(NavigationTest, CallOfTheOwnNumberLosesEditsSinceTheLastStore)
{
    typeTitle(QStringLiteral("保存済み"));
    dialogs.inputAnswers.push_back(QStringLiteral("1"));
    main().mnuSendQ->trigger(); // stores question 1 into its own slot
    EXPECT_EQ(bank()[0].Title, u"保存済み");

    typeTitle(QStringLiteral("あとの編集"));
    pressCell(12, 6);
    dialogs.inputAnswers.push_back(QStringLiteral("1"));
    main().mnuCallQ->trigger();
    expectInputBox("呼び出し元の問題番号を入れてください。", "呼び出し", "1");
    EXPECT_EQ(main().Text1->text(), QStringLiteral("保存済み"));
    EXPECT_EQ(ws().Terrain(12, 6), kTerrainWall);
    // The cell has to be repainted as wall too, so the picture does not keep the lost edit.
    EXPECT_EQ(cellPixel(12, 6), 0xFFA00000u);
    EXPECT_EQ(bank()[0].Title, u"保存済み");
    EXPECT_EQ(bank()[0].Terrain(12, 6), kTerrainWall);
}

// The title, the turn limit, the level and one cell are set before each answer, so Cancel has
// something to keep and OK something to clear.
TEST_F(NavigationTest, ClearAsksAndClearsOnlyOnOk)
{
    struct Case {
        MessageAnswer answer;
        bool clears;
    };
    const Case cases[] = {{MessageAnswer::Cancel, false}, {MessageAnswer::Ok, true}};
    main().HScroll1->setValue(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clears);
        typeTitle(QStringLiteral("消す問題"));
        main().Text2->setText(QStringLiteral("40"));
        doubleClick(main().Label4);
        pressCell(2, 2);
        const Question before = bank()[2];

        // The answer is queued first because the message is modal and is answered while the menu
        // action runs.
        dialogs.messageAnswers.push_back(c.answer);
        main().mnuClear->trigger();
        const ScriptedDialogs::Prompt &p = dialogs.prompts.back();
        EXPECT_EQ(p.kind, ScriptedDialogs::Prompt::Message);
        EXPECT_EQ(p.text, QStringLiteral("この問題のデータをすべて初期化します。"));
        EXPECT_EQ(p.title, QStringLiteral("この問題の初期化"));
        EXPECT_EQ(p.buttons, MessageButtons::OkCancel);

        EXPECT_EQ(main().Text1->text(), c.clears ? QString() : QStringLiteral("消す問題"));
        EXPECT_EQ(main().Text2->text(), c.clears ? QStringLiteral("0") : QStringLiteral("40"));
        EXPECT_EQ(ws().Difficulty, c.clears ? 1 : 6);
        EXPECT_EQ(ws().Terrain(2, 2), c.clears ? kTerrainWall : kTerrainSpace);
        EXPECT_EQ(cellPixel(2, 2), c.clears ? 0xFFA00000u : 0xFF000000u);
        if (c.clears) {
            // OK clears the stored slot together with the workspace. After Cancel the slot equals
            // its earlier copy, so the pending edits were not stored either.
            EXPECT_EQ(bank()[2].Title, u"");
            EXPECT_EQ(bank()[2].Terrain(2, 2), kTerrainWall);
            EXPECT_EQ(bank()[2].Difficulty, 1);
        } else {
            EXPECT_EQ(bank()[2], before);
        }
        expectQuestionShown(3);
    }
}

// The double click sets level 6 without moving the bar, so level and bar value can differ. The
// next step counts from the bar: 1 becomes 2, and the level follows to 2, not 7.
TEST_F(NavigationTest, HiddenDifficultyAndTheScrollBarAfterwards)
{
    doubleClick(main().Label4);
    EXPECT_EQ(ws().Difficulty, 6);
    EXPECT_EQ(main().Label4->text(), QStringLiteral("難易度　★★★★★★"));
    EXPECT_EQ(main().VScroll1->value(), 1);

    main().VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ws().Difficulty, 2);
    EXPECT_EQ(main().Label4->text(), QStringLiteral("難易度　★★"));

    // Clearing resets the level but not the scroll bar, whose next step goes on from its own value.
    dialogs.messageAnswers.push_back(MessageAnswer::Ok);
    main().mnuClear->trigger();
    EXPECT_EQ(ws().Difficulty, 1);
    EXPECT_EQ(main().VScroll1->value(), 2);
    main().VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ws().Difficulty, 3);
    EXPECT_EQ(main().Label4->text(), QStringLiteral("難易度　★★★"));
}

// Keys that do not fit are dropped one by one, so "1.5" leaves 15 and "40000" leaves 4000. A lone
// minus sign or a negative number may stand in the field but is stored as 0.
TEST_F(NavigationTest, TurnLimitFieldTakesOnlyWholeSixteenBitNumbers)
{
    struct Case {
        const char *typed;
        const char *shown; // what the field holds after typing
        int16_t stored;
    };
    const Case cases[] = {
        {"abc", "", 0},          {"12a3", "123", 123},      {"-", "-", 0},     {"-7", "-7", 0},
        {"40000", "4000", 4000}, {"32767", "32767", 32767}, {"1.5", "15", 15}, {"", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        main().Text2->clear();
        QTest::keyClicks(main().Text2, QString::fromUtf8(c.typed));
        EXPECT_EQ(main().Text2->text(), QString::fromUtf8(c.shown));
        stepQuestion(1); // stores question 1
        EXPECT_EQ(bank()[0].TurnLimit, c.stored);
        stepQuestion(-1);
        // Coming back reads the slot again, so the field now shows the stored number: "-7" has
        // become 0, and an empty field shows 0.
        EXPECT_EQ(main().Text2->text(), QString::number(c.stored));
    }
}

} // namespace
} // namespace kwe::test
