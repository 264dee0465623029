#pragma once

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/dialogs.h"

namespace kwe::test {

// Answers every prompt from a script and records what was asked. A prompt
// without a scripted answer fails the test with the prompt's text and is
// answered as if cancelled, so that no test waits for a person and the test
// program goes on.
class ScriptedDialogs : public Dialogs
{
public:
    struct Prompt {
        enum Kind { Message, Input, OpenFile, SaveFile, Modal, Choice } kind;
        QString text;  // message text or input prompt; the filter for file dialogs
        QString title; // the title as shown (application title when none of its own)
        MessageButtons buttons = MessageButtons::Ok;
        QString defaultText;
        QDialog *dialog = nullptr;
        QStringList choices; // a question's buttons
        int defaultChoice = -1;
    };

    std::vector<Prompt> prompts;
    std::deque<MessageAnswer> messageAnswers;
    // Input answers; std::nullopt-like cancel is the empty text.
    std::deque<QString> inputAnswers;
    std::deque<QString> fileAnswers;
    // The index of the button chosen in a question with buttons of its own;
    // -1 closes it without a choice.
    std::deque<int> choiceAnswers;
    // Steps that work a modal dialog's controls and press one of its buttons.
    std::deque<std::function<void(QDialog *)>> modalSteps;

    MessageAnswer message(QWidget *, const QString &text, MessageButtons buttons, const QString &title) override
    {
        prompts.push_back(
            {Prompt::Message, text, title.isEmpty() ? applicationTitle() : title, buttons, {}, nullptr, {}, -1});
        if (messageAnswers.empty()) {
            // A message with only OK needs no script.
            if (buttons == MessageButtons::Ok)
                return MessageAnswer::Ok;
            ADD_FAILURE() << "unscripted message: " << text.toStdString();
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
        }
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    int choose(QWidget *, const QString &text, const QString &title, const QStringList &buttons,
               int defaultButton) override
    {
        prompts.push_back({Prompt::Choice,
                           text,
                           title.isEmpty() ? applicationTitle() : title,
                           MessageButtons::Ok,
                           {},
                           nullptr,
                           buttons,
                           defaultButton});
        if (choiceAnswers.empty()) {
            ADD_FAILURE() << "unscripted question: " << text.toStdString();
            return -1;
        }
        const int answer = choiceAnswers.front();
        choiceAnswers.pop_front();
        return answer;
    }

    QString input(QWidget *, const QString &prompt, const QString &title, const QString &defaultText) override
    {
        prompts.push_back({Prompt::Input, prompt, title, MessageButtons::OkCancel, defaultText, nullptr, {}, -1});
        return take(inputAnswers, "input box", prompt);
    }

    QString openFileName(QWidget *, const QString &filter) override
    {
        prompts.push_back({Prompt::OpenFile, filter, {}, MessageButtons::OkCancel, {}, nullptr, {}, -1});
        return take(fileAnswers, "open dialog", filter);
    }

    QString saveFileName(QWidget *, const QString &filter) override
    {
        prompts.push_back({Prompt::SaveFile, filter, {}, MessageButtons::OkCancel, {}, nullptr, {}, -1});
        return take(fileAnswers, "save dialog", filter);
    }

    void prepareSaveFileName(QWidget *) override { ++saveDialogsPrepared; }
    int saveDialogsPrepared = 0;

    void showModal(QDialog *dialog) override
    {
        prompts.push_back({Prompt::Modal, dialog->windowTitle(), {}, MessageButtons::Ok, {}, dialog, {}, -1});
        if (modalSteps.empty()) {
            ADD_FAILURE() << "unscripted modal dialog: " << dialog->windowTitle().toStdString();
            return;
        }
        auto step = std::move(modalSteps.front());
        modalSteps.pop_front();
        dialog->show();
        step(dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "modal dialog left open: " << dialog->windowTitle().toStdString();
            dialog->hide();
        }
    }

    // The messages shown, in order.
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const Prompt &p : prompts)
            if (p.kind == Prompt::Message)
                texts.push_back(p.text);
        return texts;
    }

    bool allAnswersUsed() const
    {
        return messageAnswers.empty() && inputAnswers.empty() && fileAnswers.empty() && modalSteps.empty() &&
               choiceAnswers.empty();
    }

private:
    static QString take(std::deque<QString> &answers, const char *what, const QString &prompt)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted " << what << ": " << prompt.toStdString();
            return {};
        }
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace kwe::test
