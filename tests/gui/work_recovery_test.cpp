// The recovery copy in the editor: written for unsaved edits, gone once the
// work is saved or left, and offered at the next start after an editor was
// killed, through the windows as a user meets it.
#include <functional>
#include <optional>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "file/format/question_file.h"
#include "file/recovery_copy.h"
#include "file/recovery_store.h"
#include "killed_editor.h"
#include "map/map_tools.h"
#include "map/palette_window.h"
#include "platform/qt_dialogs.h"
#include "shell/work_recovery.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"
#include "support/written_set.h"

namespace kwe::test {
namespace {

// The length comes from size(), not from a closing zero, so a set with zero bytes in it is copied
// whole.
QByteArray bytesOf(const std::string &bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// A file that cannot be opened reads as no bytes at all, the same as an empty file, so a test that
// depends on real content has to rule that out itself.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opened and took the full count of bytes. The QFile closes on return, so
// the next reader, in this process or another, finds them in the file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The time of a copy as the start-up question names it.
QString shownTime(const QDateTime &takenAt)
{
    // Local time, cut to the minute: the seconds of takenAt never show, so a test can compare the
    // text without knowing the exact moment of the copy.
    return takenAt.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

// An editor of this program that edits, writes its copy and is killed with
// SIGKILL, so that nothing of its own clean-up runs; the copy it leaves, or
// an empty text.
QString leaveKilledEditorsCopy(const QString &folder, const QString &setFile, const QString &title,
                               const QString &bytesFile)
{
    QProcess process;
    // The test program starts itself again. With the program's name these five arguments make the
    // argc of 6 that main() checks for; with another number or order main() would run the tests in
    // the child or take one text for another.
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kEditAndWaitArgument), folder, setFile, title, bytesFile});
    // One limit of 30 seconds for all the waits together. The loop ends on a whole line, not on
    // the first bytes, and also when the child dies early, so a broken child fails the test soon
    // instead of using up the limit.
    const QDeadlineTimer deadline(30000);
    while (!process.canReadLine() && process.state() != QProcess::NotRunning && !deadline.hasExpired())
        process.waitForReadyRead(int(deadline.remainingTime()));
    // The line still carries its line feed, which trimmed() takes off. With no line the text is
    // empty, and after a failed write it is "failed"; neither is the path of a copy, so the caller
    // gets an empty text.
    const QString copy = QString::fromUtf8(process.readLine()).trimmed();
    // Killed only after its line has come, since the copy is finished by then. The child pauses
    // for ever and would not end by itself; the wait makes sure it is gone before a test starts
    // the editor that is to find its copy.
    process.kill();
    process.waitForFinished();
    return QFileInfo::exists(copy) ? copy : QString();
}

// The fixture's own editor runs through each test, and further editors are started beside it on
// the same recovery folder. Tests act through the windows, force the copy that is due and then
// look at the files on disk. The overloads without an Editor mean the fixture's.
class WorkRecoveryTest : public EditorTest
{
protected:
    // The pointer is used unchecked, so the editor passed in must have a recovery object.
    WorkRecovery &recovery(Editor &e) { return *e.recovery(); }
    WorkRecovery &recovery() { return recovery(*editor); }
    // The copy that is due, written now rather than after the pause.
    void writeDueCopy(Editor &e)
    {
        recovery(e).scheduler().writeNow();
        // Without this wait a test could look at the folder before the store has finished with the
        // copy.
        recovery(e).store().waitForIdle();
    }
    void writeDueCopy() { writeDueCopy(*editor); }
    bool hasCopy(Editor &e)
    {
        // A write or a removal may still be under way, so the store comes to rest before the file
        // is looked for. Nothing is written here: an edit that is merely due does not count as a
        // copy.
        recovery(e).store().waitForIdle();
        return QFileInfo::exists(recovery(e).store().copyFile());
    }
    bool hasCopy() { return hasCopy(*editor); }
    RecoveryCopy copy()
    {
        // Read from disk at each call, so two calls with an edit and a write between them give
        // different copies. A failed read is reported but does not end the test.
        const RecoveryCopyRead read = readRecoveryCopy(recovery().store().copyFile());
        EXPECT_TRUE(read.ok) << read.failure.toStdString();
        return read.copy;
    }
    // Space painted on map cell (x, y) of a map of walls, as the user paints.
    void paint(Editor &e, int x, int y)
    {
        // Chosen anew for each paint, so the result does not depend on the tool used before. The
        // cell must still be a wall: space painted on space leaves the set as it was.
        e.palette().Option1->click();
        QTest::mouseClick(e.mainWindow().Picture1, Qt::LeftButton, {}, cellCentre(x, y));
    }
    void paint(int x, int y) { paint(*editor, x, y); }

