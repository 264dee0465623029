#include "platform/column_list.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>

namespace kwe {

ColumnList::ColumnList(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    connect(this, &QListWidget::itemSelectionChanged, this, &ColumnList::onSelectionChanged);
    updateGrid();
}

void ColumnList::clearEntries()
{
    {
        const QSignalBlocker blocker(this);
        clear();
    }
    lastRow_ = -1;
    updateScrollBar();
}

void ColumnList::addEntry(const QString &text)
{
    // Adding never changes the selection, but a view may make the first entry
    // current; keep that quiet.
    const QSignalBlocker blocker(this);
    addItem(text);
    updateScrollBar();
}

void ColumnList::setEntries(const QStringList &texts)
{
    bool same = count() == texts.size();
    for (int row = 0; same && row < count(); ++row)
        same = item(row)->text() == texts[row];
    {
        const QSignalBlocker blocker(this);
        if (same) {
            // The same entries stay; only what a new list would not have
            // goes: the selection, the current entry, the scrolling.
            clearSelection();
            setCurrentItem(nullptr);
            horizontalScrollBar()->setValue(0);
        } else {
            clear();
            addItems(texts);
        }
    }
    lastRow_ = -1;
    updateScrollBar();
}

void ColumnList::setText(const QString &text)
{
    const QList<QListWidgetItem *> found = findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) {
        clearSelection();
        return;
    }
    QListWidgetItem *entry = found.front();
    setCurrentItem(entry, QItemSelectionModel::ClearAndSelect);
    scrollToItem(entry);
}

QString ColumnList::text() const
{
    const int row = selectedRow();
    return row >= 0 ? item(row)->text() : QString();
}

int ColumnList::selectedRow() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void ColumnList::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    updateGrid();
}

void ColumnList::updateGrid()
{
    setGridSize(QSize(qMax(1, viewport()->width() / 3), fontMetrics().height()));
    updateScrollBar();
}

void ColumnList::updateScrollBar()
{
    // Qt's list lays out for a sideways scroll bar whenever one may appear,
    // which cost the last row even when every entry fitted: the bar may
    // appear only when the entries fill more than three columns.
    const int rows = qMax(1, contentsRect().height() / qMax(1, gridSize().height()));
    setHorizontalScrollBarPolicy(count() <= 3 * rows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void ColumnList::onSelectionChanged()
{
    const int row = selectedRow();
    const bool moved = row != lastRow_;
    lastRow_ = row;
    if (moved && row >= 0)
        emit Click();
}

} // namespace kwe
