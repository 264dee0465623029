#include "file/file_commands.h"

#include <QFile>

#include "document/document.h"
#include "file/format/question_file.h"
#include "file/safe_save.h"

namespace kwe {

namespace {

QString qs(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

bool FileExists(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

OpenResult FileCommands::open(const QString &path)
{
    OpenResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = qs(u"ファイルを読み込めませんでした。") + QLatin1Char('\n') + file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    const ReadResult read = decodeQuestionFile(std::string_view(bytes.constData(), bytes.size()));

    if (read.status == ReadStatus::WrongFormat) {
        result.failure = qs(wrongFormatMessage());
        return result;
    }
    result.versionDiffers = read.versionDiffers;
    if (read.status != ReadStatus::Ok) {
        result.failure = qs(readFailureMessage(read.error));
        return result;
    }
    document_.replaceSet(read.bank);
    CurrentFileName = path;
    result.opened = true;
    return result;
}

SaveResult FileCommands::save()
{
    return write(CurrentFileName, backupPathFor(CurrentFileName));
}

SaveResult FileCommands::saveAs(const QString &path)
{
    SaveResult result = write(path, QString());
    if (result.saved)
        CurrentFileName = path;
    return result;
}

SaveResult FileCommands::write(const QString &path, const QString &backupPath)
{
    SaveResult result;
    document_.storeCurrentQuestion();
    const EncodeResult encoded = encodeQuestionFile(document_.bank());
    if (!encoded.ok) {
        result.failure = qs(badTitleMessage(encoded.badTitleQuestion));
        return result;
    }
    QString reason;
    const QByteArray bytes(encoded.bytes.data(), static_cast<qsizetype>(encoded.bytes.size()));
    if (!writeFileSafely(path, bytes, backupPath, &reason)) {
        result.failure = QStringLiteral("ファイルを保存できませんでした。") + QLatin1Char('\n') + reason;
        return result;
    }
    document_.markSaved();
    result.saved = true;
    return result;
}

} // namespace kwe
