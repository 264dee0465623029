#pragma once

#include <cstdint>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace kwe {

class Dialogs;
class Document;
class Label;

// The monster dialog: places, changes and deletes the monster of one map cell
// and picks its facing.
class Form14 : public QDialog
{
    Q_OBJECT
public:
    // Owned by the main window, so that it opens above it; the main window is
    // also the parent of the refusal message.
    Form14(Document &document, Dialogs &dialogs, QWidget &mainWindow);
    void Form_Load();
    // The monster tool's press on map cell (x, y).
    void MonsterTool(int x, int y);
    // Draws the facing of Monsters(index) into the facing picture.
    void ShowFacing(int index);

    void Combo1_Click();
    void Combo2_Click();
    // Position in twips from the picture's top-left corner.
    void Label4_MouseDown(int button, double x, double y);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QComboBox *Combo1 = nullptr;
    Label *Label1 = nullptr;
    QComboBox *Combo2 = nullptr;
    Label *Label2 = nullptr;
    Label *Label21 = nullptr;
    QLineEdit *Text1 = nullptr;
    Label *Label3 = nullptr;
    Label *Label4 = nullptr;
    QFrame *Line9 = nullptr;
    QFrame *Line10 = nullptr;
    QFrame *Line11 = nullptr;
    QFrame *Line12 = nullptr;
    QFrame *Line13 = nullptr;
    QFrame *Line14 = nullptr;
    QFrame *Line15 = nullptr;
    QFrame *Line16 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

    // The entry and the cell the dialog edits, set by the tool before it
    // opens.
    int16_t SelIndex = 0;
    int16_t SelX = 0;
    int16_t SelY = 0;

signals:
    // Once the dialog has closed, whatever it did, the tool's pressed cell is
    // to be repainted.
    void repaintRequested(int x, int y);

public slots:
    // Esc and the title bar's close button act as Cancel.
    void reject() override;

private:
    void refreshName();

    Document &document_;
    Dialogs &dialogs_;
    QWidget &mainWindow_;
};

} // namespace kwe
