/*
 * Checks the editor as it stands just after start-up, then how its windows behave when they are
 * shown, minimized, restored, activated and closed. Most tests start from the fixture's freshly
 * built editor and read its widgets, working question and bank directly; the splash and font tests
 * need no editor. `WindowManagerTest` adds the state changes and repeated reports that a window
 * manager would send, so the handling of tool windows can be driven without one. Message boxes and
 * modal dialogs go through the shared `dialogs` object, whose answers and steps must be queued
 * before the action that opens them.
 */
#include <functional>
#include <map>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "file/file_commands.h"
#include "map/palette_window.h"
#include "placement/item_dialog.h"
#include "placement/monster_dialog.h"
#include "placement/player_dialog.h"
#include "placement/rooms_window.h"
#include "placement/trap_dialog.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/about_window.h"
#include "shell/check_window.h"
#include "shell/tool_windows.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

using StartupTest = EditorTest;

TEST_F(StartupTest, ShowsAnEmptyFirstQuestion)
{
    EXPECT_EQ(main().windowTitle(), QStringLiteral("ＫＷＥ - 名称未設定"));
    EXPECT_TRUE(editor->fileCommands().currentFileName().isEmpty());
    EXPECT_EQ(main().Label1->text(), QStringLiteral("Ｑ 1"));
    EXPECT_EQ(main().Label4->text(), QStringLiteral("難易度　★"));
    EXPECT_EQ(main().Text1->text(), QString());
    EXPECT_EQ(main().Combo1->count(), 2);
    EXPECT_EQ(main().Combo1->currentText(), QStringLiteral("階段にたどり着く"));
    EXPECT_EQ(main().Text2->text(), QStringLiteral("0"));
    EXPECT_EQ(main().HScroll1->value(), 1);
    EXPECT_EQ(main().VScroll1->value(), 1);
    EXPECT_TRUE(main().Option1->isChecked());
    EXPECT_EQ(editor->cellPixels(), 16);
    EXPECT_EQ(workspace().CurrentQuestion, 0);
    // Even an empty question has its player, in entry 0.
    EXPECT_EQ(ws().Monsters[0].Kind, kPlayerKind);

    // ASSERT stops at the first wrong cell instead of reporting up to 864 of them.
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x)
            ASSERT_EQ(ws().Terrain(x, y), kTerrainWall) << x << "," << y;
    // The slots are compared with slot 0, so the two values checked below hold for the whole bank.
    for (int q = 1; q < kQuestionCount; ++q)
        EXPECT_EQ(bank()[q], bank()[0]) << "slot " << q;
    EXPECT_EQ(bank()[0].Difficulty, 1);
    EXPECT_EQ(bank()[0].PlayerMaxHP, 5);
}

TEST_F(StartupTest, ShowsTheMainWindowAndBothToolWindows)
{
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(editor->palette().isVisible());
    EXPECT_TRUE(editor->roomsWindow().isVisible());
    EXPECT_FALSE(editor->aboutWindow().isVisible());
    EXPECT_EQ(editor->palette().windowTitle(), QStringLiteral("マップパーツ"));
    EXPECT_EQ(editor->roomsWindow().windowTitle(), QStringLiteral("部屋"));
    EXPECT_TRUE(editor->palette().windowFlags() & Qt::Tool);
    EXPECT_TRUE(editor->roomsWindow().windowFlags() & Qt::Tool);
    // The first resize notification came with the first display and showed
    // nothing: the main window is not minimized.
    EXPECT_EQ(editor->toolWindows().flags().Minimized, kFalse);
    // These flags remember which tool windows a minimize has hidden, so they stay clear until one
    // happens.
    EXPECT_EQ(editor->toolWindows().flags().PaletteShown, kFalse);
    EXPECT_EQ(editor->toolWindows().flags().RoomsShown, kFalse);
}

