#include "shell/set_check.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <QStringView>

#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "model/catalogues.h"
#include "model/finding_text.h"
#include "model/set_checker.h"
#include "platform/text.h"
#include "shell/command_line.h"
#include "shell/text_output.h"

namespace kwe {

QString fileLine(const QString &path, const QString &message)
{
    // The messages are written for message boxes; a report keeps each on its
    // line. Japanese sentences join without a space.
    QString text = message;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return printableFileName(path) + QStringLiteral(": ") + text;
}

int checkSetFile(const QString &path, TextOutput &out)
{
    const SetFileRead read = readSetFile(path);
    if (!read.read) {
        out << fileLine(path, read.failure) << '\n';
        return kExitUnreadFile;
    }
    // A file of another version is read as this one, as Open says.
    QString verdict = QStringLiteral("OK");
    if (read.versionDiffers)
        verdict += QStringLiteral("（") + qs(versionMessage()) + QStringLiteral("）");
    out << fileLine(path, verdict) << '\n';

    // What the set checker finds, a line each, question by question as the
    // set's check gives them. A busy set has thousands: they are made in one
    // buffer, written whenever it fills, which costs less than a stream call
    // per line and less than one buffer of them all (whose fresh memory the
    // system must first hand out); the findings of one question at a time
    // are held for the same reason.
    constexpr size_t kBufferSize = 16384;
    Catalogues catalogues;
    catalogues.InitCatalogues();
    int status = kExitOk;
    std::u16string lines;
    lines.reserve(kBufferSize + 1024);
    for (size_t q = 0; q < read.bank.size(); ++q) {
        for (const Finding &finding : checkQuestion(static_cast<int>(q) + 1, read.bank[q], catalogues, titleFitsFile)) {
            appendFindingLine(lines, finding, catalogues);
            lines += u'\n';
            if (lines.size() >= kBufferSize) {
                out << QStringView(lines);
                lines.clear();
            }
            if (finding.level == FindingLevel::Error)
                status = kExitFindings;
        }
    }
    out << QStringView(lines);
    return status;
}

int checkSetFiles(const QStringList &paths, TextOutput &out)
{
    int status = kExitOk;
    for (const QString &path : paths)
        status = std::max(status, checkSetFile(path, out));
    return status;
}

} // namespace kwe
