#pragma once

#include <map>
#include <memory>

#include <QPointer>

#include "platform/dialogs.h"

class QFileDialog;
class QInputDialog;
class QMessageBox;

namespace kwe {

class OpenFileDialog;

// The real dialogs: QMessageBox, QInputDialog, the editor's own open dialog
// (OpenFileDialog), QFileDialog for saving, and QDialog::exec.
//
// Each kind of box and dialog is made once per parent window and shown again
// for every later question, set up each time exactly as a new one would
// start: making one, and a new window for the window system and its window
// manager to frame, cost more than a frame's time at every question.
class QtDialogs : public Dialogs
{
public:
    QtDialogs();
    ~QtDialogs() override;

    MessageAnswer message(QWidget *parent, const QString &text, MessageButtons buttons, const QString &title) override;
    int choose(QWidget *parent, const QString &text, const QString &title, const QStringList &buttons,
               int defaultButton) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText) override;
    QString openFileName(QWidget *parent, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &filter) override;
    // Qt's save dialog costs about 30 ms to make: made ahead, its first
    // opening costs what the later ones do.
    void prepareSaveFileName(QWidget *parent) override;
    void showModal(QDialog *dialog) override;

private:
    QFileDialog &saveDialogFor(QWidget *parent);

    // Where the open dialog starts: the folder it showed last; the working
    // folder the first time.
    QString openFolder_;
    // The boxes and dialogs made so far, by parent window; one whose parent
    // has gone is gone with it.
    std::map<QWidget *, QPointer<QMessageBox>> messageBoxes_;
    std::map<QWidget *, QPointer<QInputDialog>> inputBoxes_;
    std::map<QWidget *, QPointer<OpenFileDialog>> openDialogs_;
    std::map<QWidget *, QPointer<QFileDialog>> saveDialogs_;
};

} // namespace kwe