TEST_F(StartupTest, EveryWindowIsOwnedByTheMainWindow)
{
    struct Case {
        QWidget *window;
        Qt::WindowType type;
        // Left at (0,0) for a window whose place is not checked in this test.
        QPoint place; // the dialogs' places given in twips, in pixels
    };
    const Case cases[] = {
        {&editor->palette(), Qt::Tool, {}},
        {&editor->roomsWindow(), Qt::Tool, {}},
        {&editor->aboutWindow(), Qt::Dialog, {}},
        {&editor->monsterDialog(), Qt::Dialog, {292, 265}},
        {&editor->itemDialog(), Qt::Dialog, {346, 257}},
        {&editor->trapDialog(), Qt::Dialog, {308, 324}},
        {&editor->playerDialog(), Qt::Dialog, {379, 349}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        EXPECT_EQ(c.window->parentWidget(), &main());
        EXPECT_TRUE(c.window->isWindow());
        EXPECT_EQ(c.window->windowType(), c.type);
        // QPoint counts as null at (0,0), which is how the first three cases skip the position
        // check.
        if (!c.place.isNull()) {
            EXPECT_EQ(c.window->pos(), c.place);
        }
        // The window system learns the owner when the window is shown: a
        // window manager keeps it above the main window.
        const bool wasVisible = c.window->isVisible();
        c.window->show();
        // A widget has no native window handle until it has been created for display, so this
        // comes after show().
        ASSERT_NE(c.window->windowHandle(), nullptr);
        EXPECT_EQ(c.window->windowHandle()->transientParent(), main().windowHandle());
        // Puts the window back as found, so that a dialog opened here does not stay over the later
        // cases.
        c.window->setVisible(wasVisible);
    }
}

TEST_F(StartupTest, ToolWindowsStartBesideTheMainWindowWhenTheirPlaceCoversIt)
{
    QWidget &palette = editor->palette();
    QWidget &rooms = editor->roomsWindow();
    // The places given in twips, and where the tool buttons' double-clicks
    // put the windows.
    const QPoint paletteGiven(twipsToPixels(12585), twipsToPixels(4125));
    // At 15 twips to a pixel this is (790, 460), and the palette's place above is (839, 275).
    const QPoint roomsGiven(twipsToPixels(11850), twipsToPixels(6900));
    // Worked out at each call, because the main window moves between the cases. Left plus width is
    // the first column outside the frame; QRect::right() would be one pixel less and still
    // overlap.
    const auto paletteBeside = [&] {
        const QRect m = main().frameGeometry();
        return QPoint(m.left() + m.width(), m.top());
    };
    // The rooms window goes below the palette's height, even in a case where the palette itself
    // keeps its given place.
    const auto roomsBeside = [&] {
        const QRect m = main().frameGeometry();
        return QPoint(m.left() + m.width(), m.top() + palette.frameGeometry().height());
    };

    // At start-up the main window stands at its given place, which both
    // tool windows' places overlap.
    EXPECT_EQ(palette.frameGeometry().topLeft(), paletteBeside());
    EXPECT_EQ(rooms.frameGeometry().topLeft(), roomsBeside());
    for (QWidget *tool : {&palette, &rooms}) {
        EXPECT_TRUE(tool->isVisible());
        // Touching edges do not count as intersecting, so standing directly beside the main window
        // passes.
        EXPECT_FALSE(tool->frameGeometry().intersects(main().frameGeometry())) << tool->windowTitle().toStdString();
    }
    // The status label, at the main window's right, shows whole.
    EXPECT_FALSE(
        palette.frameGeometry().intersects(QRect(main().Label5->mapToGlobal(QPoint()), main().Label5->size())));

    struct Case {
        // Where the main window's frame is put before the tool windows are placed again.
        QPoint mainAt;
        bool paletteKeepsItsPlace;
        bool roomsKeepItsPlace;
    };
    const Case cases[] = {
        {{0, 0}, true, true},       // left of both: nothing overlaps
        {{100, 600}, true, false},  // below the palette, over the rooms window's place
        {{155, 152}, false, false}, // the main window's own place
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mainAt.x() << "," << c.mainAt.y());
        // Must come before showAtStartUp(), which chooses the places from where the main window
        // stands at that moment.
        main().move(c.mainAt);
        palette.hide();
        rooms.hide();
        // Both go back to their given places first, since the previous case or the start-up may
        // have moved them beside the main window.
        palette.move(paletteGiven);
        rooms.move(roomsGiven);
        editor->toolWindows().showAtStartUp();
        EXPECT_TRUE(palette.isVisible());
        EXPECT_TRUE(rooms.isVisible());
        EXPECT_EQ(palette.frameGeometry().topLeft(), c.paletteKeepsItsPlace ? paletteGiven : paletteBeside());
        EXPECT_EQ(rooms.frameGeometry().topLeft(), c.roomsKeepItsPlace ? roomsGiven : roomsBeside());
        // Holds in all cases, whether a window kept its place or was moved.
        EXPECT_FALSE(palette.frameGeometry().intersects(main().frameGeometry()));
        EXPECT_FALSE(rooms.frameGeometry().intersects(main().frameGeometry()));
    }
}

