#pragma once

#include <QDialog>
#include <QIcon>
#include <QRegularExpression>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace kwe {

// The open dialog. It lists a folder from the folder's own names, so that
// files whose names are not UTF-8, which Qt's file dialog leaves out, are
// listed (read as Shift_JIS where they are that) and opened by their bytes
// (platform/file_names.h). It shows the folders and the files that match the
// filter, "Description(*.kw)", without regard to case; hidden names stay
// hidden. A name typed into the name field is taken from the shown folder,
// "/" and "~" as usual; a typed folder is entered.
class OpenFileDialog : public QDialog
{
    Q_OBJECT

public:
    // Made once and started for each opening.
    explicit OpenFileDialog(QWidget *parent);

    // Sets the dialog up as a new one starts: the filter, the folder (the
    // working folder when it is none), no name typed or chosen, its first
    // size, the focus in the name field.
    void start(const QString &filter, const QString &folder);

    // The chosen file once the dialog is accepted.
    QString chosenPath() const { return chosen_; }
    // The folder on view.
    QString folder() const { return folder_; }

private:
    void showFolder(const QString &folder);
    // 開く, or Return in the name field.
    void openTyped();
    // A double-click or Return on an entry: a folder is entered, a file chosen.
    void activate(QListWidgetItem *item);
    void choose(const QString &path);
    // A typed name as a path.
    QString pathOf(const QString &typed) const;

    QLineEdit *folderField_;
    QListWidget *entries_;
    QLabel *problem_;
    QLineEdit *nameField_;
    QComboBox *types_;
    // The style's icons, made once: making them reads their images.
    QIcon folderIcon_;
    QIcon fileIcon_;
    QRegularExpression pattern_;
    QString folder_;
    QString chosen_;
};

} // namespace kwe
