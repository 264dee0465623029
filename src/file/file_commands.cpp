#include "file/file_commands.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <optional>
#include <unistd.h>

#include <QFile>
#include <QScrollBar>

#include "file/format/question_file.h"
#include "file/regular_file_reader.h"
#include "file/safe_save.h"
#include "file/system_error_text.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/editor.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

const QString kFilter = QStringLiteral("ＫＷ問題データファイル(*.kw)");
const QString kUntitled = QStringLiteral("ＫＷＥ - 名称未設定");
const QString kNoCodePage = QStringLiteral("文字コードを変換できません。");

} // namespace

bool FileExists(const QString &path)
{
    // Non-blocking, so that the name of a pipe does not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void FileCommands::mnuNewFile_Click()
{
    Form11 &main = *editor_.form11;
    const MessageAnswer answer =
        editor_.dialogs.message(&main, QStringLiteral("現在編集中のデータをすべて初期化します。"),
                                MessageButtons::OkCancel, QStringLiteral("新規作成"));
    if (answer == MessageAnswer::Ok) {
        {
            Hourglass hourglass;
            editor_.puzzle.ClearAllQuestions();
        }
        editor_.ws().CurrentQuestion = 0;
        main.HScroll1->setValue(1);
        main.Label1->setText(QStringLiteral("Ｑ 1"));
    }
    // Cancel too leaves the set untitled.
    editor_.CurrentFileName.clear();
    main.setWindowTitle(kUntitled);
}

void FileCommands::mnuLoadFile_Click()
{
    const QString path = editor_.dialogs.openFileName(editor_.form11.get(), kFilter);
    if (path.isEmpty())
        return;
    read(path);
}

bool FileCommands::read(const QString &path)
{
    Form11 &main = *editor_.form11;
    std::optional<Hourglass> hourglass(std::in_place);
    ReadResult result;
    QString unreadable;
    try {
        const FileBytes file = readRegularFile(path, kMaxQuestionFileBytes);
        if (file.ok)
            result = decodeQuestionFile(std::string_view(file.bytes.constData(), file.bytes.size()));
        else
            unreadable = file.reason;
    } catch (const std::bad_alloc &) {
        unreadable = systemErrorText(ENOMEM);
    }
    hourglass.reset();

    // Whatever is refused leaves the set in memory, the current file and the
    // caption as they were.
    if (!unreadable.isEmpty()) {
        editor_.dialogs.message(&main, qs(readFailureMessage({0, unreadable.toStdU16String()})), MessageButtons::Ok);
        return false;
    }
    if (result.status == ReadStatus::WrongFormat) {
        editor_.dialogs.message(&main, qs(wrongFormatMessage()), MessageButtons::Ok);
        return false;
    }
    if (result.versionDiffers)
        editor_.dialogs.message(&main, qs(versionMessage()), MessageButtons::Ok);
    if (result.status != ReadStatus::Ok) {
        editor_.dialogs.message(&main, qs(readFailureMessage(result.error)), MessageButtons::Ok);
        return false;
    }
    {
        Hourglass replacing;
        applyLoadedBank(editor_.puzzle, result.bank);
    }
    editor_.CurrentFileName = path;
    main.setWindowTitle(QStringLiteral("ＫＷＥ - ") + path);
    return true;
}

void FileCommands::mnuSaveFile_Click()
{
    if (editor_.CurrentFileName.isEmpty()) {
        SaveAs();
        return;
    }
    write(editor_.CurrentFileName, backupPathFor(editor_.CurrentFileName));
}

void FileCommands::SaveAs()
{
    Form11 &main = *editor_.form11;
    const QString path = editor_.dialogs.saveFileName(&main, kFilter);
    if (path.isEmpty())
        return;
    if (!write(path, QString()))
        return;
    editor_.CurrentFileName = path;
    main.setWindowTitle(QStringLiteral("ＫＷ - ") + path);
}

bool FileCommands::write(const QString &path, const QString &backupPath)
{
    Form11 &main = *editor_.form11;
    std::optional<Hourglass> hourglass(std::in_place);
    bool saved = false;
    int badTitleQuestion = 0;
    QString reason;
    try {
        const EncodeResult encoded = WriteQuestionFile(editor_.puzzle);
        badTitleQuestion = encoded.badTitleQuestion;
        if (encoded.ok) {
            saved = writeFileSafely(path, QByteArrayView(encoded.bytes.data(), qsizetype(encoded.bytes.size())),
                                    backupPath, &reason);
        } else if (badTitleQuestion == 0) {
            reason = kNoCodePage;
        }
    } catch (const std::bad_alloc &) {
        reason = systemErrorText(ENOMEM);
    }
    hourglass.reset();

    if (saved)
        return true;
    if (badTitleQuestion != 0)
        editor_.dialogs.message(&main, qs(badTitleMessage(badTitleQuestion)), MessageButtons::Ok);
    else
        editor_.dialogs.message(&main, QStringLiteral("ファイルを保存できませんでした。") + QLatin1Char('\n') + reason,
                                MessageButtons::Ok);
    return false;
}

} // namespace kwe