TEST_F(StartupTest, ControlsStandWhereTheLayoutPutsThem)
{
    struct Case {
        QWidget *control;
        // Relative to the control's parent. Picture1 is 576 by 384, which is 36 columns and 24
        // rows at 16 pixels a cell.
        QRect pixels; // twips / 15
    };
    const Case cases[] = {
        {main().Label1, {16, 20, 57, 17}},     {main().HScroll1, {8, 40, 65, 17}},
        {main().Text1, {168, 16, 393, 18}},    {main().Combo1, {168, 40, 161, 20}},
        {main().Text2, {480, 40, 41, 18}},     {main().Label4, {544, 44, 121, 17}},
        {main().VScroll1, {680, 40, 17, 17}},  {main().Option1, {600, 72, 97, 17}},
        {main().Option7, {600, 240, 97, 25}},  {main().Label5, {600, 296, 49, 17}},
        {main().Picture1, {10, 74, 576, 384}},
    };
    // The class name in the message narrows down which control is off, as the cases carry no name.
    for (const Case &c : cases)
        EXPECT_EQ(c.control->geometry(), c.pixels) << c.control->metaObject()->className();
    EXPECT_EQ(main().centralWidget()->size(), QSize(712, 472));
    EXPECT_EQ(main().Label1->toolTip(), QStringLiteral("クリックすると問題選択できます"));
    EXPECT_EQ(main().Label5->toolTip(), QStringLiteral("「難易度」をダブルクリックすると…？"));
    EXPECT_EQ(main().Option6->toolTip(), QStringLiteral("ダブルクリックすると階段を消します"));
}

TEST_F(StartupTest, OptionButtonsFormOneGroup)
{
    main().Option3->click();
    EXPECT_TRUE(main().Option3->isChecked());
    EXPECT_FALSE(main().Option1->isChecked());
    // The buttons exclude each other across the whole row, also from the third to the last.
    main().Option7->click();
    EXPECT_FALSE(main().Option3->isChecked());
}

