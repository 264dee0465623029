/*
 * Drives the item dialog with simulated mouse and keyboard input and checks its controls, the
 * record it edits and what reaches the map. A test queues a step, presses a map cell so that the
 * dialog opens, lets the step work the controls and end the dialog, and then reads the result
 * through the cell's slot number in `ItemAt` and the record in `Items`. The dialog is the same
 * object at each opening, so its record and controls carry over from one opening to the next
 * within a test, and several tests depend on that. The later tests use the list, the drop-down and
 * the digit field without the dialog, checking the selection, layout, text and signal rules that
 * the dialog tests build on.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include "placement/item_dialog.h"
#include "platform/column_list.h"
#include "platform/controls.h"
#include "platform/masked_field.h"
#include "platform/twips.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

class ItemDialogTest : public EditorTest
{
protected:
    Form15 &dialog() { return editor->itemDialog(); }
    // Returns a reference to the dialog's live record, so later input shows through it. A test
    // that compares before and after has to copy the record first.
    const ItemRec &scratch() { return dialog().ScratchItem; }

    // A press of the item tool on cell (x, y); `work` runs while the dialog
    // is open and ends it with one of its buttons.
    void useItemTool(int x, int y, std::function<void(Form15 &)> work)
    {
        // The step must be queued before the cell is pressed, because the press itself opens the
        // dialog and runs the step. The cast is unchecked, so the next modal dialog to open has to
        // be the item dialog. Tests can capture their locals by reference in `work`, since it has
        // finished by the time pressCell returns.
        dialogs.modalSteps.push_back([work](QDialog *d) { work(*static_cast<Form15 *>(d)); });
        main().Option4->setChecked(true);
        pressCell(x, y);
    }

    // Places a new item at (x, y) as the user would pick it.
    void placeItem(int x, int y, const QString &category, const QString &item, const QString &value = {})
    {
        // The order matters: choosing a category refills the list and selects its first entry, so
        // an item clicked before that would be lost. The value comes last, when category and item
        // are settled. With the default `value` the field is only emptied.
        useItemTool(x, y, [&](Form15 &f) {
            pickCategory(f, category);
            clickItem(f, item);
            typeValue(f, value);
            f.Command1->click();
        });
    }

    // A record in the pool, as a file would bring it.
    void putStoredItem(int slot, int x, int y, const ItemRec &item)
    {
        // Writes the record and the cell's reference to it directly, without the corrections that
        // OK makes, so values the dialog would not store can be set up. Slots start at 1, because
        // 0 in `ItemAt` stands for a cell without an item.
        arrange([&](Question &q) {
            q.Items[slot] = item;
            q.ItemAt(x, y) = static_cast<int16_t>(slot);
        });
    }

    // Chooses a category as the user does: opens the drop-down, moves to
    // the entry with the arrow keys and takes it with Enter.
    static void pickCategory(Form15 &f, const QString &name)
    {
        // A failed ASSERT in this helper leaves only the helper. The calling test goes on, so its
        // later checks may fail as a consequence of a category that was not found.
        const int index = f.Combo1->findText(name, Qt::MatchExactly);
        ASSERT_GE(index, 0) << name.toStdString();
        f.Combo1->showPopup();
        QAbstractItemView *popup = f.Combo1->view();
        ASSERT_TRUE(popup->isVisible());
        // The way is counted from the entry the popup starts on, so at most one of the two loops
        // runs. From 武器 (row 0) to 杖 (row 8) it presses Down eight times, and back again it
        // presses Up eight times. If the wanted entry is already current, Enter alone makes the
        // choice.
        const int from = popup->currentIndex().row();
        for (int row = from; row < index; ++row)
            QTest::keyClick(popup, Qt::Key_Down);
        for (int row = from; row > index; --row)
            QTest::keyClick(popup, Qt::Key_Up);
        ASSERT_EQ(popup->currentIndex().row(), index);
        QTest::keyClick(popup, Qt::Key_Return);
        ASSERT_FALSE(popup->isVisible());
    }

    static void clickItem(Form15 &f, const QString &name)
    {
        const QList<QListWidgetItem *> found = f.List1->findItems(name, Qt::MatchExactly);
        // Exactly one match is required, so a name that is missing or listed twice in the category
        // stops the click here.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        f.List1->scrollToItem(found.front());
        // The rectangle is in viewport coordinates, which is why the click below goes to the
        // viewport and not to the list. The entry is scrolled into view first, since a point
        // outside the viewport could not be clicked.
        const QRect rect = f.List1->visualItemRect(found.front());
        ASSERT_FALSE(rect.isEmpty()) << name.toStdString();
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Empties the value field and types `digits` from its first place.
    static void typeValue(Form15 &f, const QString &digits)
    {
        f.MaskEdBox1->setFocus();
        // Typed digits overwrite the places they land on: a 5 typed at the start of 1234 gives
        // 5234. Selecting everything and deleting it first makes the result depend on `digits`
        // alone.
        f.MaskEdBox1->selectAll();
        QTest::keyClick(f.MaskEdBox1, Qt::Key_Delete);
        QTest::keyClicks(f.MaskEdBox1, digits);
    }

    static void clickPreview(Form15 &f) { QTest::mouseClick(f.Label2, Qt::LeftButton); }

    static QStringList listEntries(const Form15 &f)
    {
        QStringList entries;
        for (int i = 0; i < f.List1->count(); ++i)
            entries << f.List1->item(i)->text();
        return entries;
    }
};

TEST_F(ItemDialogTest, ControlsSitWhereTheLayoutPutsThem)
{
    Form15 &f = dialog();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("アイテム"));
    struct Case {
        QWidget *control;
        int left, top, width, height;
        QString caption;
    };
    // The order of the rows is fixed by the caption checks after the loop, which pick rows 0, 3,
    // 5, 7, 8 and 9 by index. A row inserted in the middle shifts those indices.
    const Case cases[] = {
        {f.Label3, 240, 180, 855, 255, QStringLiteral("カテゴリー")},
        {f.Combo1, 1200, 120, 1455, 300, {}},
        {f.List1, 120, 600, 5055, 1320, {}},
        {f.Label1, 720, 2280, 255, 255, QStringLiteral("値")},
        {f.MaskEdBox1, 1080, 2220, 735, 255, {}},
        {f.Check1, 3120, 2160, 735, 375, QStringLiteral("呪い")},
        {f.Label2, 720, 2760, 3855, 255, {}},
        {f.Command1, 600, 3360, 1215, 375, QStringLiteral("OK")},
        {f.Command2, 2040, 3360, 1215, 375, QStringLiteral("キャンセル")},
        {f.Command3, 3480, 3360, 1215, 375, QStringLiteral("削除(&R)")},
    };
    for (const Case &c : cases) {
        // Positions and sizes are each converted from twips on their own. The expected width is
        // the converted width, not the distance between two converted edges, and the two can
        // differ by a pixel through rounding.
        EXPECT_EQ(c.control->geometry(),
                  QRect(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width), twipsToPixels(c.height)))
            << c.control->metaObject()->className() << " " << c.caption.toStdString();
    }
    EXPECT_EQ(f.Label3->text(), cases[0].caption);
    EXPECT_EQ(f.Label1->text(), cases[3].caption);
    EXPECT_EQ(f.Check1->text(), cases[5].caption);
    EXPECT_EQ(f.Command1->text(), cases[7].caption);
    EXPECT_EQ(f.Command2->text(), cases[8].caption);
    EXPECT_EQ(f.Command3->text(), cases[9].caption);
    EXPECT_TRUE(f.Command1->isDefault());
    EXPECT_FALSE(f.Combo1->isEditable());
}

TEST_F(ItemDialogTest, AfterCreationShowsTheWeaponsWithThePickaxe)
{
    // No cell is pressed here, so these are the values the dialog has before its first opening.
    Form15 &f = dialog();
    EXPECT_FALSE(f.isVisible());
    QStringList categories;
    for (int i = 0; i < f.Combo1->count(); ++i)
        categories << f.Combo1->itemText(i);
    EXPECT_EQ(categories,
              QStringList({"武器", "盾", "指輪", "矢", "弾", "食糧", "薬", "巻物", "杖", "ステッキ", "お金"}));
    EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("武器"));
    EXPECT_EQ(listEntries(f), QStringList({"つるはし", "木刀", "銅の剣", "鋼鉄の剣", "ブラッドソード", "諸刃の剣"}));
    EXPECT_EQ(f.List1->text(), QStringLiteral("つるはし"));
    EXPECT_EQ(f.MaskEdBox1->text(), QStringLiteral("____"));
    EXPECT_TRUE(f.MaskEdBox1->isEnabled());
    EXPECT_TRUE(f.Label1->isEnabled());
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_TRUE(f.Check1->isEnabled());
    EXPECT_EQ(f.Label2->text(), QStringLiteral("アイテム名　つるはし[0]"));
    // The fields of the record are category, index, value and curse, in this order. The empty
    // field `____` counts as value 0, which is also the number in the preview.
    EXPECT_EQ(scratch(), (ItemRec{0, 0, 0, kFalse}));
}

TEST_F(ItemDialogTest, EveryCategoryShowsAllItsNamesWithGapsBetweenColumns)
{
    useItemTool(3, 3, [](Form15 &f) {
        ColumnList &list = *f.List1;
        // Whole rows only: the integer division drops a partly visible row at the bottom.
        const int rowsThatFit = list.viewport()->height() / list.gridSize().height();
        EXPECT_EQ(rowsThatFit, 6); // 1320 twips less the frame, in rows of the font's height
        const QFontMetrics metrics(list.font());
        for (int i = 0; i < f.Combo1->count(); ++i) {
            const QString category = f.Combo1->itemText(i);
            SCOPED_TRACE(category.toStdString());
            pickCategory(f, category);
            // Refilling the list may leave its layout for later, so it is forced here. Otherwise
            // the rectangles measured below could belong to the category before.
            list.doItemsLayout();
            EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
            int firstColumn = 0;
            for (int row = 0; row < list.count(); ++row) {
                const QRect rect = list.visualItemRect(list.item(row));
                EXPECT_TRUE(list.viewport()->rect().contains(rect)) << list.item(row)->text().toStdString();
                // Entries whose left edge equals that of entry 0 form the first column. Counting
                // them shows that a column is filled to the bottom before the next one starts.
                if (rect.left() == list.visualItemRect(list.item(0)).left())
                    ++firstColumn;
                // A name ends well before the next column's name begins.
                EXPECT_LE(metrics.horizontalAdvance(list.item(row)->text()) + 8, list.gridSize().width())
                    << list.item(row)->text().toStdString();
            }
            // The 6 weapons fill just one column, while the 11 scrolls put 6 in the first and the
            // rest in the second. The 18 potions are exactly three columns of 6, the largest
            // number that still needs no scroll bar.
            EXPECT_EQ(firstColumn, std::min(list.count(), rowsThatFit));
        }
        f.Command2->click();
    });
}

// The row in the list is not the item's index. The last of the 11 scrolls stands in row 10 but is
// stored with index 19, so code that goes from row to record has to translate. The checks after
// the dialog has closed also show that Cancel leaves the choice in the scratch record while the
// cell stays empty.
TEST_F(ItemDialogTest, ScrollListEndsWithParanoiaAtIndexNineteen)
{
    useItemTool(3, 3, [](Form15 &f) {
        pickCategory(f, QStringLiteral("巻物"));
        const QStringList entries = listEntries(f);
        EXPECT_EQ(entries.size(), 11);
        EXPECT_EQ(entries.back(), QStringLiteral("パラノイアの巻物"));
        // The category choice selects the first scroll.
        EXPECT_EQ(f.List1->text(), QStringLiteral("破呪の巻物"));
        clickItem(f, QStringLiteral("パラノイアの巻物"));
        f.Command2->click();
    });
    EXPECT_EQ(scratch().Category, 7);
    EXPECT_EQ(scratch().Index, 19);
    EXPECT_EQ(ws().ItemAt(3, 3), 0);
}

TEST_F(ItemDialogTest, CategoryDecidesWhichFieldsAreEnabled)
{
    struct Case {
        QString category;
        bool value;
        bool curse;
    };
    const Case cases[] = {
        {"武器", true, true}, {"盾", true, true},         {"指輪", false, true}, {"矢", true, false},
        {"弾", true, false},  {"食糧", false, false},     {"薬", false, false},  {"巻物", false, false},
        {"杖", true, false},  {"ステッキ", false, false}, {"お金", true, false},
    };
    useItemTool(1, 1, [&](Form15 &f) {
        // Both entries are made while the weapons are shown, the state at creation, in which the
        // value field and the curse box are enabled. The loop then only changes the category, so
        // the text and the check must survive both disabled and enabled stretches.
        typeValue(f, QStringLiteral("7"));
        f.Check1->click();
        for (const Case &c : cases) {
            pickCategory(f, c.category);
            EXPECT_EQ(f.MaskEdBox1->isEnabled(), c.value) << c.category.toStdString();
            EXPECT_EQ(f.Label1->isEnabled(), c.value) << c.category.toStdString();
            EXPECT_EQ(f.Check1->isEnabled(), c.curse) << c.category.toStdString();
            // Disabling keeps what the controls hold.
            EXPECT_EQ(f.MaskEdBox1->text(), QStringLiteral("7___")) << c.category.toStdString();
            EXPECT_TRUE(f.Check1->isChecked()) << c.category.toStdString();
        }
        f.Command2->click();
    });
}

TEST_F(ItemDialogTest, OkCorrectsTheValueAndCurseByItem)
{
    struct Case {
        QString category;
        QString item;
        QString value; // typed into the emptied field
        bool curse;
        QString preview;
        ItemRec stored;
    };
    // The preview is read before OK and still shows the value as typed, while `stored` is the
    // record after OK. 150 iron arrows read as 150 in the preview and are stored as 99, and 0
    // wooden arrows become 1. An empty pickaxe value becomes 1, but a staff may keep 0. Swords and
    // shields lose the typed value: 銅の剣 with 5 previews as +5 and is stored with 0.
    const Case cases[] = {
        {"武器", "つるはし", "", false, "つるはし[0]", {0, 0, 1, kFalse}},
        {"武器", "つるはし", "9999", false, "つるはし[9999]", {0, 0, 9999, kFalse}},
        {"矢", "木の矢", "0", false, "木の矢", {3, 0, 1, kFalse}},
        {"矢", "鉄の矢", "150", false, "150本の鉄の矢", {3, 1, 99, kFalse}},
        {"弾", "爆裂弾", "12", false, "12発の爆裂弾", {4, 1, 12, kFalse}},
        {"武器", "銅の剣", "5", false, "銅の剣+5", {0, 2, 0, kFalse}},
        {"盾", "青銅の盾", "3", true, "青銅の盾+3", {1, 1, 0, kTrue}},
        {"杖", "ワープの杖", "", false, "ワープの杖[0]", {8, 0, 0, kFalse}},
        {"杖", "マヒの杖", "4", false, "マヒの杖[4]", {8, 3, 4, kFalse}},
        {"お金", "ゴールド袋", "300", false, "ゴールド袋(300G)", {10, 0, 300, kFalse}},
    };
    int x = 1;
    for (const Case &c : cases) {
        useItemTool(x, 2, [&](Form15 &f) {
            pickCategory(f, c.category);
            clickItem(f, c.item);
            typeValue(f, c.value);
            // The box keeps its state between openings, so it is clicked only when it differs. For
            // the staff after the cursed shield the box is still checked but disabled, and click()
            // does nothing on a disabled button. The kFalse expected there therefore comes from
            // the correction on OK.
            if (f.Check1->isChecked() != c.curse)
                f.Check1->click();
            EXPECT_EQ(f.Label2->text(), QStringLiteral("アイテム名　") + c.preview) << c.item.toStdString();
            f.Command1->click();
        });
        const int slot = ws().ItemAt(x, 2);
        // Each pass uses a fresh cell and nothing is deleted, so the first free slot goes up
        // together with `x`: the first case gets slot 1, the second slot 2.
        EXPECT_EQ(slot, x) << c.item.toStdString();
        EXPECT_EQ(ws().Items[slot], c.stored) << c.item.toStdString() << " " << c.value.toStdString();
        EXPECT_EQ(scratch(), c.stored) << "the dialog keeps the corrected record";
        ++x;
    }
}

TEST_F(ItemDialogTest, ADigitTypedWhereThePointerClickedCounts)
{
    useItemTool(7, 3, [this](Form15 &f) {
        pickCategory(f, QStringLiteral("杖"));
        clickItem(f, QStringLiteral("ワープの杖"));
        typeValue(f, QString());
        // A click on the third place of the empty field, then a 7.
        MaskedField *field = f.MaskEdBox1;
        const int y = field->height() / 2;
        int x = 0;
        // The click position is searched for by asking the field, so the test does not depend on
        // the width of the font. The search ends at the right edge at the latest, and the ASSERT
        // after it stops the test if the third place was not found.
        while (x < field->width() && field->cursorPositionAt(QPoint(x, y)) < 2)
            ++x;
        ASSERT_EQ(field->cursorPositionAt(QPoint(x, y)), 2);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x + 1, y));
        QTest::keyClick(field, Qt::Key_7);
        // The digit stays in the place where it was typed, with placeholders before and after it,
        // yet the value is 7 and not 70, because empty places do not count as zeros.
        EXPECT_EQ(field->text(), QStringLiteral("__7_"));
        EXPECT_EQ(scratch().Value, 7);
        EXPECT_EQ(f.Label2->text(), QStringLiteral("アイテム名　ワープの杖[7]"));
        f.Command1->click();
    });
    EXPECT_EQ(ws().Items[ws().ItemAt(7, 3)], (ItemRec{8, 0, 7, kFalse}));
}

// The places fill only the left part of the field; the rest of it is
// where a click puts the cursor after the last place.
TEST_F(ItemDialogTest, AClickRightOfTheLastPlaceLetsTypingFillAPlace)
{
    struct Case {
        const char *field;
        const char *typed;
        const char *after; // by a click, and by a double-click
        int16_t value;
    };
    // Typing goes on at the first empty place, or at the last place when all four are filled. So
    // 12__ with a 3 becomes 123_, 1_2_ with a 7 fills the gap and becomes 172_, and 9999 with a 1
    // becomes 9991.
    const Case cases[] = {
        {"____", "5", "5___", 5},    {"12__", "3", "123_", 123},  {"1_2_", "7", "172_", 172},
        {"123_", "4", "1234", 1234}, {"9999", "1", "9991", 9991}, {"12__", "34", "1234", 1234},
    };
    useItemTool(5, 5, [&](Form15 &f) {
        pickCategory(f, QStringLiteral("お金"));
        MaskedField *field = f.MaskEdBox1;
        // A widget gets the keyboard focus only in the active window, so hasFocus() further down
        // could not hold without this.
        f.activateWindow();
        ASSERT_TRUE(waitUntil([&f] { return QApplication::activeWindow() == &f; }));
        const int y = field->height() / 2;
        // Every x from here to the field's right edge is right of the last
        // place, or on its right half, where the cursor lands after it.
        int pastLast = 0;
        while (pastLast < field->width() && field->cursorPositionAt(QPoint(pastLast, y)) < MaskedField::kPlaces)
            ++pastLast;
        ASSERT_LT(pastLast, field->width() * 2 / 3) << "the places fill only part of the field";
        // Three points of the free part are tried: where it begins, its middle, and just inside
        // the right edge.
        const int xs[] = {pastLast, (pastLast + field->width()) / 2, field->width() - 2};
        for (const int x : xs) {
            for (const Case &c : cases) {
                SCOPED_TRACE(testing::Message() << "click at x " << x << " of " << field->width() << ", " << c.field);
                field->setText(QString::fromUtf8(c.field));
                // Without this the field would keep the focus after the first case, and the later
                // clicks would no longer test a press that brings the focus along.
                field->clearFocus();
                // The field takes the focus with the press.
                QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, y));
                ASSERT_TRUE(field->hasFocus());
                QTest::keyClicks(field, QString::fromUtf8(c.typed));
                EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
                EXPECT_EQ(scratch().Value, c.value);
            }
        }
        // A double-click as a display sends it, on the field with the focus.
        // Each lands away from the one before, or the field would take its
        // first press for the third click of a triple-click.
        const int ends[] = {pastLast, field->width() - 2};
        // Qt takes a press soon after a double-click as the third of a triple-click when it is
        // closer than this distance. The alternation between the two ends works only if they are
        // at least that far apart.
        ASSERT_GE(ends[1] - ends[0], QApplication::startDragDistance());
        int next = 0;
        for (const Case &c : cases) {
            const int x = ends[next++ % 2];
            SCOPED_TRACE(testing::Message() << "double-click at x " << x << ", " << c.field);
            field->setText(QString::fromUtf8(c.field));
            doubleClickAt(field, QPoint(x, y), QPoint(x, y));
            QTest::keyClicks(field, QString::fromUtf8(c.typed));
            EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
        }
        f.Command1->click();
    });
    // Each setText and each key also changes the record, so OK stores what the last double-click
    // case left: 12__ with 34 typed, which is 1234.
    EXPECT_EQ(ws().Items[ws().ItemAt(5, 5)], (ItemRec{10, 0, 1234, kFalse}));
}

// Four digits typed leave the cursor after the last place; wherever the
// field takes the focus back from, the next digit fills a place.
TEST_F(ItemDialogTest, TakingTheFocusLetsTypingFillAPlace)
{
    struct Case {
        const char *how;
        std::function<void(Form15 &)> leaveAndComeBack;
        const char *after; // "1234" typed, then this way back, then a 5
    };
    // The way back decides where the next digit goes. Tab and Shift+Tab start again at the first
    // place, so the 5 turns 1234 into 5234. Activating the window again keeps the cursor near
    // where it was, so the 5 replaces the last digit and gives 1235.
    const Case cases[] = {
        {"Tab from the list",
         [](Form15 &f) {
             f.List1->setFocus();
             QTest::keyClick(f.List1, Qt::Key_Tab);
         },
         "5234"},
        {"Shift+Tab from the curse box",
         [](Form15 &f) {
             f.Check1->setFocus();
             QTest::keyClick(f.Check1, Qt::Key_Backtab, Qt::ShiftModifier);
         },
         "5234"},
        {"the dialog's window activated again",
         [this](Form15 &f) {
             main().activateWindow();
             // Activation may arrive late from the window system. Without waiting for the main
             // window the dialog might never lose the focus, and there would be no return to test.
             ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == &main(); }));
             f.activateWindow();
             ASSERT_TRUE(waitUntil([&f] { return QApplication::activeWindow() == &f; }));
         },
         "1235"},
    };
    useItemTool(6, 2, [&](Form15 &f) {
        pickCategory(f, QStringLiteral("武器"));
        clickItem(f, QStringLiteral("つるはし"));
        f.activateWindow();
        ASSERT_TRUE(waitUntil([&f] { return QApplication::activeWindow() == &f; }));
        for (const Case &c : cases) {
            SCOPED_TRACE(c.how);
            typeValue(f, QStringLiteral("1234"));
            // This is the starting point each case needs: with the cursor already on an earlier
            // place, a digit would fit without any help from the focus handling.
            ASSERT_EQ(f.MaskEdBox1->cursorPosition(), MaskedField::kPlaces);
            c.leaveAndComeBack(f);
            // An ASSERT that fails inside `leaveAndComeBack` ends only that lambda, so whether the
            // focus came back is checked here once more.
            ASSERT_TRUE(f.MaskEdBox1->hasFocus());
            QTest::keyClick(f.MaskEdBox1, Qt::Key_5);
            EXPECT_EQ(f.MaskEdBox1->text(), QString::fromUtf8(c.after));
        }
        f.Command1->click();
    });
    EXPECT_EQ(ws().Items[ws().ItemAt(6, 2)], (ItemRec{0, 0, 1235, kFalse}));
}

TEST_F(ItemDialogTest, TheValueIsReadFromTheDigitsWithoutPlaceholders)
{
    struct Case {
        const char *field;
        int16_t value;
        const char *preview;
    };
    // The digits are joined and the gaps left out, so 1_2_ reads as 12 and not as 102. A leading
    // zero has no effect on the value, and a field without digits counts as 0.
    const Case cases[] = {
        {"__7_", 7, "ゴールド袋(7G)"},   {"1_2_", 12, "ゴールド袋(12G)"},     {"____", 0, "ゴールド袋(0G)"},
        {"_9_9", 99, "ゴールド袋(99G)"}, {"9999", 9999, "ゴールド袋(9999G)"}, {"05__", 5, "ゴールド袋(5G)"},
    };
    useItemTool(2, 9, [&](Form15 &f) {
        pickCategory(f, QStringLiteral("お金"));
        for (const Case &c : cases) {
            // Text set by the program updates the record and the preview just as typing does, so
            // no key press is needed before the checks.
            f.MaskEdBox1->setText(QString::fromUtf8(c.field));
            EXPECT_EQ(f.MaskEdBox1->text(), QString::fromUtf8(c.field)) << "the field keeps its placeholders";
            EXPECT_EQ(scratch().Value, c.value) << c.field;
            EXPECT_EQ(f.Label2->text(), QStringLiteral("アイテム名　") + QString::fromUtf8(c.preview)) << c.field;
        }
        f.Command1->click();
    });
    EXPECT_EQ(ws().Items[ws().ItemAt(2, 9)].Value, 5);
}

TEST_F(ItemDialogTest, CurseStaysOnRingsAndIsDroppedElsewhere)
{
    struct Case {
        QString category;
        QString item;
        int16_t cursed;
    };
    const Case cases[] = {{"指輪", "命の指輪", kTrue},
                          {"薬", "回復の薬", kFalse},
                          {"武器", "木刀", kTrue},
                          {"お金", "ゴールド袋", kFalse}};
    int x = 1;
    for (const Case &c : cases) {
        useItemTool(x, 4, [&](Form15 &f) {
            // Checked on a ring first: on a potion the box is disabled but
            // keeps its check.
            pickCategory(f, QStringLiteral("指輪"));
            if (!f.Check1->isChecked())
                f.Check1->click();
            pickCategory(f, c.category);
            clickItem(f, c.item);
            // Before OK the record is cursed for each of the four items, even the potion. The
            // curse is dropped by OK and not by the choice of category or item.
            EXPECT_EQ(scratch().Cursed, kTrue);
            f.Command1->click();
        });
        EXPECT_EQ(ws().Items[ws().ItemAt(x, 4)].Cursed, c.cursed) << c.item.toStdString();
        ++x;
    }
}

TEST_F(ItemDialogTest, SuctionScrollStepsThroughTheTraps)
{
    useItemTool(5, 5, [this](Form15 &f) {
        typeValue(f, QStringLiteral("3")); // while the weapons' field is enabled
        pickCategory(f, QStringLiteral("巻物"));
        clickItem(f, QStringLiteral("吸い込みの巻物"));
        // Choosing this scroll sets the value to -1, meaning no trap, although the field still
        // holds a 3. Its value comes from clicks on the preview and not from the field.
        EXPECT_EQ(scratch().Value, -1);
        EXPECT_EQ(f.Label2->text(), QStringLiteral("アイテム名　吸い込みの巻物"));

        const std::vector<QString> names = {"ハラヘリスイッチ",
                                            "超ハラヘリスイッチ",
                                            "バネのワナ",
                                            "アラーム",
                                            "子守唄",
                                            "電磁波",
                                            "回転板",
                                            "浮遊装置",
                                            "地雷",
                                            "装備解除",
                                            "まきびし",
                                            "金だらい",
                                            "カタパルト",
                                            "火柱",
                                            "落とし穴",
                                            "時計",
                                            "不幸のスイッチ",
                                            "超不幸のスイッチ",
                                            "ワープポイント"};
        // The clicks run through a ring of 20 states: -1, then 0 to 18, then -1 again. The list of
        // names must have an entry for each trap number from 0 to 18, in this order.
        for (int trap = 0; trap <= 18; ++trap) {
            clickPreview(f);
            EXPECT_EQ(scratch().Value, trap);
            EXPECT_EQ(f.Label2->text(), QStringLiteral("アイテム名　吸込：") + names[trap]);
        }
        clickPreview(f);
        EXPECT_EQ(scratch().Value, -1);
        EXPECT_EQ(f.Label2->text(), QStringLiteral("アイテム名　吸い込みの巻物"));
        // The field is not touched by stepping.
        EXPECT_EQ(f.MaskEdBox1->text(), QStringLiteral("3___"));

        // Starting from -1, the first click gives 0 and the ninth gives 8, which is 地雷. OK stores
        // that 8 and not the 3 still standing in the field.
        for (int i = 0; i < 9; ++i)
            clickPreview(f);
        f.Command1->click();
    });
    EXPECT_EQ(ws().Items[ws().ItemAt(5, 5)], (ItemRec{7, 1, 8, kFalse}));
}

TEST_F(ItemDialogTest, PreviewClickChangesNothingForOtherItems)
{
    struct Case {
        QString category;
        QString item;
    };
    const Case cases[] = {
        {"巻物", "破呪の巻物"}, {"武器", "つるはし"}, {"杖", "ワープの杖"}, {"巻物", "パラノイアの巻物"}};
    useItemTool(6, 6, [&](Form15 &f) {
        for (const Case &c : cases) {
            pickCategory(f, c.category);
            clickItem(f, c.item);
            // A copy, because scratch() returns a reference and the comparison after the click
            // would otherwise compare the record with itself.
            const ItemRec before = scratch();
            const QString preview = f.Label2->text();
            clickPreview(f);
            EXPECT_EQ(scratch(), before) << c.item.toStdString();
            EXPECT_EQ(f.Label2->text(), preview) << c.item.toStdString();
        }
        f.Command2->click();
    });
}

TEST_F(ItemDialogTest, ReopeningAStoredItemPresetsTheDialog)
{
    struct Case {
        ItemRec item;
        QString listText; // empty: nothing selected
        QString field;
        bool checked;
        QString preview;
    };
    // In this order on purpose: the two suction scrolls with trap 8 share a
    // field text, so the second sets no new text.
    const Case cases[] = {
        {{7, 1, 8, kFalse}, "吸い込みの巻物", "8___", false, "吸込：地雷"},
        {{7, 1, 8, kFalse}, "吸い込みの巻物", "8___", false, "吸込：地雷"},
        {{0, 0, 9999, kFalse}, "つるはし", "9999", false, "つるはし[9999]"},
        {{8, 3, 12, kFalse}, "マヒの杖", "12__", false, "マヒの杖[12]"},
        {{2, 1, 0, kTrue}, "命の指輪", "0___", true, "命の指輪"},
        {{7, 1, -1, kFalse}, "吸い込みの巻物", "____", false, "吸い込みの巻物"},
        {{3, 2, 5, kFalse}, "魔法の矢", "5___", false, "5本の魔法の矢"},
        {{1, 2, 3, kTrue}, "鋼鉄の盾", "3___", true, "鋼鉄の盾+3"},
        {{0, 2, -1, kFalse}, "銅の剣", "____", false, "銅の剣-1"},
        {{8, 0, 12345, kFalse}, "ワープの杖", "1234", false, "ワープの杖[12345]"},
        {{7, 1, 25, kFalse}, "吸い込みの巻物", "25__", false, "吸込：？"},
        // Records only a file can bring: no name in the list.
        {{0, 15, 0, kFalse}, "", "0___", false, "？"},
        {{12, 30, 5, kFalse}, "", "5___", false, "？"},
    };
    int slot = 1;
    for (const Case &c : cases) {
        const int x = slot, y = 7;
        putStoredItem(slot, x, y, c.item);
        useItemTool(x, y, [&](Form15 &f) {
            // Filling the controls must not write back into the record. Text set in the field
            // normally changes the value, so without care the 12345 of one case would turn into
            // 1234 on opening.
            EXPECT_EQ(scratch(), c.item) << "slot " << slot;
            EXPECT_EQ(f.List1->text(), c.listText) << "slot " << slot;
            EXPECT_EQ(f.MaskEdBox1->text(), c.field) << "slot " << slot;
            EXPECT_EQ(f.Check1->isChecked(), c.checked) << "slot " << slot;
            EXPECT_EQ(f.Label2->text(), QStringLiteral("アイテム名　") + c.preview) << "slot " << slot;
            f.Command2->click();
        });
        EXPECT_EQ(dialog().SelIndex, slot);
        EXPECT_EQ(ws().Items[slot], c.item) << "Cancel stores nothing";
        ++slot;
    }
}

TEST_F(ItemDialogTest, ReopeningKeepsTheCategoryChoice)
{
    putStoredItem(1, 2, 2, ItemRec{6, 3, 0, kFalse});
    // The record is a potion, category 6, while the drop-down still names the weapons. The list
    // and the enabled state of the controls follow the record and not the drop-down, so the two
    // can disagree until the user makes a choice.
    useItemTool(2, 2, [](Form15 &f) {
        EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("武器"));
        EXPECT_EQ(listEntries(f).size(), 18);
        EXPECT_EQ(f.List1->text(), QStringLiteral("超回復の薬"));
        EXPECT_FALSE(f.MaskEdBox1->isEnabled());
        EXPECT_FALSE(f.Check1->isEnabled());
        f.Command2->click();
    });
}

TEST_F(ItemDialogTest, ChoosingTheCategoryShownRefillsTheList)
{
    // The drop-down shows the weapons while the list shows a potion; the
    // user's choice of the weapons again refills the list.
    putStoredItem(1, 2, 2, ItemRec{6, 3, 0, kFalse});
    useItemTool(2, 2, [this](Form15 &f) {
        ASSERT_EQ(f.Combo1->currentText(), QStringLiteral("武器"));
        ASSERT_EQ(f.List1->text(), QStringLiteral("超回復の薬"));
        // The spy starts only now, so signals raised while the dialog was being opened are not
        // counted.
        QSignalSpy clicks(f.Combo1, &DropDownList::Click);
        pickCategory(f, QStringLiteral("武器"));
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(listEntries(f).size(), 6);
        EXPECT_EQ(f.List1->text(), QStringLiteral("つるはし"));
        EXPECT_EQ(scratch().Category, 0);
        EXPECT_EQ(scratch().Index, 0);

        // Another category: one Click for the one choice.
        pickCategory(f, QStringLiteral("杖"));
        EXPECT_EQ(clicks.count(), 2);
        EXPECT_EQ(f.List1->text(), QStringLiteral("ワープの杖"));
        f.Command1->click();
    });
    // The cell already had slot 1, so the staff replaces the potion there. Its value of 0 stays,
    // as OK does not raise a staff to 1.
    EXPECT_EQ(ws().Items[1], (ItemRec{8, 0, 0, kFalse}));
}

TEST_F(ItemDialogTest, RecordWithoutANameKeepsItsCategoryAndIndex)
{
    struct Case {
        ItemRec item;
        QString typed;
        ItemRec stored;
    };
    // OK applies the rules of the category even when the index has no name. The weapon loses its
    // typed 4 and keeps its curse, the staff takes the 7, and the last two end with value 0.
    const Case cases[] = {
        {{0, 15, 0, kTrue}, "4", {0, 15, 0, kTrue}},
        {{8, 20, 1, kFalse}, "7", {8, 20, 7, kFalse}},
        {{12, 30, 5, kFalse}, "", {12, 30, 0, kFalse}},
        {{7, 12, 3, kFalse}, "", {7, 12, 0, kFalse}},
    };
    int slot = 1;
    for (const Case &c : cases) {
        putStoredItem(slot, slot, 8, c.item);
        useItemTool(slot, 8, [&](Form15 &f) {
            EXPECT_EQ(f.List1->selectedRow(), -1);
            if (f.MaskEdBox1->isEnabled())
                typeValue(f, c.typed);
            // The click must have no effect here. The last record is a scroll, but with index 12
            // and not the suction scroll's 1, so its value must not step through the traps.
            clickPreview(f);
            f.Command1->click();
        });
        EXPECT_EQ(ws().Items[slot], c.stored) << "slot " << slot;
        EXPECT_EQ(ws().ItemAt(slot, 8), slot);
        ++slot;
    }
}

TEST_F(ItemDialogTest, OkOnAnExistingItemWritesIntoItsSlot)
{
    placeItem(4, 4, QStringLiteral("矢"), QStringLiteral("木の矢"), QStringLiteral("5"));
    placeItem(6, 4, QStringLiteral("弾"), QStringLiteral("手榴弾"), QStringLiteral("3"));
    ASSERT_EQ(ws().ItemAt(4, 4), 1);
    ASSERT_EQ(ws().ItemAt(6, 4), 2);

    useItemTool(4, 4, [](Form15 &f) {
        typeValue(f, QStringLiteral("20"));
        f.Command1->click();
    });
    EXPECT_EQ(ws().ItemAt(4, 4), 1);
    EXPECT_EQ(ws().Items[1], (ItemRec{3, 0, 20, kFalse}));
    EXPECT_EQ(ws().Items[2], (ItemRec{4, 0, 3, kFalse}));
    // Slot 3 would have been the next one for a new item. That it is still free shows that OK
    // reused slot 1 and did not add a record.
    EXPECT_EQ(ws().Items[3].Category, kFreeItem);
}

TEST_F(ItemDialogTest, NewItemStartsFromWhatTheDialogLastShowed)
{
    placeItem(1, 1, QStringLiteral("杖"), QStringLiteral("封印の杖"), QStringLiteral("6"));
    // Cell (2, 1) is empty, yet the dialog is not reset. It offers the staff and value of the
    // previous OK, and a plain OK stores a second copy in the next slot.
    useItemTool(2, 1, [](Form15 &f) {
        EXPECT_EQ(f.List1->text(), QStringLiteral("封印の杖"));
        EXPECT_EQ(f.MaskEdBox1->text(), QStringLiteral("6___"));
        f.Command1->click();
    });
    EXPECT_EQ(ws().Items[2], (ItemRec{8, 12, 6, kFalse}));
}

TEST_F(ItemDialogTest, TheHundredTwentyEighthItemIsRefused)
{
    // Fills the whole pool, one item to a cell, row by row from the top left. Slot 1 goes to (1,
    // 1), slot kMapColumns to the end of the first row and the slot after it to (1, 2).
    for (int slot = 1; slot <= kMaxItems; ++slot)
        putStoredItem(slot, (slot - 1) % kMapColumns + 1, (slot - 1) / kMapColumns + 1, ItemRec{5, 0, 0, kFalse});
    const Question before = ws();

    // useItemTool is not used here: the press ends in a message and no dialog opens, so a queued
    // step would wait for a later dialog.
    main().Option4->setChecked(true);
    pressCell(20, 20);
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].kind, ScriptedDialogs::Prompt::Message);
    EXPECT_EQ(dialogs.prompts[0].text, QStringLiteral("これ以上アイテムを配置できません"));
    EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("ＫＷＥ"));
    EXPECT_EQ(dialogs.prompts[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(ws().ItemAt, before.ItemAt);
    EXPECT_EQ(ws().Items, before.Items);
    EXPECT_FALSE(cellHasGlyph(20, 20));

    // Delete frees slots; the lowest free one is taken first.
    for (int slot : {90, 9}) {
        const int x = (slot - 1) % kMapColumns + 1, y = (slot - 1) / kMapColumns + 1;
        useItemTool(x, y, [](Form15 &f) { f.Command3->click(); });
        EXPECT_EQ(ws().ItemAt(x, y), 0);
        EXPECT_EQ(ws().Items[slot].Category, kFreeItem);
    }
    placeItem(20, 20, QStringLiteral("食糧"), QStringLiteral("パン"));
    EXPECT_EQ(ws().ItemAt(20, 20), 9);
    placeItem(21, 20, QStringLiteral("食糧"), QStringLiteral("りんご"));
    EXPECT_EQ(ws().ItemAt(21, 20), 90);
    // Both freed slots are taken again, so the pool is full and this press brings the refusal a
    // second time.
    pressCell(22, 20);
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(ItemDialogTest, DeleteOnAnEmptyCellChangesNothing)
{
    placeItem(3, 3, QStringLiteral("薬"), QStringLiteral("水"));
    const Question before = ws();
    useItemTool(9, 9, [](Form15 &f) { f.Command3->click(); });
    EXPECT_EQ(ws().ItemAt, before.ItemAt);
    EXPECT_EQ(ws().Items, before.Items);
    // Opening on an empty cell already picks the slot a new item would get, here 2, as the potion
    // has slot 1. Delete leaves that choice in place but puts nothing into the pool.
    EXPECT_EQ(dialog().SelIndex, 2);
}

TEST_F(ItemDialogTest, MapShowsTheCategorySymbolAfterOkAndNotAfterDelete)
{
    EXPECT_FALSE(cellHasGlyph(10, 10));
    placeItem(10, 10, QStringLiteral("巻物"), QStringLiteral("聖域の巻物"));
    EXPECT_TRUE(cellHasGlyph(10, 10));
    EXPECT_EQ(ws().ItemAt(10, 10), 1);

    useItemTool(10, 10, [](Form15 &f) { f.Command3->click(); });
    EXPECT_FALSE(cellHasGlyph(10, 10));
}

TEST_F(ItemDialogTest, EscapeAndCloseStoreNothingEnterIsOk)
{
    useItemTool(1, 1, [](Form15 &f) {
        typeValue(f, QStringLiteral("5"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(ws().ItemAt(1, 1), 0);
    EXPECT_EQ(scratch().Value, 5) << "Cancel keeps what was entered";

    useItemTool(1, 1, [](Form15 &f) { f.close(); });
    EXPECT_EQ(ws().ItemAt(1, 1), 0);

    useItemTool(1, 1, [](Form15 &f) {
        f.List1->setFocus();
        QTest::keyClick(f.List1, Qt::Key_Return);
    });
    EXPECT_EQ(ws().ItemAt(1, 1), 1);
    // The 5 was typed before the Escape at the start. It lasted through two openings that stored
    // nothing, and now goes into the record of the pickaxe selected since creation.
    EXPECT_EQ(ws().Items[1], (ItemRec{0, 0, 5, kFalse}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(ItemDialogTest, EnterPressesTheFocusedButtonElseOk)
{
    struct Case {
        const char *focus;
        // A plain function pointer needs the exact return type. The controls have different
        // classes, so each lambda has to name QWidget * as its result to convert.
        QWidget *(*control)(Form15 &);
        bool stored; // the item stays with value 20 on OK, 5 otherwise
        bool deleted;
    };
    const Case cases[] = {
        {"キャンセル", [](Form15 &f) -> QWidget * { return f.Command2; }, false, false},
        {"削除", [](Form15 &f) -> QWidget * { return f.Command3; }, false, true},
        {"OK", [](Form15 &f) -> QWidget * { return f.Command1; }, true, false},
        {"the list", [](Form15 &f) -> QWidget * { return f.List1; }, true, false},
        {"the value field", [](Form15 &f) -> QWidget * { return f.MaskEdBox1; }, true, false},
        {"the category", [](Form15 &f) -> QWidget * { return f.Combo1; }, true, false},
        {"the curse box", [](Form15 &f) -> QWidget * { return f.Check1; }, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.focus);
        // Put back for each case, because an earlier one may have stored 20 or deleted the item.
        // The old value 5 and the typed 20 differ, so the value read afterwards tells OK from
        // Cancel.
        putStoredItem(1, 4, 4, ItemRec{3, 0, 5, kFalse});
        useItemTool(4, 4, [&](Form15 &f) {
            typeValue(f, QStringLiteral("20"));
            QWidget *target = c.control(f);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(ws().ItemAt(4, 4), c.deleted ? 0 : 1);
        if (!c.deleted) {
            EXPECT_EQ(ws().Items[1].Value, c.stored ? 20 : 5);
        }
    }
}

TEST_F(ItemDialogTest, AfterADeleteByMouseTheNextOpeningStartsOffTheButtons)
{
    placeItem(3, 3, QStringLiteral("矢"), QStringLiteral("木の矢"), QStringLiteral("5"));
    useItemTool(3, 3, [](Form15 &f) { QTest::mouseClick(f.Command3, Qt::LeftButton); });
    ASSERT_EQ(ws().ItemAt(3, 3), 0);
    // For a window that is not active, focusWidget() still names the child that last had the
    // focus. Enter on the next opening would therefore press Delete if the focus were not moved
    // away.
    ASSERT_EQ(dialog().focusWidget(), dialog().Command3) << "the click gave the button the focus";

    // The next opening starts on the category drop-down; Enter there is OK.
    useItemTool(6, 6, [](Form15 &f) {
        QWidget *focus = f.focusWidget();
        EXPECT_EQ(focus, f.Combo1);
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(ws().ItemAt(6, 6), 1);
    // Delete emptied the cell but not the dialog, so the new item starts with the arrow and the
    // value 5 of the deleted one.
    EXPECT_EQ(ws().Items[1], (ItemRec{3, 0, 5, kFalse}));
}

// The platform's list and field, on their own.
class ColumnListTest : public ::testing::Test
{
protected:
    ColumnList list;
    int clicks = 0;
    void SetUp() override
    {
        list.resize(337, 88);
        for (const char *name : {"a", "b", "c"})
            list.addEntry(QString::fromLatin1(name));
        // Connected after the entries were added, so `clicks` starts at 0 whatever the filling
        // raised.
        QObject::connect(&list, &ColumnList::Click, [this] { ++clicks; });
    }
};

TEST_F(ColumnListTest, SetTextSelectsTheExactEntryOrNone)
{
    EXPECT_EQ(list.text(), QString());
    list.setText(QStringLiteral("b"));
    EXPECT_EQ(list.text(), QStringLiteral("b"));
    EXPECT_EQ(clicks, 1);
    list.setText(QStringLiteral("b"));
    EXPECT_EQ(clicks, 1) << "the entry already selected raises nothing";
    // The comparison is case-sensitive: B matches no entry, so the selection is removed. Losing
    // the selection raises no Click.
    list.setText(QStringLiteral("B"));
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(clicks, 1);
    list.setText(QStringLiteral("c"));
    EXPECT_EQ(clicks, 2);
    list.clearEntries();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.text(), QString());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ColumnListTest, ScrollsSidewaysOnlyWhenTheEntriesFillMoreThanThreeColumns)
{
    list.show();
    const int rows = list.contentsRect().height() / list.gridSize().height();
    // The fixture has already added three entries, so the loop only tops the list up to exactly
    // three full columns, the largest number without a scroll bar.
    while (list.count() < 3 * rows)
        list.addEntry(QString::number(list.count()));
    list.doItemsLayout();
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    EXPECT_EQ(list.visualItemRect(list.item(rows - 1)).left(), list.visualItemRect(list.item(0)).left())
        << "every row that fits is used";

    list.addEntry(QStringLiteral("one more"));
    list.doItemsLayout();
    // Showing or hiding the scroll bar can wait for the event loop, so pending events are handled
    // before its visibility is checked.
    QApplication::processEvents();
    EXPECT_TRUE(list.horizontalScrollBar()->isVisible());
    list.scrollToItem(list.item(list.count() - 1));
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(list.count() - 1))));

    list.clearEntries();
    list.addEntry(QStringLiteral("a"));
    list.doItemsLayout();
    QApplication::processEvents();
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

// Replacing all entries at once leaves the list as clearing it and adding
// each entry would: the entries, no selection, no Click, the same scroll bar.
TEST_F(ColumnListTest, SetEntriesLeavesTheListAsAddingEachWould)
{
    list.show();
    const int rows = list.contentsRect().height() / list.gridSize().height();
    // Each count twice: the second time the same entries are given again,
    // after the first was selected and scrolled to its end.
    for (const int count : {3 * rows + 5, 3 * rows + 5, 2, 2, 3 * rows, 0}) {
        SCOPED_TRACE(count);
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << QString::number(i);
        // The reference list is built anew in each pass and filled the slow way, so nothing from
        // earlier passes can show in it.
        ColumnList oneByOne;
        oneByOne.resize(list.size());
        oneByOne.show();
        oneByOne.setText(QStringLiteral("c"));
        oneByOne.clearEntries();
        for (const QString &text : texts)
            oneByOne.addEntry(text);
        list.setText(QStringLiteral("b"));
        // Taken after the setText above, which raises a Click in the first pass, where the entry b
        // still exists. Only what setEntries itself raises is compared.
        const int clicksBefore = clicks;
        list.setEntries(texts);
        EXPECT_EQ(clicks, clicksBefore);
        ASSERT_EQ(list.count(), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(list.item(i)->text(), texts[i]);
        EXPECT_EQ(list.selectedRow(), -1);
        EXPECT_EQ(list.selectedRow(), oneByOne.selectedRow());
        EXPECT_EQ(list.horizontalScrollBarPolicy(), oneByOne.horizontalScrollBarPolicy());
        // Qt keeps the current row apart from the selection, so a list with nothing selected could
        // still remember an old row, and arrow keys would start from there.
        EXPECT_EQ(list.currentRow(), oneByOne.currentRow());
        // Where the list is scrolled once it is laid out again.
        list.doItemsLayout();
        oneByOne.doItemsLayout();
        QApplication::processEvents();
        EXPECT_EQ(list.horizontalScrollBar()->value(), oneByOne.horizontalScrollBar()->value());
        // Selecting an entry raises Click, as after clearEntries.
        if (count > 1) {
            // The entry 1 exists only from two entries on, hence the condition above. Selecting
            // the last entry afterwards leaves a selection and a scroll position for the next pass
            // to clear.
            list.setText(QStringLiteral("1"));
            EXPECT_EQ(clicks, clicksBefore + 1);
            list.setText(texts.back());
        }
    }
}

TEST_F(ColumnListTest, EntriesSnakeDownThreeColumns)
{
    for (int i = 0; i < 15; ++i)
        list.addEntry(QString::number(i));
    list.show();
    list.doItemsLayout();
    const QRect first = list.visualItemRect(list.item(0));
    const QRect second = list.visualItemRect(list.item(1));
    EXPECT_EQ(second.left(), first.left());
    EXPECT_GT(second.top(), first.top());
    EXPECT_EQ(list.gridSize().width(), list.viewport()->width() / 3);
    int columns = 0, lastLeft = -1;
    for (int i = 0; i < list.count(); ++i) {
        const int left = list.visualItemRect(list.item(i)).left();
        // A change of the left edge marks a new column. Entries in one column follow each other,
        // so each column is counted once; the start value -1 makes the first entry count too.
        if (left != lastLeft)
            ++columns;
        lastLeft = left;
    }
    EXPECT_GE(columns, 3);
}

TEST(DropDownListTest, EveryChoiceOfTheUserAndEveryChangeByTheProgramClicks)
{
    DropDownList list;
    for (const char *entry : {"a", "b", "c"})
        list.addItem(QString::fromLatin1(entry)); // selects "a"
    list.show();
    QSignalSpy clicks(&list, &DropDownList::Click);
    const auto chooseInPopup = [&list](int downs) {
        list.showPopup();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(list.view(), Qt::Key_Down);
        QTest::keyClick(list.view(), Qt::Key_Return);
    };
    struct Step {
        const char *what;
        std::function<void()> act;
        int index;  // the selection afterwards
        int clicks; // Click raised by the step
    };
    // The steps build on each other: each starts from the selection the one before left, so they
    // cannot be reordered. A choice by the user clicks even if the entry stays the same, while the
    // program raises Click only by selecting a different entry, and not by selecting none.
    const Step steps[] = {
        {"the user chooses the entry shown", [&] { chooseInPopup(0); }, 0, 1},
        {"the user chooses another", [&] { chooseInPopup(2); }, 2, 1},
        {"the program selects the entry shown", [&] { list.setCurrentIndex(2); }, 2, 0},
        {"the program selects another", [&] { list.setCurrentIndex(1); }, 1, 1},
        {"then the user chooses that one again", [&] { chooseInPopup(0); }, 1, 1},
        {"an arrow key on the closed list", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 2, 1},
        {"the program selects no entry", [&] { list.setCurrentIndex(-1); }, -1, 0},
        {"the program selects by text", [&] { list.setCurrentText(QStringLiteral("a")); }, 0, 1},
    };
    for (const Step &step : steps) {
        clicks.clear();
        step.act();
        EXPECT_EQ(list.currentIndex(), step.index) << step.what;
        EXPECT_EQ(clicks.count(), step.clicks) << step.what;
    }
}

TEST(MaskedFieldTest, TextKeepsItsPlaceholders)
{
    MaskedField field;
    int changes = 0;
    QObject::connect(&field, &MaskedField::Change, [&] { ++changes; });
    struct Case {
        QString written;
        QString read;
        int changes;
    };
    // `changes` is the running total and not the number for one row. 12___ is cut to four places
    // and counts once; writing 12__ next changes nothing, so the total stays 1. A character that
    // is no digit leaves its place empty, as in _1__.
    const Case cases[] = {
        {"12___", "12__", 1}, {"12__", "12__", 1},  {"9999", "9999", 2}, {"1_2_", "1_2_", 3},
        {"-1___", "_1__", 4}, {"12345", "1234", 5}, {"", "____", 6},     {"____", "____", 6},
    };
    for (const Case &c : cases) {
        field.setText(c.written);
        EXPECT_EQ(field.text(), c.read) << c.written.toStdString();
        EXPECT_EQ(changes, c.changes) << c.written.toStdString();
    }
    // The letter is refused without using up a place, so the 7 lands right after the 4. The two
    // accepted digits raise the total from 6 to 8.
    QTest::keyClicks(&field, QStringLiteral("4a7"));
    EXPECT_EQ(field.text(), QStringLiteral("47__"));
    EXPECT_EQ(changes, 8);
}

TEST(MaskedFieldTest, DigitsLeaveTheEmptyPlacesOut)
{
    MaskedField field;
    const std::pair<const char *, const char *> cases[] = {
        {"__7_", "7"}, {"1_2_", "12"}, {"____", ""}, {"9999", "9999"}, {"_0_1", "01"},
    };
    for (const auto &[written, digits] : cases) {
        // The result is text and not a number, so a leading zero is kept: _0_1 gives 01. An empty
        // field gives an empty string, and the caller has to decide what value that means.
        field.setText(QString::fromUtf8(written));
        EXPECT_EQ(field.digits(), QString::fromUtf8(digits)) << written;
    }
}

} // namespace
} // namespace kwe::test
