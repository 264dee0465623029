// The real message and input boxes are made once per parent and shown again
// for each question. Every showing must look and answer as a new box of
// Qt's would: the text, the title, the buttons, which button Return and
// Escape press, the focus, the size and the place.
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/qt_dialogs.h"
#include "support/editor_fixture.h"

namespace kwe::test {
namespace {

// What a user sees of a modal box, and the place relative to its parent.
struct Seen {
    QString title;
    QStringList texts; // of its labels and fields, in order
    QStringList buttons;
    QString defaultButton;
    QString focused;
    QString selected;
    QSize size;
    QPoint offset;
    bool operator==(const Seen &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Seen &s)
{
    return out << s.title.toStdString() << " | " << s.texts.join(u'/').toStdString() << " | "
               << s.buttons.join(u'/').toStdString() << " | default " << s.defaultButton.toStdString() << " | focus "
               << s.focused.toStdString() << " selected " << s.selected.toStdString() << " | " << s.size.width() << "x"
               << s.size.height() << " at " << s.offset.x() << "," << s.offset.y();
}

Seen seeBox(QWidget *box, QWidget *parent)
{
    Seen seen{box->windowTitle(), {}, {}, {}, {}, {}, box->size(), box->pos() - parent->pos()};
    for (QWidget *child : box->findChildren<QWidget *>()) {
        if (!child->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(child))
            seen.texts << label->text();
        if (auto *field = qobject_cast<QLineEdit *>(child))
            seen.texts << field->text();
        if (auto *button = qobject_cast<QPushButton *>(child)) {
            seen.buttons << button->text();
            if (button->isDefault())
                seen.defaultButton = button->text();
        }
    }
    if (QWidget *focus = QApplication::focusWidget()) {
        if (auto *button = qobject_cast<QPushButton *>(focus))
            seen.focused = button->text();
        else if (auto *field = qobject_cast<QLineEdit *>(focus))
            seen.focused = QStringLiteral("field"), seen.selected = field->selectedText();
    }
    return seen;
}

// Once the next modal box shows: records what it shows into `seen`, then
// types `typed` and presses `keys` as a keyboard sends them, to the
// focused widget.
void answerNextBox(QWidget *parent, Seen &seen, const QString &typed, std::vector<Qt::Key> keys)
{
    QTimer::singleShot(0, [parent, &seen, typed, keys] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) {
            ADD_FAILURE() << "no box shown";
            return;
        }
        QApplication::processEvents();
        seen = seeBox(box, parent);
        // As a keyboard sends them: to the focused widget, if any.
        const auto target = [box] { return QApplication::focusWidget() ? QApplication::focusWidget() : box; };
        if (!typed.isEmpty())
            QTest::keyClicks(target(), typed);
        for (Qt::Key key : keys)
            if (box->isVisible())
                QTest::keyClick(target(), key);
        if (box->isVisible()) {
            ADD_FAILURE() << "the keys left the box open";
            box->close();
        }
    });
}

// A box of Qt's own, new for the question.
MessageAnswer newMessageBox(QWidget *parent, const QString &text, MessageButtons buttons, const QString &title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    box.setText(text);
    box.setStandardButtons(buttons == MessageButtons::Ok         ? QMessageBox::Ok
                           : buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                                 : QMessageBox::Yes | QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return buttons == MessageButtons::YesNo ? MessageAnswer::No
               : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                                : MessageAnswer::Cancel;
    }
}

class QtDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.setFixedSize(700, 480);
        parent.move(150, 120);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    QWidget parent;
    QtDialogs dialogs;
};

TEST_F(QtDialogsTest, AMessageBoxShownAgainShowsAndAnswersAsANewOne)
{
    struct Case {
        const char *text;
        MessageButtons buttons;
        const char *title;
        std::vector<Qt::Key> keys;
    };
    // Long and short texts in turn, every set of buttons, answers by Return,
    // Escape and a button reached with Tab, which must not stay the default.
    const Case cases[] = {
        {"ＫＷＥを終了します。", MessageButtons::OkCancel, "終了", {Qt::Key_Escape}},
        {"これ以上モンスターを配置できません。", MessageButtons::Ok, "", {Qt::Key_Return}},
        {"問題 3 を初期化します。\nよろしいですか？",
         MessageButtons::YesNo,
         "この問題の初期化",
         {Qt::Key_Tab, Qt::Key_Space}},
        {"ＫＷＥを終了します。", MessageButtons::OkCancel, "終了", {Qt::Key_Tab, Qt::Key_Return}},
        {"ＫＷＥを終了します。", MessageButtons::OkCancel, "終了", {Qt::Key_Return}},
        {"短い", MessageButtons::YesNo, "", {Qt::Key_Return}},
        {"短い", MessageButtons::YesNo, "", {Qt::Key_Escape}},
        {"一行目がとても長いメッセージで、箱の幅はこの行に合わせて広がります。",
         MessageButtons::Ok,
         "",
         {Qt::Key_Escape}},
        {"短い", MessageButtons::Ok, "", {Qt::Key_Return}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text), title = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.text);
        Seen asNew, asShownAgain;
        answerNextBox(&parent, asNew, {}, c.keys);
        const MessageAnswer newAnswer = newMessageBox(&parent, text, c.buttons, title);
        answerNextBox(&parent, asShownAgain, {}, c.keys);
        const MessageAnswer answer = dialogs.message(&parent, text, c.buttons, title);
        EXPECT_EQ(answer, newAnswer);
        EXPECT_EQ(asShownAgain, asNew);
        EXPECT_TRUE(asShownAgain.texts.contains(text));
    }
}