TEST_F(StartupTest, MenusHoldEveryItemWithItsCaption)
{
    // Flattens the menu tree into one list, so a single comparison covers captions, order and
    // nesting: no indent for a menu, two spaces for an item, four for a submenu's item.
    QStringList captions;
    for (QAction *menu : main().menuBar()->actions()) {
        captions << menu->text();
        for (QAction *item : menu->menu()->actions()) {
            captions << QStringLiteral("  ") + (item->isSeparator() ? QStringLiteral("-") : item->text());
            // Goes one level deeper and no further, which is enough for the Shift submenu.
            if (item->menu())
                for (QAction *sub : item->menu()->actions())
                    captions << QStringLiteral("    ") + sub->text();
        }
    }
    // The list must match in length and order, so adding, moving or renaming a menu item means
    // changing it here too.
    const QStringList expected = {
        "ファイル(&F)",
        "  新規作成(&N)",
        "  開く(&O)...",
        "  保存(&S)",
        "  名前を付けて保存(&A)...",
        "  -",
        "  終了(&X)",
        "編集(&E)",
        "  元に戻す(&U)",
        "  やり直し(&R)",
        "  -",
        "  シフト(&S)",
        "    上(&U)",
        "    下(&D)",
        "    左(&L)",
        "    右(&R)",
        "  -",
        "  グリッド(&G)",
        "  -",
        "  問題選択(&Q)...",
        "  -",
        "  転送(&T)...",
        "  呼び出し(&C)...",
        "  -",
        "  この問題の初期化(&N)",
        // The set checker, which the editor did not have, ends the menu.
        "  -",
        "  問題のチェック(&K)...",
        // The shapes, the selection tool and the selection's commands, which
        // the editor did not have, come in a menu of their own.
        "ツール(&T)",
        "  点(&B)",
        "  直線(&L)",
        "  四角形(&R)",
        "  塗りつぶし(&F)",
        "  範囲選択(&S)",
        "  -",
        "  切り取り(&T)",
        "  コピー(&C)",
        "  貼り付け(&P)",
        "  削除(&D)",
        "  すべて選択(&A)",
        "  選択の解除(&E)",
        // The overview and the map's overlays, which the editor did not
        // have either, in a menu of their own before the Help menu.
        "表示(&V)",
        "  問題一覧(&L)...",
        "  -",
        "  詳細表示(&D)",
        "  階段への道(&W)",
        "ヘルプ(&H)",
        "  バージョン情報(&A)",
    };
    EXPECT_EQ(captions, expected);
    EXPECT_TRUE(main().mnuGrid->isCheckable());
    EXPECT_FALSE(main().mnuGrid->isChecked());
    // Both overlays are off at start-up.
    for (QAction *overlay : {main().mnuDetails, main().mnuWay}) {
        // Checkable as well as unchecked: an action that cannot be checked would pass the second
        // test for the wrong reason.
        EXPECT_TRUE(overlay->isCheckable());
        EXPECT_FALSE(overlay->isChecked());
    }
    // The state behind the menu must agree with the check marks.
    EXPECT_FALSE(editor->state().details());
    EXPECT_FALSE(editor->state().wayToStairs());
}

TEST_F(StartupTest, NoTwoMenuItemsShareAShortcut)
{
    // Maps a shortcut's text to the caption of the first item found using it.
    std::map<QString, QString> owners;
    // A std::function, because the lambda calls itself for submenus and needs a name to do so.
    const std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        for (QAction *item : menu->actions()) {
            if (item->menu())
                collect(item->menu());
            for (const QKeySequence &shortcut : item->shortcuts()) {
                // The portable form is the same on each platform and in each language, so the keys
                // named at the end can be looked up.
                const QString key = shortcut.toString(QKeySequence::PortableText);
                // emplace leaves an existing entry alone: when `added` is false, `owner` points to
                // the earlier item and the message can name both.
                const auto [owner, added] = owners.emplace(key, item->text());
                EXPECT_TRUE(added) << key.toStdString() << ": " << owner->second.toStdString() << " and "
                                   << item->text().toStdString();
            }
        }
    };
    for (QAction *menu : main().menuBar()->actions())
        collect(menu->menu());
    // Without this the test would also pass if no shortcuts had been collected at all.
    for (const char *key : {"Ctrl+L", "Ctrl+D", "Ctrl+W"})
        EXPECT_TRUE(owners.count(QString::fromLatin1(key))) << key;
}

