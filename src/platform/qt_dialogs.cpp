#include "platform/qt_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/open_file_dialog.h"

namespace kwe {

MessageAnswer QtDialogs::message(QWidget *parent, const QString &text, MessageButtons buttons, const QString &title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box.setText(text);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        // Closing the box by its frame counts as the negative answer.
        return buttons == MessageButtons::YesNo ? MessageAnswer::No
               : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                                : MessageAnswer::Cancel;
    }
}

int QtDialogs::choose(QWidget *parent, const QString &text, const QString &title, const QStringList &buttons,
                      int defaultButton)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box.setText(text);
    QList<QPushButton *> pushButtons;
    // One role for all, so that they stand in the order given. With no
    // escape button, Escape and the frame's close button do nothing: the
    // question is answered by a button.
    for (const QString &caption : buttons)
        pushButtons.append(box.addButton(caption, QMessageBox::AcceptRole));
    if (defaultButton >= 0 && defaultButton < pushButtons.size())
        box.setDefaultButton(pushButtons[defaultButton]);
    box.exec();
    return int(pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
}

QString QtDialogs::input(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

QString QtDialogs::openFileName(QWidget *parent, const QString &filter)
{
    // The editor's own open dialog: Qt's leaves out names that are not UTF-8.
    OpenFileDialog dialog(parent, filter, openFolder_);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    openFolder_ = dialog.folder();
    return chosen ? dialog.chosenPath() : QString();
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &filter)
{
    QFileDialog dialog(parent, {}, {}, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an extension gets the set's own, so that the Open
    // dialog's filter shows it and its backup name keeps the name whole; a
    // name with an extension of its own keeps it.
    dialog.setDefaultSuffix(QStringLiteral("kw"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void QtDialogs::showModal(QDialog *dialog)
{
    dialog->exec();
}

} // namespace kwe
