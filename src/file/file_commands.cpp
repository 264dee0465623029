#include "file/file_commands.h"

#include <optional>

#include <QFile>
#include <QScrollBar>

#include "file/format/question_file.h"
#include "file/safe_save.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/editor.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

const QString kFilter = QStringLiteral("ＫＷ問題データファイル(*.kw)");
const QString kUntitled = QStringLiteral("ＫＷＥ - 名称未設定");

} // namespace

bool FileExists(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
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
    Form11 &main = *editor_.form11;
    const QString path = editor_.dialogs.openFileName(&main, kFilter);
    if (path.isEmpty())
        return;

    std::optional<Hourglass> hourglass(std::in_place);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        hourglass.reset();
        editor_.dialogs.message(&main, qs(u"ファイルを読み込めませんでした。") + QLatin1Char('\n') + file.errorString(),
                                MessageButtons::Ok);
        return;
    }
    const QByteArray bytes = file.readAll();
    const ReadResult result = decodeQuestionFile(std::string_view(bytes.constData(), bytes.size()));
    hourglass.reset();

    if (result.status == ReadStatus::WrongFormat) {
        editor_.dialogs.message(&main, qs(wrongFormatMessage()), MessageButtons::Ok);
        return;
    }
    if (result.versionDiffers)
        editor_.dialogs.message(&main, qs(versionMessage()), MessageButtons::Ok);
    if (result.status != ReadStatus::Ok) {
        // The set in memory, the current file and the caption stay as they were.
        editor_.dialogs.message(&main, qs(readFailureMessage(result.error)), MessageButtons::Ok);
        return;
    }
    {
        Hourglass replacing;
        applyLoadedBank(editor_.puzzle, result.bank);
    }
    editor_.CurrentFileName = path;
    main.setWindowTitle(QStringLiteral("ＫＷＥ - ") + path);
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
    const EncodeResult encoded = WriteQuestionFile(editor_.puzzle);
    if (!encoded.ok) {
        hourglass.reset();
        editor_.dialogs.message(&main, qs(badTitleMessage(encoded.badTitleQuestion)), MessageButtons::Ok);
        return false;
    }
    QString reason;
    const QByteArray bytes(encoded.bytes.data(), static_cast<qsizetype>(encoded.bytes.size()));
    if (!writeFileSafely(path, bytes, backupPath, &reason)) {
        hourglass.reset();
        editor_.dialogs.message(&main, QStringLiteral("ファイルを保存できませんでした。") + QLatin1Char('\n') + reason,
                                MessageButtons::Ok);
        return false;
    }
    return true;
}

} // namespace kwe