TEST_F(StartupTest, MinimizeAndRestoreShowAgainOnlyWhatWasVisible)
{
    struct Case {
        bool paletteVisible;
        bool roomsVisible;
    };
    // In two of the cases one window is hidden beforehand; the restore must not bring that one
    // back.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        editor->palette().setVisible(c.paletteVisible);
        editor->roomsWindow().setVisible(c.roomsVisible);
        main().setWindowState(Qt::WindowMinimized);
        EXPECT_FALSE(editor->palette().isVisible());
        EXPECT_FALSE(editor->roomsWindow().isVisible());
        main().setWindowState(Qt::WindowNoState);
        // Compared with the case's value, so a window wrongly shown fails just like one wrongly
        // left hidden.
        EXPECT_EQ(editor->palette().isVisible(), c.paletteVisible);
        EXPECT_EQ(editor->roomsWindow().isVisible(), c.roomsVisible);
    }
}

// What a window manager does when the user minimizes the main window or
// restores it: it changes the state of the main window and of the windows
// it owns, and reports the change to the main window more than once.
class WindowManagerTest : public StartupTest
{
protected:
    std::vector<QWidget *> toolWindows() { return {&editor->palette(), &editor->roomsWindow()}; }

    // One more report of the main window's state, as if it came from `old`.
    void reportState(Qt::WindowStates old)
    {
        // The event carries the old state only; a handler reads the new one from the window. A
        // repeated report can therefore name an old state that does not fit the last change.
        QWindowStateChangeEvent report(old);
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack.
        QApplication::sendEvent(&main(), &report);
    }

    // The owned windows are iconified with the main window, before or after it.
    void minimize(int reports, bool ownedFirst)
    {
        const auto iconifyOwned = [this] {
            // Searches all descendants, then keeps those that are windows of their own and
            // visible. Adding the flag to the present state leaves other bits, such as maximized,
            // in place.
            for (QWidget *window : main().findChildren<QWidget *>())
                if (window->isWindow() && window->isVisible())
                    window->setWindowState(window->windowState() | Qt::WindowMinimized);
        };
        // The order matters to the code under test: the tool windows may already be marked
        // minimized when the main window's change arrives, or become so only afterwards.
        if (ownedFirst)
            iconifyOwned();
        main().setWindowState(Qt::WindowMinimized);
        if (!ownedFirst)
            iconifyOwned();
        // The state change above is the first report, so the loop starts at 1. With 4 reports the
        // three extra ones claim the old states normal, minimized, normal.
        for (int i = 1; i < reports; ++i)
            reportState(i % 2 ? Qt::WindowNoState : Qt::WindowMinimized);
    }

    void restore(int reports)
    {
        // Only the main window is restored here. The tool windows still carry their minimized
        // mark, and clearing it is left to the editor.
        main().setWindowState(Qt::WindowNoState);
        for (int i = 1; i < reports; ++i)
            reportState(i % 2 ? Qt::WindowMinimized : Qt::WindowNoState);
    }

    // Shown, and not iconic: a window shown while marked minimized is mapped
    // iconic, and the window manager then iconifies the main window with it.
    static bool showsNormally(const QWidget *window) { return window->isVisible() && !window->isMinimized(); }
};

TEST_F(WindowManagerTest, EachMinimizeHidesTheToolWindowsAndEachRestoreShowsThemNormally)
{
    struct Case {
        int reports;
        bool ownedFirst;
    };
    // Covers a single report, even and odd numbers of repeats, and both orders of iconifying.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{2, false}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(testing::Message() << c.reports << " reports, owned windows first " << c.ownedFirst);
        // Repeated, because a flag left over from one round would show only in the next.
        for (int round = 0; round < 3; ++round) {
            minimize(c.reports, c.ownedFirst);
            EXPECT_TRUE(main().isMinimized());
            EXPECT_FALSE(editor->palette().isVisible());
            EXPECT_FALSE(editor->roomsWindow().isVisible());
            restore(c.reports);
            EXPECT_TRUE(showsNormally(&main()));
            // Visible is not enough: a window that comes back still marked minimized fails here.
            for (QWidget *tool : toolWindows())
                EXPECT_TRUE(showsNormally(tool)) << tool->windowTitle().toStdString();
        }
    }
    // Only what was visible comes back.
    editor->roomsWindow().hide();
    // With the rooms window hidden by hand, repeated reports must not make it count as one to
    // bring back.
    minimize(2, true);
    restore(2);
    EXPECT_TRUE(showsNormally(&editor->palette()));
    EXPECT_FALSE(editor->roomsWindow().isVisible());
}

