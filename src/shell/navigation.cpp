// Question header and navigation handlers of the main window.
#include <QLineEdit>
#include <QScrollBar>

#include "document/document.h"
#include "model/common.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

// The default answer of every question-number box: the current number.
QString currentNumber(const Document &document)
{
    // Slots count from 0 and the boxes from 1, so slot 0 is offered as 1.
    return qs(formatPlain(document.currentQuestion() + 1));
}

int16_t slotOfAnswer(const QString &answer)
{
    return slotFromAnswer(answer.toStdU16String());
}

} // namespace

// The bar stands one above the slot: value 3 switches to slot 2.
void Form11::HScroll1_Change()
{
    Hourglass hourglass;
    document_.switchQuestion(HScroll1->value() - 1);
}

void Form11::chooseQuestion(int slot)
{
    // Moving the bar leaves the switch to HScroll1_Change, so the bar and the document stay in
    // step; choosing the slot it already shows does nothing.
    HScroll1->setValue(slot + 1);
}

void Form11::swapQuestions(int first, int second)
{
    Hourglass hourglass;
    document_.swapQuestions(first, second);
}

void Form11::copyQuestion(int from, int to)
{
    Hourglass hourglass;
    document_.copyQuestion(from, to);
}

void Form11::SelectQuestion()
{
    const QString answer = dialogs_.input(this, QStringLiteral("編集する問題番号を入れてください。"),
                                          QStringLiteral("問題番号選択"), currentNumber(document_));
    if (answer.isEmpty())
        return;
    // The scroll bar raises its Change only when the value really changes.
    HScroll1->setValue(slotOfAnswer(answer) + 1);
}

// The current question is the source here and the answer names the destination; mnuCallQ_Click
// copies the other way.
void Form11::mnuSendQ_Click()
{
    const QString answer = dialogs_.input(this, QStringLiteral("転送先の問題番号を入れてください。"),
                                          QStringLiteral("転送"), currentNumber(document_));
    if (answer.isEmpty())
        return;
    // Made only after the box has closed, so the hourglass covers the transfer and not the wait
    // for an answer.
    Hourglass hourglass;
    document_.transferQuestion(slotOfAnswer(answer));
}

void Form11::mnuCallQ_Click()
{
    const QString answer = dialogs_.input(this, QStringLiteral("呼び出し元の問題番号を入れてください。"),
                                          QStringLiteral("呼び出し"), currentNumber(document_));
    // An empty answer ends the command with the current question untouched.
    if (answer.isEmpty())
        return;
    Hourglass hourglass;
    document_.callQuestion(slotOfAnswer(answer));
}

void Form11::mnuClear_Click()
{
    const MessageAnswer answer = dialogs_.message(this, QStringLiteral("この問題のデータをすべて初期化します。"),
                                                  MessageButtons::OkCancel, QStringLiteral("この問題の初期化"));
    // Only Ok clears; any other answer keeps the question's data.
    if (answer != MessageAnswer::Ok)
        return;
    Hourglass hourglass;
    document_.clearQuestion();
}

void Form11::VScroll1_Change()
{
    // Unlike the question bar, this one's value is the difficulty itself, with no offset.
    document_.setDifficulty(static_cast<int16_t>(VScroll1->value()));
}

void Form11::Label4_DblClick()
{
    // Goes straight to the document, without passing through VScroll1 here.
    document_.setDifficulty(6);
}

} // namespace kwe
