/*
 * Turns an errno value into the Japanese sentence the user sees, with one fixed sentence for a
 * path that fails without an errno.
 */
#include "file/system_error_text.h"

#include <cerrno>

namespace kwe {

// Takes positive error numbers only; the negative codes of a save are turned into text by
// writeFileSafely before it would call this.
QString systemErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダーが見つかりません。");
    case ENOTDIR:
        return QStringLiteral("パスの途中にフォルダーでないものがあります。");
    // Also reached without a failed call: save returns EISDIR itself when a folder holds the
    // target's name or the backup's.
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダーがあります。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが拒否されました。");
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムです。");
    case ENOSPC:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の制限を超えました。");
    case EFBIG:
        return QStringLiteral("ファイルの大きさの上限を超えました。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが多すぎます。");
    case EXDEV:
        return QStringLiteral("別のファイルシステムへは移動できません。");
    case EEXIST:
        return QStringLiteral("同じ名前のファイルがすでにあります。");
    case ENOTEMPTY:
        return QStringLiteral("フォルダーが空ではありません。");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルが使用中です。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。");
    case ENOMEM:
        return QStringLiteral("メモリが足りません。");
    case EIO:
        return QStringLiteral("入出力エラーが発生しました。");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("デバイスが見つかりません。");
    // On Linux EWOULDBLOCK has the same value, so a second label for it would not compile.
    case EAGAIN:
        return QStringLiteral("ファイルが一時的に使用できません。");
    case EINTR:
        return QStringLiteral("操作が中断されました。");
    case EINVAL:
        return QStringLiteral("この操作はできません。");
    case EOVERFLOW:
        return QStringLiteral("ファイルが大きすぎます。");
    case ESTALE:
        return QStringLiteral("ネットワーク上のファイルが見つからなくなりました。");
    case EMLINK:
        return QStringLiteral("リンクが多すぎます。");
    // EOPNOTSUPP equals ENOTSUP on Linux, so this label covers both.
    case ENOTSUP:
        return QStringLiteral("このファイルシステムではできない操作です。");
    case ETIMEDOUT:
        return QStringLiteral("時間切れになりました。");
    case EBADF:
        return QStringLiteral("ファイル記述子が閉じているか無効です。");
    case EPIPE:
        return QStringLiteral("パイプの読み手がいません。");
    default:
        // An unlisted number stays visible in the text, so 200 gives a sentence ending in （エラー番号
        // 200）。
        return QStringLiteral("システムエラーが発生しました（エラー番号 %1）。").arg(error);
    }
}

QString notRegularFileText()
{
    return QStringLiteral("通常のファイルではありません。");
}

} // namespace kwe
