/*
 * Edits the player's maximum hit points in a modal dialog. Option7_DblClick copies the stored
 * value into the box and opens the dialog; OK parses the text, writes it to the document and
 * hides, while Cancel, Esc and the close button hide without storing. The window is hidden rather
 * than destroyed, so its controls and their contents outlive each opening.
 */
#include "placement/player_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "document/document.h"
#include "model/common.h"
#include "placement/strict_number_validator.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace kwe {

Form17::Form17(Document &document, Dialogs &dialogs, QWidget &mainWindow)
    : QDialog(&mainWindow), document_(document), dialogs_(dialogs)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("プレイヤー"));
    setFont(gothicFont(9));
    placeWindow(this, 5685, 5235, 2265, 1290, kDialogFrame);

    Label1 = new Label(QStringLiteral("最大HP"), this);
    placeControl(Label1, 120, 240, 615, 255);

    Text1 = new QLineEdit(this);
    placeControl(Text1, 960, 180, 855, 270);
    // Uses the same strictInt16 reading as the OK handler, so typing is held to what OK can store
    // or to an unfinished start of it.
    Text1->setValidator(new StrictNumberValidator(Text1));

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    placeControl(Command1, 120, 720, 975, 375);
    Command1->setDefault(true);

    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    placeControl(Command2, 1200, 720, 975, 375);

    connect(Command1, &QPushButton::clicked, this, &Form17::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form17::Command2_Click);
}

void Form17::Form_Load()
{
    Text1->setText(qs(formatPlain(document_.question().PlayerMaxHP)));
}

void Form17::Option7_DblClick()
{
    // Refilled on every opening, because a cancelled edit leaves its text in the box.
    Text1->setText(qs(formatPlain(document_.question().PlayerMaxHP)));
    dialogs_.showModal(this);
}

void Form17::Command1_Click()
{
    // The field takes only numbers the reading accepts; an unfinished one
    // (empty, "-") stores nothing and leaves the dialog open.
    const std::optional<int16_t> hp = strictInt16(Text1->text().toStdU16String());
    if (!hp)
        return;
    // A fraction arrives here already rounded half to even: 2.5 is stored as 2.
    document_.setPlayerMaxHP(*hp);
    hide();
}

void Form17::Command2_Click()
{
    hide();
}

void Form17::reject()
{
    Command2_Click();
}

} // namespace kwe
