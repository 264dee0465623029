// Question header and navigation handlers of the main window.
#include <QLineEdit>
#include <QScrollBar>

#include "document/document.h"
#include "model/common.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/editor.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

// The default answer of every question-number box: the current number.
QString currentNumber(const Document &document)
{
    return qs(formatPlain(document.currentQuestion() + 1));
}

int16_t slotOfAnswer(const QString &answer)
{
    return slotFromAnswer(answer.toStdU16String());
}

} // namespace

void Form11::HScroll1_Change()
{
    Hourglass hourglass;
    editor_.document.switchQuestion(HScroll1->value() - 1);
}

void Form11::SelectQuestion()
{
    Editor &e = editor_;
    const QString answer = e.dialogs.input(this, QStringLiteral("編集する問題番号を入れてください。"),
                                           QStringLiteral("問題番号選択"), currentNumber(e.document));
    if (answer.isEmpty())
        return;
    // The scroll bar raises its Change only when the value really changes.
    HScroll1->setValue(slotOfAnswer(answer) + 1);
}

void Form11::mnuSendQ_Click()
{
    Editor &e = editor_;
    const QString answer = e.dialogs.input(this, QStringLiteral("転送先の問題番号を入れてください。"),
                                           QStringLiteral("転送"), currentNumber(e.document));
    if (answer.isEmpty())
        return;
    Hourglass hourglass;
    e.document.transferQuestion(slotOfAnswer(answer));
}

void Form11::mnuCallQ_Click()
{
    Editor &e = editor_;
    const QString answer = e.dialogs.input(this, QStringLiteral("呼び出し元の問題番号を入れてください。"),
                                           QStringLiteral("呼び出し"), currentNumber(e.document));
    if (answer.isEmpty())
        return;
    Hourglass hourglass;
    e.document.callQuestion(slotOfAnswer(answer));
}

void Form11::mnuClear_Click()
{
    Editor &e = editor_;
    const MessageAnswer answer = e.dialogs.message(this, QStringLiteral("この問題のデータをすべて初期化します。"),
                                                   MessageButtons::OkCancel, QStringLiteral("この問題の初期化"));
    if (answer != MessageAnswer::Ok)
        return;
    Hourglass hourglass;
    e.document.clearQuestion();
}

void Form11::VScroll1_Change()
{
    editor_.document.setDifficulty(static_cast<int16_t>(VScroll1->value()));
}

void Form11::Label4_DblClick()
{
    editor_.document.setDifficulty(6);
}

} // namespace kwe
