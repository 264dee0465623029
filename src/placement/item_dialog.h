#pragma once

#include <cstdint>
#include <string>

#include <QDialog>

#include "model/records.h"

class QCheckBox;
class QPushButton;

namespace kwe {

class ColumnList;
class Dialogs;
class Document;
class DropDownList;
class Label;
class MaskedField;

// The item dialog: picks a category, an item, its value and curse on the
// working record ScratchItem, and copies it into the pool on OK.
class Form15 : public QDialog
{
    Q_OBJECT
public:
    // Owned by the main window, so that it opens above it; the main window is
    // also the parent of the refusal message.
    Form15(Document &document, Dialogs &dialogs, QWidget &mainWindow);
    void Form_Load();
    // The item tool's press on map cell (x, y).
    void ItemTool(int x, int y);

    // Fills List1 with the item names of one category, in index order; no
    // entry is selected afterwards.
    void FillItemList(int category);

    Label *Label3 = nullptr;
    DropDownList *Combo1 = nullptr;
    ColumnList *List1 = nullptr;
    Label *Label1 = nullptr;
    MaskedField *MaskEdBox1 = nullptr;
    QCheckBox *Check1 = nullptr;
    Label *Label2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

    // The pool slot and the cell the dialog edits, set by the tool before it
    // opens.
    int16_t SelIndex = 0;
    int16_t SelX = 0;
    int16_t SelY = 0;
    // The working record; it keeps its content between openings.
    ItemRec ScratchItem{};

signals:
    // Once the dialog has closed, whatever it did, the tool's pressed cell is
    // to be repainted.
    void repaintRequested(int x, int y);

protected:
    // Esc and the title bar's close button act as Cancel.
    void reject() override;

private:
    void createControls();
    void connectHandlers();

    void Combo1_Click();
    void Label2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The names of an offered category's items, in index order.
    QStringList itemNames(int category) const;
    void FindItem(const std::u16string &name, int16_t &category, int16_t &index) const;
    void UpdateItemFields(int16_t flag);
    void enableFieldsFor(int category);
    void showItemName();
    void select(int slot, int x, int y);

    Document &document_;
    Dialogs &dialogs_;
    QWidget &mainWindow_;
};

} // namespace kwe
