#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "file/recent_files.h"

class QAction;
class QSettings;

namespace kwe {

class Form11;

// The sets last opened or saved, in the file menu after 名前を付けて保存 and
// its separator and before 終了: "&1 name.kw" and on, the folder as each
// item's tooltip, then a separator of their own. Nothing while the list is
// empty, so the menu is then as it always was. Choosing one opens it as Open
// does; one that is gone is refused as Open refuses it and leaves the list.
class RecentFilesMenu : public QObject
{
    Q_OBJECT
public:
    RecentFilesMenu(Form11 &main, QSettings &settings);

    // The items, most recent first.
    const QList<QAction *> &items() const { return items_; }
    // The items again from the settings, which other editors may have changed.
    void refresh();

private:
    void add(const QString &path);
    void open(const QString &path);

    Form11 &main_;
    RecentFiles list_;
    QList<QAction *> items_;
    QAction *separator_ = nullptr;
};

} // namespace kwe
