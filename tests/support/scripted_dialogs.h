#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include <QDialog>
#include <QString>

#include "platform/dialogs.h"

namespace kwe::test {

// Answers every prompt from a script and records what was asked. A prompt
// without a scripted answer fails the test (it throws), so that no test waits
// for a person.
class ScriptedDialogs : public Dialogs
{
public:
    struct Prompt {
        enum Kind { Message, Input, OpenFile, SaveFile, Modal } kind;
        QString text;  // message text or input prompt; the filter for file dialogs
        QString title; // the title as shown (application title when none of its own)
        MessageButtons buttons = MessageButtons::Ok;
        QString defaultText;
        QDialog *dialog = nullptr;
    };

    std::vector<Prompt> prompts;
    std::deque<MessageAnswer> messageAnswers;
    // Input answers; std::nullopt-like cancel is the empty text.
    std::deque<QString> inputAnswers;
    std::deque<QString> fileAnswers;
    // Steps that work a modal dialog's controls and press one of its buttons.
    std::deque<std::function<void(QDialog *)>> modalSteps;

    MessageAnswer message(QWidget *, const QString &text, MessageButtons buttons, const QString &title) override
    {
        prompts.push_back({Prompt::Message, text, title.isEmpty() ? applicationTitle() : title, buttons, {}, nullptr});
        if (messageAnswers.empty()) {
            // A message with only OK needs no script.
            if (buttons == MessageButtons::Ok)
                return MessageAnswer::Ok;
            throw std::runtime_error("unscripted message: " + text.toStdString());
        }
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    QString input(QWidget *, const QString &prompt, const QString &title, const QString &defaultText) override
    {
        prompts.push_back({Prompt::Input, prompt, title, MessageButtons::OkCancel, defaultText, nullptr});
        return take(inputAnswers, "input box");
    }

    QString openFileName(QWidget *, const QString &filter) override
    {
        prompts.push_back({Prompt::OpenFile, filter, {}, MessageButtons::OkCancel, {}, nullptr});
        return take(fileAnswers, "open dialog");
    }

    QString saveFileName(QWidget *, const QString &filter) override
    {
        prompts.push_back({Prompt::SaveFile, filter, {}, MessageButtons::OkCancel, {}, nullptr});
        return take(fileAnswers, "save dialog");
    }

    void showModal(QDialog *dialog) override
    {
        prompts.push_back({Prompt::Modal, dialog->windowTitle(), {}, MessageButtons::Ok, {}, dialog});
        if (modalSteps.empty())
            throw std::runtime_error("unscripted modal dialog: " + dialog->windowTitle().toStdString());
        auto step = std::move(modalSteps.front());
        modalSteps.pop_front();
        dialog->show();
        step(dialog);
        if (dialog->isVisible())
            throw std::runtime_error("modal dialog left open: " + dialog->windowTitle().toStdString());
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
        return messageAnswers.empty() && inputAnswers.empty() && fileAnswers.empty() && modalSteps.empty();
    }

private:
    static QString take(std::deque<QString> &answers, const char *what)
    {
        if (answers.empty())
            throw std::runtime_error(std::string("unscripted ") + what);
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace kwe::test
