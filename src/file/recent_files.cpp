#include "file/recent_files.h"

#include <QSettings>

#include "platform/file_names.h"

namespace kwe {

namespace {

// Each path as the base64 of its bytes: settings files hold text, and a
// name need not be UTF-8.
const QString kKey = QStringLiteral("recentFiles");

QByteArray bytesOf(const QString &path)
{
    return encodeFileName(absoluteFileName(path));
}

// A name as a menu item can show it: an ampersand would mark an access key
// and a tab would start the shortcut column, so ampersands are doubled and
// control characters shown as replacement characters.
QString menuName(const QString &name)
{
    QString text;
    text.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'&')
            text += QStringLiteral("&&");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            text += QChar(QChar::ReplacementCharacter);
        else
            text += c;
    }
    return text;
}

} // namespace

QList<QByteArray> RecentFiles::read()
{
    settings_.sync();
    QList<QByteArray> files;
    // The settings file may have been edited by hand: what is no absolute
    // path of a file is passed over.
    for (const QString &entry : settings_.value(kKey).toStringList()) {
        const auto decoded = QByteArray::fromBase64Encoding(entry.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const QByteArray &file = decoded.decoded;
        if (!decoded || !file.startsWith('/') || file.contains('\0') || files.contains(file))
            continue;
        files.append(file);
        if (files.size() == kLimit)
            break;
    }
    return files;
}

void RecentFiles::store(const QList<QByteArray> &files)
{
    QStringList entries;
    for (const QByteArray &file : files)
        entries.append(QString::fromLatin1(file.toBase64()));
    settings_.setValue(kKey, entries);
    settings_.sync();
}

QStringList RecentFiles::paths()
{
    QStringList list;
    for (const QByteArray &file : read())
        list.append(decodeFileName(file));
    return list;
}

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QByteArray file = bytesOf(path);
    QList<QByteArray> files = read();
    files.removeAll(file);
    files.prepend(file);
    if (files.size() > kLimit)
        files.resize(kLimit);
    store(files);
}

void RecentFiles::remove(const QString &path)
{
    if (path.isEmpty())
        return;
    QList<QByteArray> files = read();
    if (files.removeAll(bytesOf(path)) > 0)
        store(files);
}

QList<RecentFileEntry> RecentFiles::menuEntries()
{
    QList<RecentFileEntry> entries;
    const QList<QByteArray> files = read();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QByteArray &file = files[i];
        const qsizetype slash = file.lastIndexOf('/');
        const QByteArray folder = slash == 0 ? QByteArray("/") : file.left(slash);
        const QString name = displayedFileName(QByteArrayView(file).sliced(slash + 1));
        entries.append({decodeFileName(file),
                        QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + menuName(name),
                        displayedFileName(folder)});
    }
    return entries;
}

} // namespace kwe
