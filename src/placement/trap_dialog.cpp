/*
 * Sets, changes or removes the trap of one map cell through a modal list of trap names. TrapTool
 * preselects the cell's current trap, records the cell in SelX and SelY and opens the dialog; the
 * button handlers then act on that recorded cell and hide, after which TrapTool asks for a
 * repaint. Form_Load has to fill the list before the first opening.
 */
#include "placement/trap_dialog.h"

#include <QComboBox>
#include <QPushButton>

#include "document/document.h"
#include "model/catalogues.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace kwe {

Form16::Form16(Document &document, Dialogs &dialogs, QWidget &mainWindow)
    : QDialog(&mainWindow), document_(document), dialogs_(dialogs)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("ワナ"));
    setFont(gothicFont(9));
    placeWindow(this, 4620, 4860, 4680, 1950, kDialogFrame);

    Combo1 = new QComboBox(this);
    placeControl(Combo1, 960, 360, 2535, 300);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    placeControl(Command1, 240, 1320, 1215, 375);
    Command1->setDefault(true);

    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    placeControl(Command2, 1680, 1320, 1215, 375);

    Command3 = new QPushButton(QStringLiteral("削除(&R)"), this);
    placeControl(Command3, 3120, 1320, 1215, 375);

    connect(Command1, &QPushButton::clicked, this, &Form16::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form16::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form16::Command3_Click);
}

void Form16::Form_Load()
{
    const Catalogues &cat = document_.catalogues();
    // Entries are appended without clearing the list, so a second run would show each name twice.
    for (int code = 0; code < kTrapKinds; ++code)
        Combo1->addItem(qs(cat.trapName(code)));
    Combo1->setCurrentIndex(0);
}

void Form16::TrapTool(int x, int y)
{
    if (!isMapCell(x, y))
        return;
    const int16_t trap = document_.question().TrapAt(x, y);
    // On a cell without a trap the list keeps its last selection, so the same kind can be placed
    // on several cells in turn.
    if (trap != kNoTrap) {
        // A code from a file without a name in the list leaves the list as it was.
        const std::u16string name = document_.catalogues().trapName(trap);
        const int entry = name.empty() ? -1 : Combo1->findText(qs(name));
        if (entry >= 0)
            Combo1->setCurrentIndex(entry);
    }
    SelX = static_cast<int16_t>(x);
    SelY = static_cast<int16_t>(y);

    // Every opening starts on the list, not on the button that closed the
    // last one: Enter then presses OK, never a Delete clicked last time.
    Combo1->setFocus(Qt::OtherFocusReason);
    dialogs_.showModal(this);
    // Emitted after the modal call returns, so that the repaint sees what the buttons changed.
    emit repaintRequested(x, y);
}

void Form16::Command1_Click()
{
    const std::u16string chosen = Combo1->currentText().toStdU16String();
    // The code is recovered by name, not by list row, and the first match wins. If no name
    // matches, nothing is stored, yet the dialog still closes.
    for (int code = 0; code < kTrapKinds; ++code) {
        if (document_.catalogues().trapName(code) == chosen) {
            document_.setTrap(SelX, SelY, static_cast<int16_t>(code));
            break;
        }
    }
    hide();
}

void Form16::Command2_Click()
{
    hide();
}

void Form16::reject()
{
    Command2_Click();
}

void Form16::Command3_Click()
{
    // Takes effect at once, without asking, and ignores the list's selection.
    document_.removeTrap(SelX, SelY);
    hide();
}

} // namespace kwe