TEST_F(WindowManagerTest, AToolWindowMinimizedOnItsOwnComesBackWithTheMainWindow)
{
    // Opens the check window, so that a third tool window takes part. It has to come before
    // checkWindow() is read in the next statement.
    main().mnuCheck->trigger();
    QWidget *const windows[] = {&editor->palette(), &editor->roomsWindow(), editor->checkWindow()};
    const auto restoreMain = [this] {
        minimize(2, false);
        restore(2);
    };
    // The user was in another window, and comes back to the main one.
    QWidget elsewhere;
    // Has no parent, so it is not owned by the main window and can take the activation away from
    // it.
    elsewhere.show();
    // Asked until it holds: the windows just shown again take the activation
    // on this platform as their events come in.
    const auto activate = [](QWidget &window) {
        // Runs the check repeatedly and asks for activation again each time it fails; the answer
        // is true as soon as the window is the active one.
        return waitUntil([&window] {
            if (QApplication::activeWindow() == &window)
                return true;
            window.activateWindow();
            return false;
        });
    };
    // Activation has to leave the main window first, otherwise activating it would be no change
    // and send no event. A failing ASSERT ends only this lambda, not the test.
    const auto activateMain = [this, &elsewhere, &activate] {
        ASSERT_TRUE(activate(elsewhere));
        ASSERT_TRUE(activate(main()));
    };
    for (QWidget *window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(window->isMinimized());
        restoreMain();
        // All three are checked, not just the one minimized, so bringing one back must not disturb
        // the others.
        for (QWidget *w : windows)
            EXPECT_TRUE(showsNormally(w)) << "after a restore: " << w->windowTitle().toStdString();

        // The same again without a minimize of the main window: activating it alone must bring the
        // tool window back.
        window->setWindowState(Qt::WindowMinimized);
        activateMain();
        for (QWidget *w : windows)
            EXPECT_TRUE(showsNormally(w)) << "after an activation: " << w->windowTitle().toStdString();
    }
}

TEST_F(WindowManagerTest, ToolButtonsShowTheirWindowsNormally)
{
    const struct {
        QWidget *window;
        OptionButton *button;
    } cases[] = {{&editor->palette(), main().Option1}, {&editor->roomsWindow(), main().Option2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        // Iconified with the main window, then hidden while it was minimized.
        c.window->setWindowState(Qt::WindowMinimized);
        // Hiding does not clear the minimized mark, so showing the window again would bring it up
        // iconic unless the mark is removed.
        c.window->hide();
        doubleClick(c.button);
        EXPECT_TRUE(showsNormally(c.window));
        // This time the window is still shown but iconic, so the double-click has to restore it
        // rather than show it.
        c.window->setWindowState(Qt::WindowMinimized);
        doubleClick(c.button);
        EXPECT_TRUE(showsNormally(c.window));
    }
}

TEST_F(StartupTest, ExitAsksAndCancelKeepsEverything)
{
    // Gives the working question something to lose, so the Cancel checks below can tell kept from
    // reset.
    editor->document().paintTerrain(3, 3, kTerrainWater); // an unsaved edit
    const QuestionBank before = bank();
    struct Path {
        const char *name;
        std::function<void()> close;
    };
    const Path paths[] = {
        {"menu item", [this] { main().mnuExit->trigger(); }},
        {"close button", [this] { main().close(); }},
    };
    for (const Path &path : paths) {
        dialogs.prompts.clear();
        // Must be queued before the path runs, because the question is asked and answered inside
        // that call.
        dialogs.messageAnswers = {MessageAnswer::Cancel};
        path.close();
        ASSERT_EQ(dialogs.prompts.size(), 1u) << path.name;
        EXPECT_EQ(dialogs.prompts[0].text, QStringLiteral("ＫＷＥを終了します。"));
        EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("終了"));
        EXPECT_EQ(dialogs.prompts[0].buttons, MessageButtons::OkCancel);
        EXPECT_TRUE(main().isVisible()) << path.name;
        // Counts the requests to end the program; after Cancel there must be none.
        EXPECT_EQ(programEnds, 0);
        EXPECT_EQ(ws().Terrain(3, 3), kTerrainWater);
        EXPECT_EQ(bank(), before);
    }
    // Done after both Cancel rounds, since accepting closes the windows those rounds need to see
    // open.
    for (const Path &path : paths) {
        programEnds = 0;
        dialogs.messageAnswers = {MessageAnswer::Ok};
        path.close();
        EXPECT_EQ(programEnds, 1) << path.name;
        EXPECT_FALSE(editor->palette().isVisible());
        EXPECT_FALSE(editor->roomsWindow().isVisible());
        // Brings the main window back so that the second path starts from an open window too.
        main().show();
    }
}

