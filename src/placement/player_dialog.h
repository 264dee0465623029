#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kwe {

class Dialogs;
class Document;
class Label;

// The player dialog: the player's maximum hit points of the current question.
class Form17 : public QDialog
{
    Q_OBJECT
public:
    // Owned by the main window, so that it opens above it.
    Form17(Document &document, Dialogs &dialogs, QWidget &mainWindow);
    void Form_Load();
    // The double-click on the player tool button opens this dialog.
    void Option7_DblClick();

    void Command1_Click();
    void Command2_Click();

    Label *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

public slots:
    // Esc and the title bar's close button act as Cancel.
    void reject() override;

private:
    Document &document_;
    Dialogs &dialogs_;
};

} // namespace kwe
