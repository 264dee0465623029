#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace kwe {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Every message box, input box, file dialog and modal showing of one of the
// editor's own dialogs goes through this interface, so that tests can answer
// them from a script.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // An empty title shows the application's title.
    virtual MessageAnswer message(QWidget *parent, const QString &text, MessageButtons buttons,
                                  const QString &title = {}) = 0;
    // A question answered by one of `buttons` (captions with their access
    // keys), `defaultButton` the one Return presses: the index of the button
    // chosen, or -1 when the box was closed without a choice.
    virtual int choose(QWidget *parent, const QString &text, const QString &title, const QStringList &buttons,
                       int defaultButton) = 0;
    // The typed text, or an empty text when the user cancels.
    virtual QString input(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText) = 0;
    // The chosen path, or an empty text when the user chose nothing. The save
    // dialog does not ask before replacing a file, and a name typed without
    // an extension gets ".kw".
    virtual QString openFileName(QWidget *parent, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &filter) = 0;
    // Makes ready, while nothing else is asked of the program, the save
    // dialog that saveFileName will show for `parent`; called when the user
    // is on the way to it. Nothing to do by default.
    virtual void prepareSaveFileName(QWidget *parent) { (void)parent; }
    // Shows one of the editor's dialogs modally and returns once it is hidden.
    virtual void showModal(QDialog *dialog) = 0;
};

// The title of message boxes that have none of their own.
QString applicationTitle();

} // namespace kwe
