#include "placement/item_dialog.h"

#include <array>

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "document/document.h"
#include "model/catalogues.h"
#include "model/common.h"
#include "model/item_edits.h"
#include "model/item_names.h"
#include "model/item_rules.h"
#include "model/records.h"
#include "platform/column_list.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/masked_field.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace kwe {

namespace {

// What the item tool writes into the value field: the value's first four
// characters padded with placeholders. The field holds digits only, so a
// negative value (a suction scroll without a trap) shows as an empty field.
QString valueFieldText(int16_t value)
{
    if (value < 0)
        return QStringLiteral("____");
    return (qs(formatPlain(value)) + QStringLiteral("___")).left(MaskedField::kPlaces);
}

} // namespace

Form15::Form15(Document &document, Dialogs &dialogs, QWidget &mainWindow)
    : QDialog(&mainWindow), document_(document), dialogs_(dialogs), mainWindow_(mainWindow)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("アイテム"));
    setFont(gothicFont(9));
    placeWindow(this, 5190, 3855, 5295, 3990, kDialogFrame);
    createControls();
    connectHandlers();
}

void Form15::createControls()
{
    Label3 = new Label(QStringLiteral("カテゴリー"), this);
    placeControl(Label3, 240, 180, 855, 255);

    Combo1 = new DropDownList(this); // not editable: a list-only drop-down
    placeControl(Combo1, 1200, 120, 1455, 300);

    List1 = new ColumnList(this);
    placeControl(List1, 120, 600, 5055, 1320);
    // The ordinary proportional font: in the fixed-pitch one the longest
    // names fill a whole third of the list and run into the next column.
    List1->setFont(proportionalGothicFont(9));

    Label1 = new Label(QStringLiteral("値"), this);
    placeControl(Label1, 720, 2280, 255, 255);

    MaskEdBox1 = new MaskedField(this);
    placeControl(MaskEdBox1, 1080, 2220, 735, 255);

    Check1 = new QCheckBox(QStringLiteral("呪い"), this);
    placeControl(Check1, 3120, 2160, 735, 375);

    Label2 = new Label(QStringLiteral("アイテム名"), this);
    placeControl(Label2, 720, 2760, 3855, 255);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    placeControl(Command1, 600, 3360, 1215, 375);
    Command1->setDefault(true);

    // Enter on a focused button presses that button, on anything else OK.
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    placeControl(Command2, 2040, 3360, 1215, 375);

    Command3 = new QPushButton(QStringLiteral("削除(&R)"), this);
    placeControl(Command3, 3480, 3360, 1215, 375);
}

void Form15::connectHandlers()
{
    // Each handler runs on the user's change and on a program step that
    // changes the control; the item tool and the category choice rely on it.
    connect(Combo1, &DropDownList::Click, this, &Form15::Combo1_Click);
    connect(List1, &ColumnList::Click, this, [this] { UpdateItemFields(kFalse); });
    connect(MaskEdBox1, &MaskedField::Change, this, [this] { UpdateItemFields(kTrue); });
    connect(Check1, &QCheckBox::toggled, this, [this] { UpdateItemFields(kTrue); });
    connect(Label2, &Label::Click, this, &Form15::Label2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form15::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form15::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form15::Command3_Click);
}

void Form15::Form_Load()
{
    const Catalogues &cat = document_.catalogues();

    // Every item name, category by category.
    QStringList names;
    for (int category = 0; category < kOfferedCategories; ++category)
        names += itemNames(category);
    List1->setEntries(names);

    // The category names. Adding to an empty drop-down would select the
    // first entry quietly; start from no choice so that the next is one.
    {
        const QSignalBlocker blocker(Combo1);
        Combo1->clear();
        for (const std::u16string &name : CategoryNames)
            Combo1->addItem(qs(name));
        Combo1->setCurrentIndex(-1);
    }

    // Choosing the weapons refills the list with the pickaxe selected.
    Combo1->setCurrentIndex(Combo1->findText(qs(CategoryNames[0]), Qt::MatchExactly | Qt::MatchCaseSensitive));

    List1->setText(qs(cat.itemName(0, 0)));
}

void Form15::FillItemList(int category)
{
    // Only the offered categories have a list; a category from a file beyond
    // them leaves it empty.
    List1->setEntries(category >= 0 && category < kOfferedCategories ? itemNames(category) : QStringList());
}

QStringList Form15::itemNames(int category) const
{
    const Catalogues &cat = document_.catalogues();
    QStringList names;
    for (int index = 0; index < kItemIndexCount; ++index) {
        const std::u16string name = cat.itemName(category, index);
        if (!name.empty())
            names << qs(name);
    }
    return names;
}

