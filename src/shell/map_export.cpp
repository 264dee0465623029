#include "shell/map_export.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QImage>

#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "file/safe_save.h"
#include "map/map_render.h"
#include "model/puzzle.h"
#include "platform/file_names.h"
#include "platform/text.h"
#include "shell/command_line.h"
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

int exportMapPictures(const QString &setPath, const QString &picture, int question, bool grid, TextOutput &err)
{
    const bool all = question == CommandLine::kAllQuestions;
    const int first = all ? 1 : question;
    const int last = all ? kQuestionCount : question;
    // A picture never takes the place of the set it shows.
    for (int q = first; q <= last; ++q) {
        const QString path = all ? numberedPicturePath(picture, q) : picture;
        if (sameFile(path, setPath)) {
            err << fileLine(path, QStringLiteral("読み込む問題データファイルと同じファイルには書き出せません。"))
                << '\n';
            return kExitWrongArguments;
        }
    }

    const SetFileRead read = readSetFile(setPath);
    if (!read.read) {
        err << fileLine(setPath, read.failure) << '\n';
        return kExitUnreadFile;
    }
    if (read.versionDiffers)
        err << fileLine(setPath, qs(versionMessage())) << '\n';

    // Each question goes through the workspace, as switching to it in the
    // editor does, and is painted by the map's own painter.
    Puzzle puzzle;
    puzzle.catalogues.InitCatalogues();
    puzzle.ReplaceBank(read.bank);
    QImage image;
    for (int q = first; q <= last; ++q) {
        puzzle.RecallQuestion(q - 1);
        render(puzzle.question(), puzzle.catalogues, image, grid);
        if (!writePng(image, all ? numberedPicturePath(picture, q) : picture, err))
            return kExitCannotWrite;
    }
    return kExitOk;
}

} // namespace kwe
