/*
 * Works the trap dialog and the player dialog by clicks and keys and checks what the question on
 * view holds afterwards. A test queues a step, then makes the gesture on the main window that
 * opens the dialog; the step runs while the dialog is open and ends by closing it, and the checks
 * follow. The editor keeps each dialog object between openings, so a list row or a focus left by
 * one opening can meet the next.
 */
#include <functional>
#include <optional>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "map/map_painter.h"
#include "model/catalogues.h"
#include "placement/player_dialog.h"
#include "placement/trap_dialog.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

class TrapDialogTest : public EditorTest
{
protected:
    Form16 &dlg() { return editor->trapDialog(); }

    // The trap tool pressed on map cell (x, y); the step works the dialog.
    void pressTrap(int x, int y, std::function<void(Form16 &)> step)
    {
        // Queued before the press, because the press itself opens the dialog and does not return
        // until it is closed. The cast is unchecked, so the next dialog to open has to be the trap
        // dialog.
        dialogs.modalSteps.push_back([step](QDialog *d) { step(*static_cast<Form16 *>(d)); });
        main().Option5->setChecked(true);
        pressCell(x, y);
    }

    QString trapName(int code) { return QString::fromStdU16String(editor->document().catalogues().trapName(code)); }
};

TEST_F(TrapDialogTest, ListsTheNineteenTrapsAndStartsOnTrapZero)
{
    // The row number is the trap code: rows 0 to 18 stand for codes 0 to 18, which is why the
    // tests below compare an index with a stored code.
    ASSERT_EQ(dlg().Combo1->count(), 19);
    for (int code = 0; code < 19; ++code)
        EXPECT_EQ(dlg().Combo1->itemText(code), trapName(code));
    EXPECT_EQ(dlg().Combo1->currentIndex(), 0);
    EXPECT_EQ(dlg().windowTitle(), QStringLiteral("ワナ"));
    EXPECT_TRUE(dlg().Command1->isDefault());
}

