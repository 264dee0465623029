#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "model/cell.h"
#include "model/set_checker.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kwe {

class Document;
class Label;

// The "問題のチェック" tool window: the findings of the set checker over all
// ten questions, with a count line and a button that checks again. A
// double-click on a finding asks for its question and cell to be shown.
class CheckWindow : public QWidget
{
    Q_OBJECT
public:
    // Owned by the main window, so that it stays above it.
    explicit CheckWindow(QWidget &mainWindow);

    // Lists the findings, with the count line.
    void showFindings(const std::vector<Finding> &findings);
    const std::vector<Finding> &findings() const { return findings_; }

    Label *countLabel = nullptr;
    QListWidget *findingList = nullptr;
    QPushButton *recheckButton = nullptr;

signals:
    // "再チェック": check the set again.
    void recheckAsked();
    // A finding was double-clicked: question 1..10, and its cell if it has one.
    void findingChosen(int question, std::optional<kwe::Cell> cell);

private:
    void chooseFinding(QListWidgetItem *item);

    std::vector<Finding> findings_;
};

// The findings of the whole set in the document's bank, with the file's own
// test of which titles it can carry.
std::vector<Finding> checkDocument(const Document &document);

} // namespace kwe
