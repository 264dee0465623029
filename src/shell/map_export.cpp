#include "shell/map_export.h"

#include <optional>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "file/safe_save.h"
#include "map/map_render.h"
#include "map/monster_details.h"
#include "model/puzzle.h"
#include "platform/file_names.h"
#include "platform/text.h"
#include "shell/command_line.h"
#include "shell/question_tiles.h"
#include "shell/set_check.h"
#include "shell/text_output.h"

namespace kwe {

namespace {

// Whether two paths name one file, through links or as two names of it.
bool sameFile(const QString &a, const QString &b)
{
    struct stat first, second;
    return ::stat(encodeFileName(a).constData(), &first) == 0 && ::stat(encodeFileName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Writes the picture as Save writes a set: whole or not at all, only to a
// regular file or a new name, with the same reasons when it fails.
bool writePng(const QImage &image, const QString &path, TextOutput &err)
{
    QByteArray png;
    QBuffer buffer(&png);
    QString reason;
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        reason = QStringLiteral("PNG 画像を作れませんでした。");
    else if (writeFileSafely(path, png, Backup::None, &reason))
        return true;
    err << fileLine(path, QStringLiteral("画像を書き込めませんでした。") + reason) << '\n';
    return false;
}

} // namespace

QString numberedPicturePath(const QString &picture, int question)
{
    const QString number = QStringLiteral("-%1").arg(question, 2, 10, QLatin1Char('0'));
    if (picture.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return picture.left(picture.size() - 4) + number + picture.right(4);
    return picture + number + QStringLiteral(".png");
}

namespace {

// The set a picture shows, read as Open reads it; nothing when it cannot be
// read, or when one of the pictures would take its place, with the status.
std::optional<QuestionBank> setToPaint(const QString &setPath, const QStringList &pictures, TextOutput &err,
                                       int &status)
{
    // A picture never takes the place of the set it shows.
    for (const QString &path : pictures) {
        if (sameFile(path, setPath)) {
            err << fileLine(path, QStringLiteral("読み込む問題データファイルと同じファイルには書き出せません。"))
                << '\n';
            status = kExitWrongArguments;
            return std::nullopt;
        }
    }
    const SetFileRead read = readSetFile(setPath);
    if (!read.read) {
        err << fileLine(setPath, read.failure) << '\n';
        status = kExitUnreadFile;
        return std::nullopt;
    }
    if (read.versionDiffers)
        err << fileLine(setPath, qs(versionMessage())) << '\n';
    return read.bank;
}

} // namespace

int exportMapPictures(const QString &setPath, const QString &picture, int question, const MapPictureChoice &choice,
                      TextOutput &err)
{
    const bool all = question == CommandLine::kAllQuestions;
    const int first = all ? 1 : question;
    const int last = all ? kQuestionCount : question;
    QStringList pictures;
    for (int q = first; q <= last; ++q)
        pictures << (all ? numberedPicturePath(picture, q) : picture);
    int status = kExitOk;
    std::optional<QuestionBank> bank = setToPaint(setPath, pictures, err, status);
    if (!bank)
        return status;

    // Each question goes through the workspace, as switching to it in the
    // editor does, and is painted by the map's own painter; the details go
    // over it as the map surface shows them.
    Puzzle puzzle;
    puzzle.catalogues.InitCatalogues();
    puzzle.ReplaceBank(std::move(*bank));
    QImage image;
    for (int q = first; q <= last; ++q) {
        puzzle.RecallQuestion(q - 1);
        render(puzzle.question(), puzzle.catalogues, image, choice.grid);
        if (choice.details) {
            QPainter painter(&image);
            paintMonsterDetails(painter, puzzle.question(), kPictureCellPixels, image.rect());
        }
        if (!writePng(image, pictures[q - first], err))
            return kExitCannotWrite;
    }
    return kExitOk;
}

int exportContactSheet(const QString &setPath, const QString &picture, TextOutput &err)
{
    int status = kExitOk;
    const std::optional<QuestionBank> bank = setToPaint(setPath, {picture}, err, status);
    if (!bank)
        return status;
    Catalogues catalogues;
    catalogues.InitCatalogues();
    return writePng(contactSheet(*bank, catalogues), picture, err) ? kExitOk : kExitCannotWrite;
}

} // namespace kwe
