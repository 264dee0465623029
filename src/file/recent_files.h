#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSettings;

namespace kwe {

// One set of the list as the file menu shows it.
struct RecentFileEntry {
    QString path;    // the set's file, as add() took it (absolute)
    QString text;    // "&1 name.kw": the access key, then the file's name, its ampersands doubled
    QString toolTip; // the folder that holds it
};

// The sets last opened or saved, most recent first, kept in the user's
// settings. Names are kept as their bytes (platform/file_names.h), so a name
// that is not UTF-8 comes back as itself. The settings are read again before
// every use, so that editors running side by side share one list.
class RecentFiles
{
public:
    static constexpr int kLimit = 8;

    explicit RecentFiles(QSettings &settings) : settings_(settings) {}

    // The paths, most recent first; at most kLimit.
    QStringList paths();
    // Puts the set's file first, taken from the working folder when relative;
    // the same file further down goes, and so does the ninth.
    void add(const QString &path);
    // Takes the file off the list, as when it is gone.
    void remove(const QString &path);
    // The menu items, numbered from 1 in the list's order.
    QList<RecentFileEntry> menuEntries();

private:
    QList<QByteArray> read();
    void store(const QList<QByteArray> &files);

    QSettings &settings_;
};

} // namespace kwe
