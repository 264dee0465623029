// Question header and navigation handlers of the main window.
#include <QLineEdit>
#include <QScrollBar>

#include "model/common.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/editor.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

// The default answer of every question-number box: the current number.
QString currentNumber(const Workspace &ws)
{
    return qs(formatPlain(ws.CurrentQuestion + 1));
}

} // namespace

void Form11::HScroll1_Change()
{
    Editor &e = editor_;
    e.puzzle.StoreQuestion(e.ws().CurrentQuestion);
    e.ws().CurrentQuestion = static_cast<int16_t>(HScroll1->value() - 1);
    Hourglass hourglass;
    e.puzzle.RecallQuestion(e.ws().CurrentQuestion);
    Label1->setText(QStringLiteral("Ｑ") + qs(formatSigned(e.ws().CurrentQuestion + 1)));
}

void Form11::SelectQuestion()
{
    Editor &e = editor_;
    const QString answer = e.dialogs.input(this, QStringLiteral("編集する問題番号を入れてください。"),
                                           QStringLiteral("問題番号選択"), currentNumber(e.ws()));
    if (answer.isEmpty())
        return;
    // The scroll bar raises its Change only when the value really changes.
    HScroll1->setValue(slotFromAnswer(answer) + 1);
}

void Form11::mnuSendQ_Click()
{
    Editor &e = editor_;
    const QString answer = e.dialogs.input(this, QStringLiteral("転送先の問題番号を入れてください。"),
                                           QStringLiteral("転送"), currentNumber(e.ws()));
    if (answer.isEmpty())
        return;
    const int16_t slot = slotFromAnswer(answer);
    Hourglass hourglass;
    e.puzzle.StoreQuestion(slot);
}

void Form11::mnuCallQ_Click()
{
    Editor &e = editor_;
    const QString answer = e.dialogs.input(this, QStringLiteral("呼び出し元の問題番号を入れてください。"),
                                           QStringLiteral("呼び出し"), currentNumber(e.ws()));
    if (answer.isEmpty())
        return;
    const int16_t slot = slotFromAnswer(answer);
    Hourglass hourglass;
    e.puzzle.RecallQuestion(slot);
    e.puzzle.StoreQuestion(e.ws().CurrentQuestion);
}

void Form11::mnuClear_Click()
{
    Editor &e = editor_;
    const MessageAnswer answer = e.dialogs.message(this, QStringLiteral("この問題のデータをすべて初期化します。"),
                                                   MessageButtons::OkCancel, QStringLiteral("この問題の初期化"));
    if (answer != MessageAnswer::Ok)
        return;
    {
        Hourglass hourglass;
        e.puzzle.ClearQuestion();
    }
    e.puzzle.StoreQuestion(e.ws().CurrentQuestion);
}

void Form11::VScroll1_Change()
{
    Editor &e = editor_;
    e.ws().Difficulty = static_cast<int16_t>(VScroll1->value());
    Label4->setText(qs(Puzzle::difficultyCaption(e.ws().Difficulty)));
}

void Form11::Label4_DblClick()
{
    Editor &e = editor_;
    e.ws().Difficulty = 6;
    Label4->setText(qs(Puzzle::difficultyCaption(e.ws().Difficulty)));
}

} // namespace kwe