TEST_F(StartupTest, AboutWindowShowsItsTextsAndEnterClosesIt)
{
    Form00 &about = editor->aboutWindow();
    // The layout's height includes the frame: 2010 twips / 15 = 134 pixels. It holds before the
    // first opening as well as after.
    EXPECT_EQ(about.height() + kDialogFrame.height, 134);
    // Queued first, because the menu item does not return until the modal dialog has closed.
    // Return presses the default button.
    dialogs.modalSteps.push_back([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    main().mnuVersion->trigger();
    // Shows that the queued step really ran, so the dialog was opened and not merely found hidden.
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("ＫＷＥのバージョン情報"));
    EXPECT_EQ(about.Label1->text(), QStringLiteral("ＫＷＥ version 1.00"));
    EXPECT_FALSE(about.Label2->text().isEmpty());
    EXPECT_EQ(about.Command1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(about.Command1->isDefault());
    // About mode is 2010 twips tall with its frame: the OK button shows.
    EXPECT_EQ(about.height() + kDialogFrame.height, 134);

    // It opens any number of times; the button hides it too.
    dialogs.modalSteps.push_back([&about](QDialog *) { about.Command1->click(); });
    main().mnuVersion->trigger();
    EXPECT_FALSE(about.isVisible());
}

TEST(SplashTest, SplashModeCutsOffTheButton)
{
    // Built without an editor or parent, as its own window.
    Form00 about;
    about.setSplashMode();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("ＫＷＥ"));
    EXPECT_EQ(about.Label1->text(), QStringLiteral("ＫＷＥ version 1.00"));
    // 1380 / 15 = 92, again with the frame counted in.
    EXPECT_EQ(about.height() + kDialogFrame.height, 92); // 1380 twips
    // The button is not hidden in splash mode; it lies below the window's lower edge and is cut
    // off.
    EXPECT_LT(about.height(), about.Command1->geometry().bottom());
    about.show();
    QApplication::processEvents();
    about.hide();
    // Switching after the window has been shown and hidden must still give the full height, so a
    // size fixed by splash mode may not linger.
    about.setAboutMode();
    QApplication::processEvents();
    EXPECT_EQ(about.height() + kDialogFrame.height, 134);
    EXPECT_GT(about.height(), about.Command1->geometry().bottom());
}

// The save dialog is made ready once the File menu has first shown itself,
// and only then.
TEST_F(StartupTest, TheFileMenuMakesTheSaveDialogReadyOnceItHasShown)
{
    EXPECT_EQ(dialogs.saveDialogsPrepared, 0);
    for (int opening = 1; opening <= 2; ++opening) {
        // popup() returns at once, where exec() would block until the menu closed.
        main().mnuFile->popup(main().mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main().mnuFile));
        // The preparation comes after the menu has appeared, so the event loop gets a moment to
        // run it.
        QTest::qWait(20);
        main().mnuFile->hide();
        QApplication::processEvents();
        // Still 1 after the second opening: the preparation is not repeated.
        EXPECT_EQ(dialogs.saveDialogsPrepared, 1) << "opening " << opening;
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The menu bar's extension button gets its arrow only when it is drawn; it
// must be the platform style's own arrow.
TEST_F(StartupTest, TheMenuBarExtensionShowsTheStylesOwnArrow)
{
    // The name Qt itself gives the button that appears when the menu bar is too narrow.
    auto *extension = main().menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(extension, nullptr);
    EXPECT_FALSE(extension->icon().isNull());
    // The application's style has to be a proxy around a base style; the name of that base is
    // needed to build a plain one to compare with.
    auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    ASSERT_NE(style, nullptr);
    // The factory hands over ownership. A separate instance is used, so its icons do not pass
    // through the application's proxy.
    const std::unique_ptr<QStyle> platformStyle(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_NE(platformStyle, nullptr);
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon own = platformStyle->standardIcon(which);
        // Passes the button as the widget, since a style may answer differently depending on which
        // widget asks.
        const QIcon shown = QApplication::style()->standardIcon(which, nullptr, extension);
        // Icons have no comparison of their own, so they are rendered and compared pixel by pixel,
        // at several sizes.
        for (int side : {8, 16, 32})
            EXPECT_EQ(shown.pixmap(side).toImage(), own.pixmap(side).toImage()) << which << " at " << side;
    }
    // What the style offers and what the button holds are separate things; this checks the icon
    // actually set on it.
    EXPECT_EQ(extension->icon().pixmap(16).toImage(),
              platformStyle->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
}

// The windows ask for the installed fonts by their own names; the texts must
// come out exactly as in the fonts the layouts' names are mapped to.
TEST(WindowFontsTest, AreTheFontsTheLayoutsNamesAreMappedTo)
{
    struct Case {
        const char *layoutName;
        QFont font;
    };
    // Prepared outside the table, because bold is set by a call and not by the font helper.
    QFont boldFixedSys = fixedSysFont(13.5);
    boldFixedSys.setBold(true);
    const Case cases[] = {
        {"ＭＳ ゴシック", gothicFont(9)},
        {"ＭＳ ゴシック", gothicFont(7.5)},
        {"ＭＳ Ｐゴシック", proportionalGothicFont(9)},
        {"ＭＳ Ｐゴシック", proportionalGothicFont(12)},
        {"FixedSys", fixedSysFont(13.5)},
        {"FixedSys", boldFixedSys},
    };
    const QString text = QStringLiteral("Ｑ 1 難易度　★ ＫＷＥ version 1.00 アイテム名　ひのきの棒 Lv");
    // Draws the text on a fixed canvas, so two fonts that differ in shape, width or height give
    // different images.
    const auto picture = [&text](const QFont &font) {
        QImage image(400, 40, QImage::Format_RGB32);
        // A new QImage has undefined contents; without the fill two equal texts could compare as
        // different.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The point is the baseline's left end, so the glyphs rise from y = 30 within the 40 rows.
        painter.drawText(QPointF(2, 30), text);
        return image;
    };
    for (const Case &c : cases) {
        QFont named(QString::fromUtf8(c.layoutName));
        // Size and weight are copied from the font under test, so that the family name is the only
        // thing that can differ.
        named.setPointSizeF(c.font.pointSizeF());
        named.setBold(c.font.bold());
        SCOPED_TRACE(std::string(c.layoutName) + " " + std::to_string(c.font.pointSizeF()));
        // QFontInfo describes the font actually used after matching, while QFont would only return
        // the name that was asked for.
        EXPECT_EQ(QFontInfo(c.font).family(), QFontInfo(named).family());
        EXPECT_EQ(QFontInfo(c.font).pixelSize(), QFontInfo(named).pixelSize());
        // The final proof: equal family and size could still hide another weight or rendering,
        // equal pixels cannot for this text.
        EXPECT_TRUE(picture(c.font) == picture(named));
    }
}

} // namespace
} // namespace kwe::test
