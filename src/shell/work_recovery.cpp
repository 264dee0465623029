#include "shell/work_recovery.h"

#include "document/document.h"
#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

// How many copies a question names before it counts the rest.
constexpr qsizetype kCopiesNamed = 5;

// When and of which file a copy was taken, as a line of a question.
QString describe(const RecoveryOrphan &orphan)
{
    const QString file =
        orphan.setPath.isEmpty() ? QStringLiteral("名称未設定") : displayedFileName(encodeFileName(orphan.setPath));
    if (!orphan.takenAt.isValid())
        return file;
    return orphan.takenAt.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")) + QStringLiteral("　") + file;
}

// A line for each of the first few copies, and how many more there are.
QString listOf(const QList<RecoveryOrphan> &orphans, QString (*line)(const RecoveryOrphan &))
{
    QString lines;
    for (const RecoveryOrphan &orphan : orphans.mid(0, kCopiesNamed))
        lines += QLatin1Char('\n') + line(orphan);
    if (orphans.size() > kCopiesNamed)
        lines += QStringLiteral("\nほか %1 件").arg(orphans.size() - kCopiesNamed);
    return lines;
}

// Nothing of a copy that cannot be read is known but why.
QString reasonOf(const RecoveryOrphan &orphan)
{
    return orphan.failure;
}

QString questionText(const QList<RecoveryOrphan> &orphans)
{
    if (orphans.size() == 1)
        return QStringLiteral("ＫＷＥが正しく終了しなかったため、保存されていない問題データが残っています。\n") +
               listOf(orphans, describe) +
               QStringLiteral("\n\n復元すると、名称未設定のデータとして開きます。破棄すると、このデータを削除します。");
    return QStringLiteral("ＫＷＥが正しく終了しなかったため、保存されていない問題データが %1 件残っています"
                          "（新しい順）。\n")
               .arg(orphans.size()) +
           listOf(orphans, describe) +
           QStringLiteral("\n\n復元すると、いちばん新しいデータを名称未設定のデータとして開きます。"
                          "ほかのデータは次の起動時にもう一度お知らせします。破棄すると、すべて削除します。");
}

} // namespace

WorkRecovery::WorkRecovery(Document &document, FileCommands &fileCommands, Form11 &main, Dialogs &dialogs,
                           const QString &folder, RecoveryTiming timing)
    : document_(document), fileCommands_(fileCommands), main_(main), dialogs_(dialogs), store_(folder),
      scheduler_(
          store_, [this] { return snapshot(); }, timing)
{
    connect(&document_, &Document::edited, this, &WorkRecovery::documentEdited);
    connect(&main_, &Form11::setSaved, this, &WorkRecovery::setSaved);
    connect(&main_, &Form11::setOpened, this, &WorkRecovery::setReplaced);
    connect(&main_, &Form11::newSetMade, this, &WorkRecovery::setReplaced);
    // Once for a run of failures; the next pointer move over the map
    // overwrites it, as it would any cell shown there.
    connect(&store_, &RecoveryStore::writeFailed, this, [this](const QString &reason) {
        main_.showStatusNote(QStringLiteral("復元不可"),
                             QStringLiteral("復元用のファイルを書き込めませんでした。\n") + reason +
                                 QStringLiteral("\n保存するまで、保存されていない変更は復元できません。"));
    });
}

void WorkRecovery::documentEdited()
{
    // An undo back to what the file holds leaves nothing to recover.
    if (document_.history().isClean() && !restoredUnsaved_)
        scheduler_.noteSaved();
    else
        scheduler_.noteEdited();
}

void WorkRecovery::setSaved()
{
    restoredUnsaved_ = false;
    restoredFrom_.clear();
    scheduler_.noteSaved();
}

void WorkRecovery::setReplaced()
{
    restoredUnsaved_ = false;
    restoredFrom_.clear();
    scheduler_.noteReplaced();
}

void WorkRecovery::noteEnding()
{
    scheduler_.noteEnding();
}

RecoverySnapshot WorkRecovery::snapshot() const
{
    RecoverySnapshot snapshot;
    // A restored set is untitled, but its copy still names the file it was
    // a copy of.
    snapshot.setPath = fileCommands_.currentFileName().isEmpty() ? restoredFrom_ : fileCommands_.currentFileName();
    const EncodeResult encoded = encodeQuestionFile(document_.storedSet());
    if (encoded.ok)
        snapshot.setBytes = QByteArray(encoded.bytes.data(), qsizetype(encoded.bytes.size()));
    else if (encoded.badTitleQuestion != 0)
        snapshot.failure = QString::fromStdU16String(badTitleMessage(encoded.badTitleQuestion));
    else
        snapshot.failure = QStringLiteral("文字コードを変換できません。");
    return snapshot;
}

void WorkRecovery::offerOrphans()
{
    QList<RecoveryOrphan> restorable;
    QList<RecoveryOrphan> unreadable;
    for (const RecoveryOrphan &orphan : store_.orphans())
        (orphan.failure.isEmpty() ? restorable : unreadable).append(orphan);
    if (!unreadable.isEmpty())
        reportUnreadable(unreadable);
    if (restorable.isEmpty())
        return;
    const int answer = dialogs_.choose(&main_, questionText(restorable), applicationTitle(),
                                       {QStringLiteral("復元(&R)"), QStringLiteral("破棄(&D)")}, 0);
    if (answer == 0) {
        restore(restorable.first());
    } else if (answer == 1) {
        for (const RecoveryOrphan &orphan : restorable)
            store_.discard(orphan);
    }
    // Closed without an answer: every copy stays for the next start.
}

void WorkRecovery::reportUnreadable(const QList<RecoveryOrphan> &orphans)
{
    // Nothing of such a copy can be shown; told once, it is not kept to be
    // told at every start.
    dialogs_.message(&main_,
                     QStringLiteral("ＫＷＥが正しく終了しなかったときの復元用のファイルを読めないため、"
                                    "復元できません。このファイルは削除します。\n") +
                         listOf(orphans, reasonOf),
                     MessageButtons::Ok);
    for (const RecoveryOrphan &orphan : orphans)
        store_.discard(orphan);
}

void WorkRecovery::restore(const RecoveryOrphan &orphan)
{
    RecoveredSet recovered = store_.restore(orphan);
    if (!recovered.ok) {
        // It stays where it is, to be offered again.
        dialogs_.message(&main_, QStringLiteral("復元できませんでした。\n") + recovered.failure, MessageButtons::Ok);
        return;
    }
    // The copy is this editor's own now: it stays until the set is saved or
    // replaced, with no edit needed to write it again.
    main_.showRestoredSet(std::move(recovered.bank), recovered.copy.setPath);
    restoredUnsaved_ = true;
    restoredFrom_ = recovered.copy.setPath;
}

} // namespace kwe
