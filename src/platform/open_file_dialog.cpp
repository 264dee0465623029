/*
 * Lists folders by reading the directory itself and lets the user walk through them and pick or
 * type a file. start() sets the filter and shows the first folder; showFolder() then refills the
 * list at each move. Clicks, Return and the open button end in activate() or openTyped(), which
 * either enter a folder or pass a path to choose(), which accepts the dialog. Each entry carries
 * two names: the path in decodeFileName's form, which reaches the file, and the text shown, which
 * may not. Paths are turned back into bytes by encodeFileName before each system call.
 */
#include "platform/open_file_dialog.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "platform/file_names.h"

namespace kwe {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

struct Entry {
    // In decodeFileName's form, so that encodeFileName gives back the exact bytes.
    QString path;
    // For showing and sorting only; two different names may look the same here.
    QString shown;
    bool folder;
};

bool isFolder(const QString &path)
{
    // stat follows symbolic links, so a link to a folder counts as one. A path that is missing or
    // cannot be reached is no folder.
    struct stat status;
    return ::stat(encodeFileName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

QString joined(const QString &folder, const QString &name)
{
    // The root already ends in a slash: "/" and "a" give "/a", not "//a".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The folders and matching files of `folder`, folders first, each by name;
// false when the folder cannot be read.
bool readFolder(const QString &folder, const QRegularExpression &pattern, std::vector<Entry> &entries)
{
    DIR *dir = ::opendir(encodeFileName(folder).constData());
    if (!dir)
        return false;
    while (const struct dirent *d = ::readdir(dir)) {
        const QByteArray name(d->d_name);
        if (name.startsWith('.'))
            continue; // hidden, and the folder itself and its parent
        // The directory gives most types without a stat; only links and file systems that report
        // no type need one.
        const QString path = joined(folder, decodeFileName(name));
        const bool folderEntry =
            d->d_type == DT_DIR || ((d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) && isFolder(path));
        // Matched with replacement characters where the name is not UTF-8:
        // a pattern matches no text that is not well-formed.
        if (!folderEntry && !pattern.match(QString::fromUtf8(name)).hasMatch())
            continue;
        entries.push_back({path, displayedFileName(name), folderEntry});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        // Folders sort before files whatever their names; within each group the shown names are
        // compared without regard to case.
        if (a.folder != b.folder)
            return a.folder;
        return QString::compare(a.shown, b.shown, Qt::CaseInsensitive) < 0;
    });
    return true;
}

// The names "Description(*.kw *.txt)" lets through.
QRegularExpression patternOf(const QString &filter)
{
    // The last parentheses count, so the description may hold some of its own: "Maps (old)(*.kw
    // *.txt)" gives the globs "*.kw" and "*.txt".
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    QStringList alternatives;
    if (open >= 0 && close > open) {
        for (const QString &glob : filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            alternatives << QRegularExpression::wildcardToRegularExpression(
                glob, QRegularExpression::UnanchoredWildcardConversion);
    }
    // A filter without globs lets every readable name through.
    if (alternatives.isEmpty())
        alternatives << QStringLiteral(".*");
    // The globs are converted without anchors and anchored here as a group; otherwise "^" would
    // bind only to the first alternative and "$" only to the last.
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(alternatives.join(QLatin1Char('|'))),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

namespace {

constexpr QSize kFirstSize(560, 400);

} // namespace

OpenFileDialog::OpenFileDialog(QWidget *parent)
    : QDialog(parent), folderField_(new QLineEdit(this)), entries_(new QListWidget(this)), problem_(new QLabel(this)),
      nameField_(new QLineEdit(this)), types_(new QComboBox(this)),
      folderIcon_(style()->standardIcon(QStyle::SP_DirIcon)), fileIcon_(style()->standardIcon(QStyle::SP_FileIcon))
{
    setWindowTitle(QStringLiteral("開く"));

    folderField_->setObjectName(QStringLiteral("folderField"));
    folderField_->setReadOnly(true);
    auto *up = new QToolButton(this);
    up->setObjectName(QStringLiteral("up"));
    up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up->setToolTip(QStringLiteral("一つ上のフォルダー"));
    entries_->setObjectName(QStringLiteral("entries"));
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->hide();
    nameField_->setObjectName(QStringLiteral("fileNameEdit"));
    auto *open = new QPushButton(QStringLiteral("開く(&O)"), this);
    // Return in the name field presses the default button and so reaches openTyped().
    open->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("場所:"), this), 0, 0);
    grid->addWidget(folderField_, 0, 1);
    grid->addWidget(up, 0, 2);
    grid->addWidget(entries_, 1, 0, 1, 3);
    grid->addWidget(problem_, 2, 0, 1, 3);
    auto *nameLabel = new QLabel(QStringLiteral("ファイル名(&N):"), this);
    nameLabel->setBuddy(nameField_);
    grid->addWidget(nameLabel, 3, 0);
    grid->addWidget(nameField_, 3, 1);
    grid->addWidget(open, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("ファイルの種類:"), this), 4, 0);
    grid->addWidget(types_, 4, 1);
    grid->addWidget(cancel, 4, 2);

    connect(up, &QToolButton::clicked, this, [this] {
        // folder_ is absolute and has no trailing slash except for the root: "/a/b" gives "/a",
        // while "/a" and "/" both give "/".
        const qsizetype slash = folder_.lastIndexOf(QLatin1Char('/'));
        showFolder(slash <= 0 ? QStringLiteral("/") : folder_.left(slash));
    });
    connect(entries_, &QListWidget::itemActivated, this, &OpenFileDialog::activate);
    // Selecting a file copies its shown name into the name field, where openTyped() recognizes it
    // as the current entry. A folder leaves the field as it is, and the item is null when no entry
    // is current.
    connect(entries_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item && !item->data(kFolderRole).toBool())
            nameField_->setText(item->text());
    });
    connect(open, &QPushButton::clicked, this, &OpenFileDialog::openTyped);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OpenFileDialog::start(const QString &filter, const QString &folder)
{
    // Must be set before showFolder(), which filters with it.
    pattern_ = patternOf(filter);
    types_->clear();
    types_->addItem(filter);
    chosen_.clear();
    resize(kFirstSize);
    // An empty path is no folder either, so an opening with no folder remembered starts in the
    // working folder.
    showFolder(isFolder(folder) ? folder : absoluteFileName(QString()));
    nameField_->setFocus();
}

void OpenFileDialog::showFolder(const QString &folder)
{
    // Kept absolute and cleaned, because the button for the parent folder cuts it at its last
    // slash and pathOf() joins typed names to it.
    folder_ = absoluteFileName(folder);
    folderField_->setText(displayedFileName(encodeFileName(folder_)));
    entries_->clear();
    nameField_->clear();
    std::vector<Entry> entries;
    // A folder that cannot be read still becomes the one on view, with an empty list and the
    // message, so the user can go up from it.
    const bool readable = readFolder(folder_, pattern_, entries);
    problem_->setText(QStringLiteral("このフォルダーの中は読めません。"));
    problem_->setVisible(!readable);
    for (const Entry &entry : entries) {
        // Made with the list as its parent, the item is added to it and owned by it; clear()
        // deletes it.
        auto *item = new QListWidgetItem(entry.folder ? folderIcon_ : fileIcon_, entry.shown, entries_);
        item->setData(kPathRole, entry.path);
        item->setData(kFolderRole, entry.folder);
    }
}

void OpenFileDialog::activate(QListWidgetItem *item)
{
    // Accepting hides the dialog, so a second signal from the same key or click does not choose
    // again.
    if (!item || !isVisible())
        return;
    // Copied out of the item before showFolder() clears the list and deletes the item.
    const QString path = item->data(kPathRole).toString();
    if (item->data(kFolderRole).toBool())
        showFolder(path);
    else
        choose(path);
}

void OpenFileDialog::openTyped()
{
    if (!isVisible())
        return; // an entry's Return has chosen already
    const QString typed = nameField_->text();
    QListWidgetItem *current = entries_->currentItem();
    // The shown name of an entry stands for the entry's own bytes.
    if (current && (typed.isEmpty() || typed == current->text())) {
        activate(current);
        return;
    }
    if (typed.isEmpty())
        return;
    // What is not a folder is chosen without a check that it exists, so the caller must be ready
    // for a path that names no file.
    const QString path = pathOf(typed);
    if (isFolder(path))
        showFolder(path);
    else
        choose(path);
}

void OpenFileDialog::choose(const QString &path)
{
    // Set before accept(), which ends the dialog's exec() and lets the caller read it. Cleaning
    // resolves typed parts: "../a.kw" typed in "/x/y" gives "/x/a.kw".
    chosen_ = QDir::cleanPath(path);
    accept();
}

QString OpenFileDialog::pathOf(const QString &typed) const
{
    if (typed.startsWith(QLatin1Char('/')))
        return typed;
    // Only the user's own "~" is expanded: "~/a" becomes HOME followed by "/a". A name such as
    // "~a" is an ordinary one in the shown folder. HOME is decoded like a file name, so its bytes
    // survive.
    if (typed == QStringLiteral("~") || typed.startsWith(QStringLiteral("~/")))
        return decodeFileName(qgetenv("HOME")) + typed.mid(1);
    return joined(folder_, typed);
}

} // namespace kwe
