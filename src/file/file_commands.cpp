/*
 * Moves a whole question set between disk and the document, turning each failure into a message
 * for the user. Reading goes from raw bytes through the decoder to a separate bank, which replaces
 * the document's set only once all of it has parsed. Writing encodes the document's bank in memory
 * first, so a title that cannot be encoded stops the save before the target path is touched.
 * Running out of memory is caught in both directions and reported like other failures.
 */
#include "file/file_commands.h"

#include <cerrno>
#include <new>

#include "document/document.h"
#include "file/format/question_file.h"
#include "file/regular_file_reader.h"
#include "file/safe_save.h"
#include "file/system_error_text.h"

namespace kwe {

namespace {

const QString kNoCodePage = QStringLiteral("文字コードを変換できません。");

QString qs(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

QString readFailure(const QString &reason)
{
    return qs(readFailureMessage({0, reason.toStdU16String()}));
}

} // namespace

SetFileRead readSetFile(const QString &path)
{
    SetFileRead loaded;
    try {
        const FileBytes file = readRegularFile(path, kMaxQuestionFileBytes);
        if (!file.ok) {
            loaded.failure = readFailure(file.reason);
            return loaded;
        }
        ReadResult read = decodeQuestionFile(std::string_view(file.bytes.constData(), file.bytes.size()));
        if (read.status == ReadStatus::WrongFormat) {
            loaded.failure = qs(wrongFormatMessage());
            return loaded;
        }
        // Copied before the status check, so a file that fails to parse still reports its
        // different version.
        loaded.versionDiffers = read.versionDiffers;
        if (read.status != ReadStatus::Ok) {
            loaded.failure = qs(readFailureMessage(read.error));
            return loaded;
        }
        loaded.bank = std::move(read.bank);
        loaded.read = true;
    } catch (const std::bad_alloc &) {
        loaded.read = false;
        loaded.failure = readFailure(systemErrorText(ENOMEM));
    }
    return loaded;
}

OpenResult FileCommands::open(const QString &path)
{
    OpenResult result;
    SetFileRead loaded = readSetFile(path);
    result.versionDiffers = loaded.versionDiffers;
    if (!loaded.read) {
        result.failure = loaded.failure;
        return result;
    }
    try {
        // Replaced whole or not at all.
        document_.replaceSet(std::move(loaded.bank));
    } catch (const std::bad_alloc &) {
        result.failure = readFailure(systemErrorText(ENOMEM));
        return result;
    }
    // Set only after the replacement succeeded, so a failed open leaves later saves going to the
    // previous file.
    CurrentFileName = path;
    result.opened = true;
    return result;
}

SaveResult FileCommands::save()
{
    return write(CurrentFileName, Backup::Keep);
}

SaveResult FileCommands::saveAs(const QString &path)
{
    SaveResult result = write(path, Backup::None);
    if (result.saved)
        CurrentFileName = path;
    return result;
}

SaveResult FileCommands::write(const QString &path, Backup backup)
{
    SaveResult result;
    int badTitleQuestion = 0;
    QString reason;
    try {
        // Must precede the encoding, which reads only the bank.
        document_.storeCurrentQuestion();
        const EncodeResult encoded = encodeQuestionFile(document_.bank());
        badTitleQuestion = encoded.badTitleQuestion;
        if (encoded.ok) {
            result.saved = writeFileSafely(path, QByteArrayView(encoded.bytes.data(), qsizetype(encoded.bytes.size())),
                                           backup, &reason);
        } else if (badTitleQuestion == 0) {
            reason = kNoCodePage;
        }
    } catch (const std::bad_alloc &) {
        reason = systemErrorText(ENOMEM);
    }
    if (result.saved) {
        document_.markSaved();
        return result;
    }
    // Question numbers here start at 1, so 0 means no title was refused; a bad title in bank[2]
    // arrives as 3.
    if (badTitleQuestion != 0)
        result.failure = qs(badTitleMessage(badTitleQuestion));
    else
        result.failure = QStringLiteral("ファイルを保存できませんでした。") + QLatin1Char('\n') + reason;
    return result;
}

} // namespace kwe
