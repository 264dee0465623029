// The file menu's handlers of the main window: they ask for confirmations
// and paths, run the file commands and show what came of them.
#include <optional>

#include "document/document.h"
#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/text.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

const QString kFilter = QStringLiteral("ＫＷ問題データファイル(*.kw)");
const QString kUntitled = QStringLiteral("ＫＷＥ - 名称未設定");

} // namespace

// The answer is tested twice because the steps between run for either button: only Ok empties the
// document and emits newSetMade, and that signal goes out last, once the file name and caption are
// settled.
void Form11::mnuNewFile_Click()
{
    const MessageAnswer answer = dialogs_.message(this, QStringLiteral("現在編集中のデータをすべて初期化します。"),
                                                  MessageButtons::OkCancel, QStringLiteral("新規作成"));
    if (answer == MessageAnswer::Ok) {
        Hourglass hourglass;
        document_.newSet();
    }
    // Cancel too leaves the set untitled.
    fileCommands_.makeUntitled();
    setWindowTitle(kUntitled);
    if (answer == MessageAnswer::Ok)
        emit newSetMade();
}

void Form11::mnuLoadFile_Click()
{
    const QString path = dialogs_.openFileName(this, kFilter);
    if (path.isEmpty())
        return;
    openFile(path);
}

// Shared by the Open command and by callers that already hold a path, so it asks for none. On a
// failed open it returns before the caption changes and before setOpened is emitted.
void Form11::openFile(const QString &path)
{
    // Held in an optional so that it can be ended by hand before a message box appears, while the
    // result stays in scope.
    std::optional<Hourglass> hourglass(std::in_place);
    const OpenResult result = fileCommands_.open(path);
    hourglass.reset();
    if (!reportOpen(result))
        return;
    setWindowTitle(QStringLiteral("ＫＷＥ - ") + path);
    emit setOpened(path);
}

// The two messages are independent: a version difference alone does not stop the open, and both
// can appear, version first. The caller goes on by `opened`, not by whether a message was shown.
bool Form11::reportOpen(const OpenResult &result)
{
    Dialogs &dialogs = dialogs_;
    if (result.versionDiffers)
        dialogs.message(this, qs(versionMessage()), MessageButtons::Ok);
    // The set in memory, the current file and the caption stay as they were.
    if (!result.failure.isEmpty())
        dialogs.message(this, result.failure, MessageButtons::Ok);
    return result.opened;
}

void Form11::mnuSaveFile_Click()
{
    // An untitled set has no name to write to, so SaveAs takes over completely, with its own
    // failure message and setSaved signal.
    if (fileCommands_.currentFileName().isEmpty()) {
        SaveAs();
        return;
    }
    std::optional<Hourglass> hourglass(std::in_place);
    const SaveResult result = fileCommands_.save();
    hourglass.reset();
    if (!result.saved) {
        dialogs_.message(this, result.failure, MessageButtons::Ok);
        return;
    }
    emit setSaved(fileCommands_.currentFileName());
}

void Form11::SaveAs()
{
    const QString path = dialogs_.saveFileName(this, kFilter);
    // An empty path means the dialog was cancelled; nothing is written or signalled.
    if (path.isEmpty())
        return;
    std::optional<Hourglass> hourglass(std::in_place);
    const SaveResult result = fileCommands_.saveAs(path);
    hourglass.reset();
    if (!result.saved) {
        dialogs_.message(this, result.failure, MessageButtons::Ok);
        return;
    }
    setWindowTitle(QStringLiteral("ＫＷ - ") + path);
    emit setSaved(path);
}

void Form11::showRestoredSet(QuestionBank bank, const QString &setPath)
{
    {
        Hourglass hourglass;
        // The bank is moved into the document, so it must not be read after this line.
        document_.replaceSet(std::move(bank));
    }
    fileCommands_.makeUntitled();
    if (setPath.isEmpty())
        setWindowTitle(kUntitled);
    else
        setWindowTitle(kUntitled + QStringLiteral("（%1 から復元）").arg(displayedFileName(encodeFileName(setPath))));
}

} // namespace kwe
