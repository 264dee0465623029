#include "shell/map_export.h"

#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "map/map_render.h"
#include "model/puzzle.h"
#include "platform/text.h"
#include "shell/command_line.h"
#include "shell/set_check.h"

namespace kwe {

namespace {

// Writes the picture whole or not at all: a failure leaves no half image.
bool writePng(const QImage &image, const QString &path, QTextStream &err)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit())
        return true;
    err << fileLine(path, QStringLiteral("画像を書き込めませんでした。") + file.errorString()) << '\n';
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

int exportMapPictures(const QString &setPath, const QString &picture, int question, bool grid, QTextStream &err)
{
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
    const bool all = question == CommandLine::kAllQuestions;
    const int first = all ? 1 : question;
    const int last = all ? kQuestionCount : question;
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
