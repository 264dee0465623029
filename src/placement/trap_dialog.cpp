#include "placement/trap_dialog.h"

#include <QComboBox>
#include <QPushButton>

#include "map/map_painter.h"
#include "model/catalogues.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "shell/editor.h"

namespace kwe {

Form16::Form16(Editor &editor, QWidget *mainWindow) : QDialog(mainWindow), editor_(editor)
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
    const Catalogues &cat = editor_.catalogues();
    for (int code = 0; code < kTrapKinds; ++code)
        Combo1->addItem(qs(cat.trapName(code)));
    Combo1->setCurrentIndex(0);
}

void Form16::TrapTool(int x, int y)
{
    if (!isMapCell(x, y))
        return;
    Workspace &ws = editor_.ws();
    const int16_t trap = ws.TrapAt(x, y);
    if (trap != kNoTrap) {
        // A code from a file without a name in the list leaves the list as it was.
        const std::u16string name = editor_.catalogues().trapName(trap);
        const int entry = name.empty() ? -1 : Combo1->findText(qs(name));
        if (entry >= 0)
            Combo1->setCurrentIndex(entry);
    }
    ws.SelX = static_cast<int16_t>(x);
    ws.SelY = static_cast<int16_t>(y);

    editor_.dialogs.showModal(this);
    editor_.PutE->PutCell(x, y);
}

void Form16::Command1_Click()
{
    Workspace &ws = editor_.ws();
    const std::u16string chosen = Combo1->currentText().toStdU16String();
    for (int code = 0; code < kTrapKinds; ++code) {
        if (editor_.catalogues().trapName(code) == chosen) {
            if (isMapCell(ws.SelX, ws.SelY))
                ws.TrapAt(ws.SelX, ws.SelY) = static_cast<int16_t>(code);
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
    Workspace &ws = editor_.ws();
    if (isMapCell(ws.SelX, ws.SelY))
        ws.TrapAt(ws.SelX, ws.SelY) = kNoTrap;
    hide();
}

} // namespace kwe
