#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QWidget>

#include "model/cell.h"
#include "model/set_checker.h"

class QListView;
class QModelIndex;
class QPushButton;

namespace kwe {

class Document;
class FindingListModel;
class FindingRowDelegate;
class Label;

// The "問題のチェック" tool window: the findings of the set checker over all
// ten questions, with a count line and a button that checks again. A
// double-click on a finding asks for its question and cell to be shown.
// It follows the document: a new or opened set is checked at once, and an
// edit marks the findings on view as out of date until the next check. The
// caption and the count line say how many errors and cautions are listed
// and whether they are out of date. The window can be resized; the list
// takes the room.
class CheckWindow : public QWidget
{
    Q_OBJECT
public:
    // Owned by the main window, so that it stays above it.
    CheckWindow(QWidget &mainWindow, const Document &document);

    // Checks the set as it stands and lists the findings.
    void check();
    // Lists the findings, with the count line.
    void showFindings(const std::vector<Finding> &findings);
    const std::vector<Finding> &findings() const { return findings_; }
    // Whether the set was edited after the findings on view were made.
    bool outOfDate() const { return outOfDate_; }

    Label *countLabel = nullptr;
    // One row per finding; a row's text is made when the list shows it.
    QListView *findingList = nullptr;
    QPushButton *recheckButton = nullptr;

signals:
    // "再チェック": check the set again.
    void recheckAsked();
    // A finding was double-clicked: question 1..10, and its cell if it has one.
    void findingChosen(int question, std::optional<kwe::Cell> cell);

private:
    void chooseFinding(const QModelIndex &index);
    void markOutOfDate();
    void showState();
    // The width of the widest of the rows in the list's font, or a little
    // more: the sum of the advances of its characters.
    int widestRow();

    const Document &document_;
    FindingListModel *rowModel_ = nullptr;
    FindingRowDelegate *rowDelegate_ = nullptr;
    // The advance of each character met so far in the list's font; -1 for
    // those not yet measured.
    std::vector<int16_t> advances_;
    std::vector<Finding> findings_;
    bool outOfDate_ = false;
};

// The findings of the whole set as a file of it would hold it, with the
// file's own test of which titles it can carry. The set is not changed.
std::vector<Finding> checkDocument(const Document &document);

} // namespace kwe