    QString path(const char *name) const { return userData.filePath(QString::fromUtf8(name)); }

    // Another editor started as main() starts it, here on the recovery
    // folder of the fixture's editor.
    std::unique_ptr<Editor> startAnother(ScriptedDialogs &answers, const QString &folder)
    {
        auto other = std::make_unique<Editor>(answers, EditorStorage{folder, settings.get(), {}});
        // Set before anything can ask the editor to end: an exit in this editor then calls an
        // empty function and the test goes on.
        other->setEndProgram([] {});
        other->start();
        // The questions about left copies are asked here, within startAnother, so their answers
        // must be in the ScriptedDialogs before the call.
        other->offerRecoveredSets();
        QApplication::processEvents();
        return other;
    }
    std::unique_ptr<Editor> startAnother(ScriptedDialogs &answers) { return startAnother(answers, recoveryFolder()); }

    // A set file as the editor writes the empty set of a start.
    QString freshSetFile(const char *name)
    {
        const QString file = path(name);
        // The bytes come from the fixture editor's present document, so this gives an empty set
        // only while the test has not yet edited there.
        EXPECT_TRUE(writeFile(file, bytesOf(writtenBytes(editor->document()))));
        return file;
    }
};

TEST_F(WorkRecoveryTest, TheCopyHoldsWhatSaveWouldWriteAndNamesTheSetsFile)
{
    // Nothing is due before an edit.
    EXPECT_FALSE(recovery().scheduler().dueIn());
    // Forced, so that the missing copy cannot be put down to a pause that has not yet run out.
    writeDueCopy();
    EXPECT_FALSE(hasCopy());

    paint(5, 5);
    EXPECT_TRUE(recovery().scheduler().dueIn());
    typeInto(main().Text1, QStringLiteral("abc"));
    writeDueCopy();
    ASSERT_TRUE(hasCopy());
    EXPECT_EQ(copy().setBytes, bytesOf(writtenBytes(editor->document())));
    EXPECT_EQ(copy().setPath, QString()); // untitled

    // With a file, the copy names it, and the file itself is never written.
    const QString file = path("named.kw");
    // The answer is laid ready first, because the dialog asks for it while the trigger runs.
    dialogs.fileAnswers = {file};
    main().mnuSaveAs->trigger();
    const QByteArray saved = fileBytes(file);
    // A cell other than (5, 5), which is space already; the set now differs from the file just
    // saved, which the comparisons below need.
    paint(6, 5);
    writeDueCopy();
    EXPECT_EQ(copy().setPath, file);
    EXPECT_EQ(copy().setBytes, bytesOf(writtenBytes(editor->document())));
    EXPECT_NE(copy().setBytes, saved);
    EXPECT_EQ(fileBytes(file), saved);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(WorkRecoveryTest, TheCopyGoesOnceTheWorkIsSavedOrLeftAndStaysWhileItIsNot)
{
    // Written before the loop paints, while the document is still the empty set.
    const QString other = freshSetFile("other.kw");
    const QString notASet = path("notes.kw");
    ASSERT_TRUE(writeFile(notASet, "notes\r\n"));
    struct Case {
        const char *name;
        std::function<void()> act;
        // Whether the copy must be gone after act. It stays wherever the unsaved work is still in
        // the editor.
        bool removed;
    };
    // In this order: Save needs the file that Save As gave the set.
    const Case cases[] = {
        {"Save As",
         [&] {
             dialogs.fileAnswers = {path("saved.kw")};
             main().mnuSaveAs->trigger();
         },
         true},
        {"Save", [&] { main().mnuSaveFile->trigger(); }, true},
        {"Save As that fails",
         [&] {
             // The folder does not exist, so the file cannot be made and the edits remain unsaved.
             dialogs.fileAnswers = {path("no-such-folder/saved.kw")};
             main().mnuSaveAs->trigger();
         },
         false},
        {"New, Cancel",
         [&] {
             dialogs.messageAnswers = {MessageAnswer::Cancel};
             main().mnuNewFile->trigger();
         },
         false},
        {"New, OK",
         [&] {
             dialogs.messageAnswers = {MessageAnswer::Ok};
             main().mnuNewFile->trigger();
         },
         true},
        {"Open, cancelled",
         [&] {
             // An empty name stands for a file dialog that was cancelled.
             dialogs.fileAnswers = {QString()};
             main().mnuLoadFile->trigger();
         },
         false},
        {"Open of a file that is no set",
         [&] {
             dialogs.fileAnswers = {notASet};
             main().mnuLoadFile->trigger();
         },
         false},
        {"Open",
         [&] {
             dialogs.fileAnswers = {other};
             main().mnuLoadFile->trigger();
         },
         true},
        {"exit, Cancel",
         [&] {
             dialogs.messageAnswers = {MessageAnswer::Cancel};
             main().mnuExit->trigger();
         },
         false},
        {"exit, OK",
         [&] {
             dialogs.messageAnswers = {MessageAnswer::Ok};
             main().mnuExit->trigger();
         },
         true},
    };
    // Each case paints the next column, from 2 to 11 for the ten cases. Several cases keep the map
    // of the one before, where the earlier cell is already space and a second paint would be no
    // edit.
    int x = 2;
    for (const Case &c : cases) {
        paint(x++, 3);
        writeDueCopy();
        // The copy must exist before the action, or its absence afterwards would prove nothing.
        ASSERT_TRUE(hasCopy()) << c.name;
        c.act();
        // An answer left over would mean that the dialog the case is about never came up.
        EXPECT_TRUE(dialogs.allAnswersUsed()) << c.name;
        EXPECT_EQ(hasCopy(), !c.removed) << c.name;
        if (c.removed) {
            // The edits before are forgotten with it.
            EXPECT_FALSE(recovery().scheduler().dueIn()) << c.name;
            // A write still pending for the forgotten edits would bring the copy back here.
            writeDueCopy();
            EXPECT_FALSE(hasCopy()) << c.name;
        }
    }
    // Of the two exits only the one answered OK ended the program.
    EXPECT_EQ(programEnds, 1);
}

TEST_F(WorkRecoveryTest, ASetWithoutUnsavedChangesHasNoCopy)
{
    // Opened and not edited.
    dialogs.fileAnswers = {freshSetFile("set.kw")};
    main().mnuLoadFile->trigger();
    writeDueCopy();
    EXPECT_FALSE(hasCopy());

    // Edited and undone: what the file holds again.
    paint(5, 5);
    writeDueCopy();
    ASSERT_TRUE(hasCopy());
    // No write is forced after this: the undo itself has to remove the copy, and hasCopy only
    // waits for that.
    main().mnuUndo->trigger();
    EXPECT_FALSE(hasCopy());
    EXPECT_FALSE(recovery().scheduler().dueIn());
    // The set differs from its file again, so a copy is due, though none is written yet.
    main().mnuRedo->trigger();
    EXPECT_TRUE(recovery().scheduler().dueIn());

    // Saved, then an edit and its undo.
    main().mnuSaveFile->trigger();
    EXPECT_FALSE(hasCopy());
    paint(6, 6);
    // Undone before any copy was written. The forced write that follows shows that the edit is no
    // longer due, not merely late.
    main().mnuUndo->trigger();
    writeDueCopy();
    EXPECT_FALSE(hasCopy());
}

TEST_F(WorkRecoveryTest, AKilledEditorsCopyIsOfferedAtStartAndRestoredByteForByte)
{
    const QString file = freshSetFile("work.kw");
    const QByteArray fileBefore = fileBytes(file);
    const QString orphan = leaveKilledEditorsCopy(recoveryFolder(), file, QStringLiteral("killed"), path("held.kw"));
    ASSERT_FALSE(orphan.isEmpty());
    const QByteArray held = fileBytes(path("held.kw"));
    // The child's work must differ from the file, or simply opening the file would pass for a
    // restored copy.
    ASSERT_NE(held, fileBefore);
    // Read now, because the orphan is gone once it has been restored.
    const QDateTime takenAt = readRecoveryCopy(orphan).copy.takenAt;

    ScriptedDialogs answers;
    // An index into the question's choices: 0 is the first button, 復元.
    answers.choiceAnswers = {0};
    std::unique_ptr<Editor> restored = startAnother(answers);
    ASSERT_EQ(answers.prompts.size(), 1u);
    const ScriptedDialogs::Prompt &question = answers.prompts[0];
    EXPECT_EQ(question.kind, ScriptedDialogs::Prompt::Choice);
    EXPECT_EQ(question.title, QStringLiteral("ＫＷＥ"));
    EXPECT_EQ(question.choices, QStringList({QStringLiteral("復元(&R)"), QStringLiteral("破棄(&D)")}));
    EXPECT_EQ(question.defaultChoice, 0);
    EXPECT_TRUE(question.text.contains(file)) << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(shownTime(takenAt))) << question.text.toStdString();

    // Untitled, with the file it was a copy of in the caption, and on view.
    Form11 &window = restored->mainWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ＫＷＥ - 名称未設定（%1 から復元）").arg(file));
    EXPECT_TRUE(restored->fileCommands().currentFileName().isEmpty());
    EXPECT_EQ(window.Text1->text(), QStringLiteral("killed"));
    // The restored document is written out again and compared with what the child would have saved
    // just before it was killed.
    EXPECT_EQ(bytesOf(writtenBytes(restored->document())), held);
    EXPECT_EQ(fileBytes(file), fileBefore);

    // The copy is the restoring editor's own now: kept without an edit, never
    // offered to another editor while it runs, and still naming the file.
    EXPECT_TRUE(hasCopy(*restored));
    EXPECT_FALSE(QFileInfo::exists(orphan));
    // A new store on the same folder takes the part of another starting editor. The restoring
    // editor's copy lies there, yet it does not count as an orphan.
    EXPECT_TRUE(RecoveryStore(recoveryFolder()).orphans().isEmpty());
    paint(*restored, 9, 9);
    writeDueCopy(*restored);
    EXPECT_EQ(readRecoveryCopy(recovery(*restored).store().copyFile()).copy.setPath, file);
    // Back to the state as restored. For a set opened from a file this would remove the copy, but
    // the restored work is in no file yet, so its copy stays.
    window.mnuUndo->trigger();
    EXPECT_TRUE(hasCopy(*restored));

    // Save asks for a name; saved over the file, it is what the killed
    // editor held, and the copy goes.
    answers.fileAnswers = {file};
    // The restored set is untitled, so Save goes through the file dialog and uses the answer
    // above.
    window.mnuSaveFile->trigger();
    EXPECT_EQ(fileBytes(file), held);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ＫＷ - ") + file);
    EXPECT_FALSE(hasCopy(*restored));
    EXPECT_TRUE(answers.allAnswersUsed());
}

TEST_F(WorkRecoveryTest, DiscardRemovesTheCopyAndTheNextStartAsksNothing)
{
    // With no set file the child edits the untitled set of its start, so its copy names no file
    // and the question says 名称未設定 instead.
    const QString orphan = leaveKilledEditorsCopy(recoveryFolder(), QString(), QStringLiteral("gone"), path("held.kw"));
    ASSERT_FALSE(orphan.isEmpty());

    ScriptedDialogs answers;
    // The second choice, 破棄.
    answers.choiceAnswers = {1};
    std::unique_ptr<Editor> other = startAnother(answers);
    ASSERT_EQ(answers.prompts.size(), 1u);
    EXPECT_TRUE(answers.prompts[0].text.contains(QStringLiteral("名称未設定")))
        << answers.prompts[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(orphan));
    // The empty set of a start, as this test's own editor holds it.
    EXPECT_EQ(other->mainWindow().windowTitle(), QStringLiteral("ＫＷＥ - 名称未設定"));
    // Nothing of the discarded work got into the set: it is byte for byte the one the fixture's
    // editor started with.
    EXPECT_EQ(writtenBytes(other->document()), writtenBytes(editor->document()));
    EXPECT_FALSE(hasCopy(*other));
    other.reset();

    ScriptedDialogs later;
    // The returned editor is destroyed at once; only what it asked while starting matters.
    startAnother(later);
    EXPECT_TRUE(later.prompts.empty());
}

TEST_F(WorkRecoveryTest, SeveralCopiesAreListedNewestFirstAndTheOthersWaitForTheNextStart)
{
    const QString first = freshSetFile("first.kw");
    const QString second = freshSetFile("second.kw");
    ASSERT_FALSE(leaveKilledEditorsCopy(recoveryFolder(), first, QStringLiteral("one"), path("held1.kw")).isEmpty());
    // The order of these two calls makes the second copy the newer one, which the checks of the
    // list rely on.
    ASSERT_FALSE(leaveKilledEditorsCopy(recoveryFolder(), second, QStringLiteral("two"), path("held2.kw")).isEmpty());

    ScriptedDialogs answers;
    answers.choiceAnswers = {0};
    std::unique_ptr<Editor> other = startAnother(answers);
    ASSERT_EQ(answers.prompts.size(), 1u);
    const QString &text = answers.prompts[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("2 件"))) << text.toStdString();
    ASSERT_TRUE(text.contains(first) && text.contains(second)) << text.toStdString();
    EXPECT_LT(text.indexOf(second), text.indexOf(first)) << text.toStdString();
    // Choice 0 restores the newest copy, so the document is the second child's.
    EXPECT_EQ(bytesOf(writtenBytes(other->document())), fileBytes(path("held2.kw")));

