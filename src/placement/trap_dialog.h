#pragma once

#include <cstdint>

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kwe {

class Dialogs;
class Document;

// The trap dialog: sets or removes the trap of one map cell.
class Form16 : public QDialog
{
    Q_OBJECT
public:
    // Owned by the main window, so that it opens above it.
    Form16(Document &document, Dialogs &dialogs, QWidget &mainWindow);
    void Form_Load();
    // The trap tool's press on map cell (x, y).
    void TrapTool(int x, int y);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

    // The cell the dialog edits, set by the tool before it opens.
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
    Document &document_;
    Dialogs &dialogs_;
};

} // namespace kwe