void Form15::FindItem(const std::u16string &name, int16_t &category, int16_t &index) const
{
    const Catalogues &cat = document_.catalogues();
    for (int c = 0; c < kOfferedCategories; ++c) {
        for (int i = 0; i < kItemIndexCount; ++i) {
            if (cat.itemName(c, i) == name) {
                category = static_cast<int16_t>(c);
                index = static_cast<int16_t>(i);
                return;
            }
        }
    }
}

void Form15::Combo1_Click()
{
    const int category = categoryOfName(Combo1->currentText().toStdU16String());
    if (category < 0)
        return;
    FillItemList(category);
    List1->setText(qs(document_.catalogues().itemName(category, 0)));
}

void Form15::UpdateItemFields(int16_t flag)
{
    ItemRec &scratch = ScratchItem;

    int16_t category = 0;
    int16_t index = 0;
    if (List1->selectedRow() >= 0) {
        FindItem(List1->text().toStdU16String(), category, index);
    } else {
        // A record from a file whose name the list does not offer: it keeps
        // its category and index rather than turning into the pickaxe.
        category = scratch.Category;
        index = scratch.Index;
    }

    enableFieldsFor(category);

    scratch.Category = category;
    scratch.Index = index;
    if (isSuctionScroll(scratch) && flag == kFalse)
        scratch.Value = -1;
    else
        // The number the field shows: a digit typed into a later place
        // ("__7_") counts, not the placeholders before it.
        scratch.Value = leadingInt16(MaskEdBox1->digits().toStdU16String());
    scratch.Cursed = Check1->isChecked() ? kTrue : kFalse;

    showItemName();
}

void Form15::enableFieldsFor(int category)
{
    bool value = false;
    bool curse = false;
    switch (category) {
    case 0:
    case 1:
        value = curse = true;
        break;
    case 2:
        curse = true;
        break;
    case 3:
    case 4:
    case 8:
    case 10:
        value = true;
        break;
    default:
        break;
    }
    // Disabling keeps the field's text and the box's check.
    MaskEdBox1->setEnabled(value);
    Check1->setEnabled(curse);
    Label1->setEnabled(value);
}

void Form15::showItemName()
{
    Label2->setText(QStringLiteral("アイテム名　") + qs(ItemDisplayName(document_.catalogues(), ScratchItem)));
}

void Form15::Label2_Click()
{
    ItemRec &scratch = ScratchItem;
    if (!isSuctionScroll(scratch))
        return;
    // Steps -1, 0, 1, ..., 18, -1. Counted in int: a value from a file may
    // sit at the top of the 16-bit range.
    int trap = scratch.Value + 1;
    if (trap >= kTrapKinds)
        trap = -1;
    scratch.Value = static_cast<int16_t>(trap);
    showItemName();
}

void Form15::Command1_Click()
{
    // The value is brought into its category's range; the working record
    // keeps the corrected values.
    ScratchItem = itemAsStored(ScratchItem);
    document_.placeItem(SelIndex, SelX, SelY, ScratchItem);
    hide();
}

void Form15::Command2_Click()
{
    hide();
}

void Form15::Command3_Click()
{
    // For a dialog opened on an empty cell this changes nothing: the slot is
    // free and the cell empty.
    document_.deleteItem(SelIndex, SelX, SelY);
    hide();
}

void Form15::reject()
{
    Command2_Click();
}

void Form15::ItemTool(int x, int y)
{
    if (!isMapCell(x, y))
        return;
    const int slot = document_.question().ItemAt(x, y);

    if (isPoolSlot(slot)) {
        const ItemRec stored = document_.question().Items[static_cast<size_t>(slot)];
        select(slot, x, y);
        // A record whose name the list lacks gets no list selection; it then
        // keeps the category and index it starts from here.
        ScratchItem = stored;

        // The list, the field and the box in this order, each through its
        // handler.
        FillItemList(stored.Category);
        List1->setText(qs(document_.catalogues().itemName(stored.Category, stored.Index)));
        MaskEdBox1->setText(valueFieldText(stored.Value));
        Check1->setChecked(stored.Cursed == kTrue);

        // The field cannot hold every value (a suction scroll's -1, a field
        // text that was already there, more than four digits, a minus sign),
        // yet the dialog must start from the stored item exactly.
        ScratchItem = stored;
        enableFieldsFor(stored.Category);
        showItemName();
    } else {
        const int free = freeItemSlot(document_.question());
        if (free == 0) {
            dialogs_.message(&mainWindow_, QStringLiteral("これ以上アイテムを配置できません"), MessageButtons::Ok);
            return;
        }
        select(free, x, y);
    }

    // Every opening starts on the first control, as a new dialog does, not
    // on the button that closed the last one: Enter then presses OK.
    Combo1->setFocus(Qt::OtherFocusReason);
    dialogs_.showModal(this);
    emit repaintRequested(x, y);
}

void Form15::select(int slot, int x, int y)
{
    SelIndex = static_cast<int16_t>(slot);
    SelX = static_cast<int16_t>(x);
    SelY = static_cast<int16_t>(y);
}

} // namespace kwe