    // Ended normally, the restored work is gone; the older copy is offered.
    answers.messageAnswers = {MessageAnswer::Ok};
    // The restored work is unsaved, so the exit asks first; OK leaves the work, and its copy goes
    // with it.
    other->mainWindow().mnuExit->trigger();
    other.reset();
    ScriptedDialogs next;
    next.choiceAnswers = {0};
    other = startAnother(next);
    ASSERT_EQ(next.prompts.size(), 1u);
    EXPECT_TRUE(next.prompts[0].text.contains(first)) << next.prompts[0].text.toStdString();
    // Only the older copy is left to offer, as the newer one went with the exit.
    EXPECT_FALSE(next.prompts[0].text.contains(second)) << next.prompts[0].text.toStdString();
    EXPECT_EQ(bytesOf(writtenBytes(other->document())), fileBytes(path("held1.kw")));
}

TEST_F(WorkRecoveryTest, ACopyThatCannotBeReadIsNamedInAMessageAndRemoved)
{
    struct Case {
        const char *name;
        std::function<QByteArray(QByteArray)> damage;
        const char *reason;
    };
    const Case cases[] = {
        {"cut short", [](QByteArray bytes) { return bytes.chopped(10); }, "復元用のファイルが途中で切れています。"},
        {"a byte changed",
         [](QByteArray bytes) {
             // The 20th byte from the end becomes '2' if it was '1' and '1' otherwise, so it
             // changes whatever it was. The length stays the same, so this case cannot pass as a
             // copy cut short.
             bytes[bytes.size() - 20] = bytes[bytes.size() - 20] == '1' ? '2' : '1';
             return bytes;
         },
         "復元用のファイルが壊れています。"},
    };
    for (const Case &c : cases) {
        const QString orphan =
            leaveKilledEditorsCopy(recoveryFolder(), QString(), QStringLiteral("x"), path("held.kw"));
        ASSERT_FALSE(orphan.isEmpty()) << c.name;
        // Damaged only after the child is dead, so nothing writes the file again before the next
        // editor reads it.
        ASSERT_TRUE(writeFile(orphan, c.damage(fileBytes(orphan)))) << c.name;

        // No choice is scripted, since a copy that cannot be read has to bring a message and not
        // the question whether to restore it.
        ScriptedDialogs answers;
        std::unique_ptr<Editor> other = startAnother(answers);
        ASSERT_EQ(answers.prompts.size(), 1u) << c.name;
        EXPECT_EQ(answers.prompts[0].kind, ScriptedDialogs::Prompt::Message) << c.name;
        EXPECT_TRUE(answers.prompts[0].text.contains(QString::fromUtf8(c.reason)))
            << answers.prompts[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(orphan)) << c.name;
        EXPECT_EQ(other->mainWindow().windowTitle(), QStringLiteral("ＫＷＥ - 名称未設定")) << c.name;
        other.reset();

        ScriptedDialogs later;
        // The first start removed the damaged copy, so the message does not come back at each
        // start.
        startAnother(later);
        EXPECT_TRUE(later.prompts.empty()) << c.name;
    }
}

