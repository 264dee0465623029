#pragma once

#include "platform/dialogs.h"

namespace kwe {

// The real dialogs: QMessageBox, QInputDialog, the editor's own open dialog
// (OpenFileDialog), QFileDialog for saving, and QDialog::exec.
class QtDialogs : public Dialogs
{
public:
    MessageAnswer message(QWidget *parent, const QString &text, MessageButtons buttons, const QString &title) override;
    int choose(QWidget *parent, const QString &text, const QString &title, const QStringList &buttons,
               int defaultButton) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText) override;
    QString openFileName(QWidget *parent, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &filter) override;
    void showModal(QDialog *dialog) override;

private:
    // Where the open dialog starts: the folder it showed last; the working
    // folder the first time.
    QString openFolder_;
};

} // namespace kwe
