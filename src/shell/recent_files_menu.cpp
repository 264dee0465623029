#include "shell/recent_files_menu.h"

#include <cerrno>
#include <sys/stat.h>

#include <QAction>
#include <QMenu>

#include "platform/file_names.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

// Whether nothing is found under the path any more (through links), as
// opposed to a file that is there and cannot be read.
bool isGone(const QString &path)
{
    struct stat status;
    return ::stat(encodeFileName(path).constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

RecentFilesMenu::RecentFilesMenu(Form11 &main, QSettings &settings) : main_(main), list_(settings)
{
    // Only actions with a tooltip of their own show one: the folders.
    main_.mnuFile->setToolTipsVisible(true);
    connect(main_.mnuFile, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    connect(&main_, &Form11::setOpened, this, &RecentFilesMenu::add);
    connect(&main_, &Form11::setSaved, this, &RecentFilesMenu::add);
    refresh();
}

void RecentFilesMenu::refresh()
{
    QMenu *menu = main_.mnuFile;
    // An item may be the one whose choice runs this: it goes once that is
    // done.
    for (QAction *item : items_) {
        menu->removeAction(item);
        item->deleteLater();
    }
    items_.clear();
    const QList<RecentFileEntry> entries = list_.menuEntries();
    if (entries.isEmpty()) {
        delete separator_;
        separator_ = nullptr;
        return;
    }
    if (!separator_) {
        separator_ = new QAction(menu);
        separator_->setSeparator(true);
        separator_->setObjectName(QStringLiteral("mnuSepRecent"));
        menu->insertAction(main_.mnuExit, separator_);
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const RecentFileEntry &entry = entries[i];
        auto *item = new QAction(entry.text, menu);
        item->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        item->setToolTip(entry.toolTip);
        connect(item, &QAction::triggered, this, [this, path = entry.path] { open(path); });
        menu->insertAction(separator_, item);
        items_.append(item);
    }
}

void RecentFilesMenu::add(const QString &path)
{
    list_.add(path);
    refresh();
}

void RecentFilesMenu::open(const QString &path)
{
    // The messages, the caption and a place at the front of the list are
    // Open's; a file that is gone leaves the list.
    main_.openFile(path);
    if (isGone(path)) {
        list_.remove(path);
        refresh();
    }
}

} // namespace kwe