TEST_F(WorkRecoveryTest, ACopyIsNeverOfferedWhileItsEditorRuns)
{
    paint(5, 5);
    writeDueCopy();
    ASSERT_TRUE(hasCopy());
    ScriptedDialogs answers;
    std::unique_ptr<Editor> other = startAnother(answers);
    EXPECT_TRUE(answers.prompts.empty());
    // The second editor must not have taken or removed the copy of the running one either.
    EXPECT_TRUE(hasCopy());
}

TEST_F(WorkRecoveryTest, AFailedCopyIsNotedOnceInTheStatusLabelAndNeverInAMessage)
{
    struct Case {
        const char *name;
        QString folder;
        QString title; // typed after the paint
        QString reason;
    };
    const Case cases[] = {
        // The kernel refuses to make a folder there, whoever asks.
        {"a folder that cannot be made", QStringLiteral("/proc/self/kwe/recovery"), QString(), QString()},
        {"a title the file cannot hold", recoveryFolder(), QStringLiteral("タイトル\U0001F600"),
         QString::fromStdU16String(badTitleMessage(1))},
    };
    for (const Case &c : cases) {
        ScriptedDialogs answers;
        std::unique_ptr<Editor> other = startAnother(answers, c.folder);
        Form11 &window = other->mainWindow();
        // Kept from before the failure, to check below that the label gets its own tooltip back.
        const QString toolTip = window.Label5->toolTip();
        paint(*other, 5, 5);
        if (!c.title.isEmpty())
            typeInto(window.Text1, c.title);
        writeDueCopy(*other);
        EXPECT_EQ(window.Label5->text(), QStringLiteral("復元不可")) << c.name;
        EXPECT_TRUE(window.Label5->toolTip().contains(c.reason)) << window.Label5->toolTip().toStdString();
        // Measured in the label's own font: the note has to fit its width, or the user would see
        // it cut off.
        EXPECT_LE(window.Label5->fontMetrics().horizontalAdvance(window.Label5->text()), window.Label5->width());
        EXPECT_FALSE(hasCopy(*other)) << c.name;

        // The pointer's next cell takes the label back, with its tooltip;
        // the same failure again is not noted again.
        QMouseEvent move(QEvent::MouseMove, QPointF(cellCentre(7, 8)), window.Picture1->mapToGlobal(cellCentre(7, 8)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Delivered directly and handled before the call returns, so the label can be checked on
        // the next line, wherever the real pointer is.
        QApplication::sendEvent(window.Picture1, &move);
        EXPECT_EQ(window.Label5->text(), MapTools::cellCaption(7, 8)) << c.name;
        EXPECT_EQ(window.Label5->toolTip(), toolTip) << c.name;
        // A new edit makes a copy due again, and it fails for the same reason: the folder, or the
        // title that is still in its box.
        paint(*other, 6, 5);
        writeDueCopy(*other);
        EXPECT_NE(window.Label5->text(), QStringLiteral("復元不可")) << c.name;
        EXPECT_TRUE(answers.prompts.empty()) << c.name;
    }
}

TEST(RecoveryQuestionTest, TheRealQuestionIsAnsweredOnlyByItsButtonsAndReturnTakesTheDefault)
{
    struct Case {
        const char *name;
        // Acts on the open box as the user would; chosen is the index that choose must then
        // return.
        std::function<void(QMessageBox *)> answer;
        int chosen;
    };
    const Case cases[] = {
        {"Return", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); }, 0},
        // Neither Escape nor the frame's close button answers it.
        {"Escape, close, then the second button",
         [](QMessageBox *box) {
             QTest::keyClick(box, Qt::Key_Escape);
             box->close();
             // Checked between the two refused ways out and the click. On failure this leaves only
             // the lambda, and the timer's code closes the box.
             ASSERT_TRUE(box->isVisible());
             box->buttons().value(1)->click();
         },
         1},
    };
    for (const Case &c : cases) {
        QStringList captions;
        QString title;
        // choose does not return until the box is answered, so the answer is queued beforehand and
        // runs from the box's own event loop. The captured locals outlive it, as it runs before
        // choose returns.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Title and captions are taken before the answer, while the box is still open.
            title = box->windowTitle();
            for (QAbstractButton *button : box->buttons())
                captions << button->text();
            c.answer(box);
            // A box the answer did not close would keep choose waiting for ever. Ending it here
            // turns that into a failed comparison instead of a test that hangs.
            if (box->isVisible())
                box->done(QMessageBox::Cancel);
        });
        EXPECT_EQ(QtDialogs().choose(nullptr, QStringLiteral("text"), QString(),
                                     {QStringLiteral("復元(&R)"), QStringLiteral("破棄(&D)")}, 0),
                  c.chosen)
            << c.name;
        EXPECT_EQ(title, QStringLiteral("ＫＷＥ")) << c.name;
        EXPECT_EQ(captions, QStringList({QStringLiteral("復元(&R)"), QStringLiteral("破棄(&D)")})) << c.name;
    }
}

} // namespace
} // namespace kwe::test