TEST_F(TrapDialogTest, OkWithTheListUntouchedPlacesTrapZero)
{
    // The whole grid is copied to show that no other cell changed: once cell (5, 6) is set back to
    // kNoTrap, the grid after OK has to equal this one.
    const CellGrid before = ws().TrapAt;
    pressTrap(5, 6, [](Form16 &d) { click(d.Command1); });
    EXPECT_EQ(ws().TrapAt(5, 6), 0);
    CellGrid after = ws().TrapAt;
    after(5, 6) = kNoTrap;
    EXPECT_EQ(after, before);
    EXPECT_EQ(dlg().SelX, 5);
    EXPECT_EQ(dlg().SelY, 6);
    EXPECT_TRUE(cellHasGlyph(5, 6));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(TrapDialogTest, OkOnATrapShowsItAndReplacesIt)
{
    arrange([](Question &q) {
        q.TrapAt(8, 9) = 5;
        q.TrapAt(9, 9) = 2;
    });
    const CellGrid before = ws().TrapAt;
    pressTrap(8, 9, [this](Form16 &d) {
        EXPECT_EQ(d.Combo1->currentText(), trapName(5));
        d.Combo1->setCurrentIndex(12);
        click(d.Command1);
    });
    EXPECT_EQ(ws().TrapAt(8, 9), 12);
    CellGrid after = ws().TrapAt;
    after(8, 9) = 5;
    EXPECT_EQ(after, before);

    // The list keeps its last choice for a cell without a trap.
    pressTrap(1, 1, [this](Form16 &d) {
        EXPECT_EQ(d.Combo1->currentText(), trapName(12));
        click(d.Command1);
    });
    // The list was not touched in this opening, so OK stored row 12 from the press before.
    EXPECT_EQ(ws().TrapAt(1, 1), 12);
}

TEST_F(TrapDialogTest, DeleteAndCancel)
{
    // The button is kept as a pointer to member and applied inside the step. Command3 clears the
    // cell, even one already empty, and Command2 leaves it as it was.
    struct Case {
        int16_t trap;
        QPushButton *Form16::*button;
        int16_t after;
    } cases[] = {
        {kNoTrap, &Form16::Command3, kNoTrap},
        {7, &Form16::Command3, kNoTrap},
        {7, &Form16::Command2, 7},
        {kNoTrap, &Form16::Command2, kNoTrap},
    };
    for (const Case &c : cases) {
        arrange([&](Question &q) { q.TrapAt(4, 4) = c.trap; });
        // Cells count from 1, so cell 4 starts three cells in: with 16-pixel cells, at pixel 48.
        // The marked box covers offset (2, 2), which is read back after the press.
        const int c4 = editor->cellPixels() * 3;
        main().Picture1->canvas().fillBox(c4, c4, c4 + 5, c4 + 5, qRgb(1, 2, 3));
        pressTrap(4, 4, [&](Form16 &d) { click(d.*c.button); });
        EXPECT_EQ(ws().TrapAt(4, 4), c.after) << c.trap;
        // The pressed cell is repainted after every button.
        EXPECT_NE(cellPixel(4, 4, 2, 2), qRgb(1, 2, 3) | 0xFF000000);
        EXPECT_EQ(cellHasGlyph(4, 4), c.after != kNoTrap);
    }
}

TEST_F(TrapDialogTest, ACodeWithoutANameLeavesTheListAsItWas)
{
    // The list ends at row 18, so 19 is the first code past it; the others lie further out or
    // below 0.
    for (int16_t code : {int16_t{19}, int16_t{20}, int16_t{-5}, int16_t{32767}}) {
        arrange([code](Question &q) { q.TrapAt(10, 10) = code; });
        dlg().Combo1->setCurrentIndex(3);
        pressTrap(10, 10, [&](Form16 &d) {
            EXPECT_EQ(d.Combo1->currentIndex(), 3) << code;
            click(d.Command2);
        });
        EXPECT_EQ(ws().TrapAt(10, 10), code);
    }
}

TEST_F(TrapDialogTest, ClosingTheWindowStoresNothing)
{
    pressTrap(3, 3, [](Form16 &d) {
        d.Combo1->setCurrentIndex(4);
        d.close();
    });
    pressTrap(3, 3, [](Form16 &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(ws().TrapAt(3, 3), kNoTrap);
}

class PlayerDialogTest : public EditorTest
{
protected:
    Form17 &dlg() { return editor->playerDialog(); }

    // Double-clicks the player tool button; the step works the dialog.
    void openPlayer(std::function<void(Form17 &)> step)
    {
        dialogs.modalSteps.push_back([step](QDialog *d) { step(*static_cast<Form17 *>(d)); });
        doubleClick(main().Option7);
    }
};

TEST_F(PlayerDialogTest, OkStoresAtLeastOne)
{
    // Anything under 1 is stored as 1, from -32768 up to 0.4; 2.5 ends as 2, and the spaces around
    // 9 do not count. 32767 is the largest value an int16_t holds.
    struct Case {
        QString text;
        int16_t stored;
    } cases[] = {
        {QStringLiteral("0"), 1},      {QStringLiteral("-3"), 1},        {QStringLiteral("25"), 25},
        {QStringLiteral("-32768"), 1}, {QStringLiteral("32767"), 32767}, {QStringLiteral("2.5"), 2},
        {QStringLiteral(" 9 "), 9},    {QStringLiteral("0.4"), 1},
    };
    for (const Case &c : cases) {
        // Set anew for each row, and 5 is no row's expected result, so an OK that stored nothing
        // would fail.
        arrange([](Question &q) { q.PlayerMaxHP = 5; });
        QString shown;
        openPlayer([&](Form17 &d) {
            shown = d.Text1->text();
            typeInto(d.Text1, c.text);
            click(d.Command1);
        });
        EXPECT_EQ(shown, QStringLiteral("5"));
        EXPECT_EQ(ws().PlayerMaxHP, c.stored) << c.text.toStdString();
    }
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(main().Option7->isChecked());
}

TEST_F(PlayerDialogTest, TheFieldTakesOnlyNumbersItCanStore)
{
    // A digit that would take the number past 32767 is dropped, so 40000 stops at 4000. A lone
    // minus sign is let in as the start of a number, but OK refuses it.
    struct Case {
        QString typed;
        QString shown;                 // what the field holds after typing
        std::optional<int16_t> stored; // none: OK stores nothing and the dialog stays open
    } cases[] = {
        {QStringLiteral("abc"), QString(), std::nullopt},
        {QStringLiteral("40000"), QStringLiteral("4000"), 4000},
        {QStringLiteral("99999"), QStringLiteral("9999"), 9999},
        {QStringLiteral("7x"), QStringLiteral("7"), 7},
        {QStringLiteral("-5"), QStringLiteral("-5"), 1},
        {QStringLiteral("-"), QStringLiteral("-"), std::nullopt},
        {QString(), QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        arrange([](Question &q) { q.PlayerMaxHP = 12; });
        openPlayer([&](Form17 &d) {
            typeInto(d.Text1, c.typed);
            EXPECT_EQ(d.Text1->text(), c.shown);
            click(d.Command1);
            EXPECT_EQ(d.isVisible(), !c.stored);
            EXPECT_EQ(ws().PlayerMaxHP, c.stored.value_or(12));
            // A refused OK leaves the dialog open, so the step has to cancel it to let the opening
            // end; 12 must then still be stored.
            if (d.isVisible())
                click(d.Command2);
        });
        EXPECT_EQ(ws().PlayerMaxHP, c.stored.value_or(12));
    }
    EXPECT_TRUE(dialogs.messages().empty()) << "the dialog shows no message";
}

TEST_F(PlayerDialogTest, CancelKeepsTheStoredValueAndTheNextOpeningShowsIt)
{
    arrange([](Question &q) { q.PlayerMaxHP = -7; }); // as a file may bring it
    openPlayer([](Form17 &d) {
        EXPECT_EQ(d.Text1->text(), QStringLiteral("-7"));
        typeInto(d.Text1, QStringLiteral("99"));
        click(d.Command2);
    });
    EXPECT_EQ(ws().PlayerMaxHP, -7);
    // The 99 typed before the cancel is gone, as each opening fills the field from the stored
    // value, even one below 1 such as -7.
    openPlayer([](Form17 &d) {
        EXPECT_EQ(d.Text1->text(), QStringLiteral("-7"));
        typeInto(d.Text1, QStringLiteral("99"));
        d.close();
    });
    EXPECT_EQ(ws().PlayerMaxHP, -7);
    openPlayer([](Form17 &d) {
        EXPECT_EQ(d.Text1->text(), QStringLiteral("-7"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(ws().PlayerMaxHP, -7);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

} // namespace
} // namespace kwe::test

namespace kwe::test {
namespace {

TEST_F(TrapDialogTest, AfterADeleteByMouseTheNextOpeningStartsOffTheButtons)
{
    pressTrap(3, 3, [](Form16 &d) { QTest::mouseClick(d.Command3, Qt::LeftButton); });
    ASSERT_EQ(dlg().focusWidget(), dlg().Command3) << "the click gave the button the focus";

    // The next opening starts on the trap list; Enter there is OK.
    pressTrap(6, 6, [](Form16 &d) {
        EXPECT_EQ(d.focusWidget(), d.Combo1);
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(ws().TrapAt(6, 6), 0);
}

} // namespace
} // namespace kwe::test
