// The monster, item, trap and player dialogs are made when they are first
// needed. Whenever that is, a dialog must open as the one made at start-up
// opens: the same lists, defaults, texts, checks, places and focus, and the
// same working record behind it.
#include <functional>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "placement/item_dialog.h"
#include "placement/monster_dialog.h"
#include "placement/player_dialog.h"
#include "placement/trap_dialog.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

// Everything a user can see of a window's controls, one line each.
std::string describeControls(QWidget *window)
{
    std::string text = window->windowTitle().toStdString() + " at " + std::to_string(window->x()) + "," +
                       std::to_string(window->y()) + " size " + std::to_string(window->width()) + "x" +
                       std::to_string(window->height()) + "\n";
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const QRect g = control->geometry();
        std::string line = std::string(control->metaObject()->className()) + " " + std::to_string(g.x()) + "," +
                           std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" + std::to_string(g.height()) +
                           (control->isEnabled() ? "" : " disabled") + (control->isVisible() ? "" : " hidden") +
                           (control->hasFocus() ? " focused" : "");
        if (auto *label = qobject_cast<QLabel *>(control))
            line += " \"" + label->text().toStdString() + "\"";
        if (auto *field = qobject_cast<QLineEdit *>(control))
            line += " \"" + field->text().toStdString() + "\"";
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            line += " \"" + button->text().toStdString() + "\"" + (button->isChecked() ? " checked" : "");
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            line += " current " + std::to_string(combo->currentIndex()) + " of";
            for (int i = 0; i < combo->count(); ++i)
                line += " " + combo->itemText(i).toStdString();
        }
        if (auto *list = qobject_cast<QListWidget *>(control)) {
            line += " row " + std::to_string(list->currentRow()) + " scrolled " +
                    std::to_string(list->horizontalScrollBar()->value()) + " of";
            for (int i = 0; i < list->count(); ++i)
                line += " " + list->item(i)->text().toStdString() + (list->item(i)->isSelected() ? "*" : "");
        }
        text += line + "\n";
    }
    return text;
}

struct Opening {
    std::string controls;
    ItemRec scratch;
};

// The item dialog's working record; the other dialogs have none.
ItemRec scratchOf(QDialog *dialog)
{
    const auto *items = dynamic_cast<Form15 *>(dialog);
    return items ? items->ScratchItem : ItemRec{};
}

// The four dialogs as their first openings show them, on empty cells of the
// empty first question.
struct FirstOpenings {
    Opening monster, item, trap, player;
};

class DialogFirstUseTest : public EditorTest
{
protected:
    // Opens each dialog once, as a user opens it, and records what it shows.
    FirstOpenings openEach()
    {
        FirstOpenings seen;
        const auto record = [this](Opening &into) {
            dialogs.modalSteps.push_back([this, &into](QDialog *dialog) {
                QApplication::processEvents();
                into = {describeControls(dialog), scratchOf(dialog)};
                dialog->reject();
            });
        };
        const std::pair<QAbstractButton *, Opening *> tools[] = {
            {main().Option3, &seen.monster}, {main().Option4, &seen.item}, {main().Option5, &seen.trap}};
        for (auto [tool, into] : tools) {
            tool->click();
            record(*into);
            pressCell(20, 12);
        }
        record(seen.player);
        doubleClick(main().Option7);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        return seen;
    }

    static void expectSame(const FirstOpenings &later, const FirstOpenings &atStartUp)
    {
        const std::pair<const Opening *, const Opening *> pairs[] = {{&later.monster, &atStartUp.monster},
                                                                     {&later.item, &atStartUp.item},
                                                                     {&later.trap, &atStartUp.trap},
                                                                     {&later.player, &atStartUp.player}};
        for (auto [made, started] : pairs) {
            EXPECT_EQ(made->controls, started->controls);
            EXPECT_EQ(made->scratch, started->scratch);
        }
    }
};

TEST_F(DialogFirstUseTest, ADialogMadeAfterWorkOpensAsOneMadeAtStartUp)
{
    // The dialogs as start-up would have made them: asked for before the
    // user does anything.
    editor->monsterDialog();
    editor->itemDialog();
    editor->trapDialog();
    editor->playerDialog();
    const FirstOpenings atStartUp = openEach();

    // A new editor, worked in before any dialog is needed: a title typed,
    // another question painted and given hit points, the grid on and off,
    // and back to the first question, empty as before.
    editor.reset();
    dialogs.prompts.clear();
    editor = std::make_unique<Editor>(dialogs);
    editor->setEndProgram([] {});
    editor->start();
    QApplication::processEvents();
    QTest::keyClicks(main().Text1, QStringLiteral("a title"));
    main().HScroll1->setValue(2);
    main().Option1->click();
    pressCell(3, 3);
    pressCell(30, 20);
    editor->document().setPlayerMaxHP(77);
    main().mnuGrid->trigger();
    main().mnuGrid->trigger();
    main().HScroll1->setValue(1);
    main().Text1->clear();
    ASSERT_EQ(editor->document().currentQuestion(), 0);

    expectSame(openEach(), atStartUp);
}

} // namespace
} // namespace kwe::test
