#include "platform/qt_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/open_file_dialog.h"

namespace kwe {

namespace {

// The box or dialog kept for `parent`, made the first time.
template <typename Box, typename Make>
Box &keptFor(std::map<QWidget *, QPointer<Box>> &kept, QWidget *parent, Make make)
{
    QPointer<Box> &box = kept[parent];
    if (!box)
        box = make();
    return *box;
}

// A box shown again starts where and as large as a new one would: centred
// on its parent and fitted to what it now holds, not where the last
// question left it.
void placeAsNew(QDialog &box)
{
    box.setAttribute(Qt::WA_Moved, false);
    box.setAttribute(Qt::WA_Resized, false);
}

} // namespace

QtDialogs::QtDialogs() = default;

QtDialogs::~QtDialogs()
{
    // Those with a parent went with it; the others are this object's.
    const auto deleteOwnerless = [](auto &kept) {
        for (auto &[parent, box] : kept)
            if (!parent)
                delete box.data();
    };
    deleteOwnerless(messageBoxes_);
    deleteOwnerless(inputBoxes_);
    deleteOwnerless(openDialogs_);
    deleteOwnerless(saveDialogs_);
}

MessageAnswer QtDialogs::message(QWidget *parent, const QString &text, MessageButtons buttons, const QString &title)
{
    QMessageBox &box = keptFor(messageBoxes_, parent, [parent] { return new QMessageBox(parent); });
    box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box.setText(text);
    // New buttons every time, so that no default, escape or focus of the
    // last question's buttons stays.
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
    placeAsNew(box);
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
    // What QInputDialog::getText sets up on a dialog of its own.
    QInputDialog &box = keptFor(inputBoxes_, parent, [parent] { return new QInputDialog(parent); });
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    // Also clears the field's undo history, so that no earlier answer comes
    // back with Ctrl+Z.
    box.setTextValue(defaultText);
    box.setTextEchoMode(QLineEdit::Normal);
    box.setInputMethodHints(Qt::ImhNone);
    placeAsNew(box);
    const bool ok = box.exec() == QDialog::Accepted;
    return ok ? box.textValue() : QString();
}

QString QtDialogs::openFileName(QWidget *parent, const QString &filter)
{
    // The editor's own open dialog: Qt's leaves out names that are not UTF-8.
    OpenFileDialog &dialog = keptFor(openDialogs_, parent, [parent] { return new OpenFileDialog(parent); });
    dialog.start(filter, openFolder_);
    placeAsNew(dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    openFolder_ = dialog.folder();
    return chosen ? dialog.chosenPath() : QString();
}

QFileDialog &QtDialogs::saveDialogFor(QWidget *parent)
{
    return keptFor(saveDialogs_, parent, [parent] {
        auto *made = new QFileDialog(parent);
        made->setAcceptMode(QFileDialog::AcceptSave);
        made->setOption(QFileDialog::DontConfirmOverwrite);
        // A name typed without an extension gets the set's own, so that the
        // Open dialog's filter shows it and its backup name keeps the name
        // whole; a name with an extension of its own keeps it.
        made->setDefaultSuffix(QStringLiteral("kw"));
        return made;
    });
}

void QtDialogs::prepareSaveFileName(QWidget *parent)
{
    saveDialogFor(parent);
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &filter)
{
    QFileDialog &dialog = saveDialogFor(parent);
    // In the folder it showed last, as a new one starts in the folder a file
    // dialog last showed, with no name typed.
    dialog.setNameFilter(filter);
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->clear();
    placeAsNew(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void QtDialogs::showModal(QDialog *dialog)
{
    dialog->exec();
}

} // namespace kwe