TEST_F(QtDialogsTest, AnInputBoxShownAgainShowsAndAnswersAsANewOne)
{
    struct Case {
        const char *prompt;
        const char *title;
        const char *defaultText;
        const char *typed;
        std::vector<Qt::Key> keys;
    };
    const Case cases[] = {
        {"問題番号を入力してください(1～10)", "問題番号選択", "1", "7", {Qt::Key_Return}},
        {"転送先の問題番号を入力してください(1～10)", "転送", "", "3", {Qt::Key_Escape}},
        {"呼び出す問題番号を入力してください(1～10)", "呼び出し", "2", "", {Qt::Key_Backspace, Qt::Key_Return}},
        {"短い", "x", "10", "5", {Qt::Key_Tab, Qt::Key_Return}},
        {"問題番号を入力してください(1～10)", "問題番号選択", "4", "", {Qt::Key_Return}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prompt);
        const QString prompt = QString::fromUtf8(c.prompt), title = QString::fromUtf8(c.title),
                      defaultText = QString::fromUtf8(c.defaultText), typed = QString::fromUtf8(c.typed);
        Seen asNew, asShownAgain;
        answerNextBox(&parent, asNew, typed, c.keys);
        bool ok = false;
        const QString newText = QInputDialog::getText(&parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
        const QString newAnswer = ok ? newText : QString();
        answerNextBox(&parent, asShownAgain, typed, c.keys);
        EXPECT_EQ(dialogs.input(&parent, prompt, title, defaultText), newAnswer);
        EXPECT_EQ(asShownAgain, asNew);
    }

    // The field's undo history starts afresh: Ctrl+Z after a new default
    // text does not bring back what was typed last time.
    Seen seen;
    answerNextBox(&parent, seen, QStringLiteral("9"), {Qt::Key_Return});
    ASSERT_EQ(dialogs.input(&parent, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("1")),
              QStringLiteral("19"));
    QString undone;
    QTimer::singleShot(0, [&undone] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QApplication::processEvents();
        auto *field = qobject_cast<QLineEdit *>(box->focusWidget());
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        undone = field->text();
        QTest::keyClick(field, Qt::Key_Escape);
    });
    dialogs.input(&parent, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("2"));
    EXPECT_EQ(undone, QStringLiteral("2"));
}

// The file dialogs are kept too: a later opening starts with no name typed,
// lists what the folder holds now, and the open dialog at its first size.
TEST_F(QtDialogsTest, FileDialogsShownAgainStartWithNoNameAndTheFolderAsItIsNow)
{
    QTemporaryDir dir;
    const QString filter = QStringLiteral("ＫＷ問題データファイル(*.kw)");
    QFile(dir.filePath(QStringLiteral("a.kw"))).open(QIODevice::WriteOnly);
    struct Opening {
        QString name;
        QStringList entries;
        QSize size;
        bool nameFocused = false;
    };
    const auto openAndLook = [&](Opening &seen, bool typeAndResize) {
        QTimer::singleShot(0, [&seen, &dir, typeAndResize] {
            auto *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            QApplication::processEvents();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("entries"));
            ASSERT_TRUE(name && list);
            seen.name = name->text();
            seen.size = dialog->size();
            seen.nameFocused = dialog->focusWidget() == name;
            for (int row = 0; row < list->count(); ++row)
                seen.entries << list->item(row)->text();
            if (typeAndResize) {
                name->setText(dir.path());
                QTest::keyClick(name, Qt::Key_Return);
                name->setText(QStringLiteral("typed"));
                dialog->resize(700, 500);
            }
            QTest::keyClick(name, Qt::Key_Escape);
        });
        return dialogs.openFileName(&parent, filter);
    };
    Opening first, second;
    EXPECT_EQ(openAndLook(first, true), QString());
    QFile(dir.filePath(QStringLiteral("b.kw"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(openAndLook(second, false), QString());
    EXPECT_EQ(second.name, QString());
    EXPECT_TRUE(second.nameFocused);
    EXPECT_EQ(second.size, first.size);
    EXPECT_EQ(second.entries, (QStringList{QStringLiteral("a.kw"), QStringLiteral("b.kw")}));

    // The save dialog, made ready ahead, is the one shown; the name typed
    // last time is gone, the folder stays.
    dialogs.prepareSaveFileName(&parent);
    QFileDialog *prepared = parent.findChild<QFileDialog *>();
    ASSERT_NE(prepared, nullptr);
    EXPECT_FALSE(prepared->isVisible());
    QString shownName, shownFolder;
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, [&, i] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog, prepared);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            shownName = name->text();
            shownFolder = dialog->directory().absolutePath();
            if (i == 0) {
                dialog->setDirectory(dir.path());
                name->setText(QStringLiteral("left"));
            }
            dialog->reject();
        });
        EXPECT_EQ(dialogs.saveFileName(&parent, filter), QString());
    }
    EXPECT_EQ(shownName, QString());
    EXPECT_EQ(shownFolder, QDir(dir.path()).absolutePath());
}

} // namespace
} // namespace kwe::test
