#pragma once

#include <QListWidget>

namespace kwe {

// A list box whose entries snake down three columns of a third of its width
// each, in rows as tall as the font's lines, so that every row that fits its
// height is used; it scrolls sideways only when the entries fill more than
// three columns. At most one entry is selected.
class ColumnList : public QListWidget
{
    Q_OBJECT
public:
    explicit ColumnList(QWidget *parent = nullptr);

    // Removes every entry without raising Click; no entry is selected after.
    void clearEntries();
    void addEntry(const QString &text);
    // The entries replaced by `texts` at once, as clearEntries and addEntry
    // for each would leave them; the layout is brought up to date once
    // rather than after every entry, and not at all when the entries are
    // the same.
    void setEntries(const QStringList &texts);

    // Selects the entry whose text equals `text` exactly, or none when no
    // entry does.
    void setText(const QString &text);
    // The text of the selected entry, or the empty text.
    QString text() const;
    // The selected entry's position, or -1.
    int selectedRow() const;

signals:
    // The selection moved to an entry, by the user or by the program.
    // Selecting the entry already selected raises nothing.
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateGrid();
    void updateScrollBar();
    void onSelectionChanged();

    int lastRow_ = -1;
};

} // namespace kwe
