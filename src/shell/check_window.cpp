#include "shell/check_window.h"

#include <algorithm>
#include <string>

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "document/document.h"
#include "file/format/question_file.h"
#include "model/finding_text.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace kwe {

namespace {

const QString kCaption = QStringLiteral("問題のチェック");
const QString kOutOfDate = QStringLiteral("（編集前の結果）");

struct Counts {
    int errors = 0;
    int cautions = 0;
};

Counts countFindings(const std::vector<Finding> &findings)
{
    Counts counts;
    for (const Finding &f : findings)
        ++(f.level == FindingLevel::Error ? counts.errors : counts.cautions);
    return counts;
}

QString countsText(Counts counts)
{
    return QStringLiteral("エラー %1 件、注意 %2 件").arg(counts.errors).arg(counts.cautions);
}

// The count line: how many errors and cautions, or that there are none.
QString countLine(Counts counts)
{
    if (counts.errors == 0 && counts.cautions == 0)
        return QStringLiteral("問題は見つかりませんでした。");
    return countsText(counts);
}

} // namespace

// The findings as the list's rows. A row's text is made only when the list
// asks for it, which it does for the rows it shows: a busy set lists
// thousands of findings, of which a screenful is ever on view.
class FindingListModel : public QAbstractListModel
{
public:
    FindingListModel(const std::vector<Finding> &findings, const Catalogues &catalogues, QObject *parent)
        : QAbstractListModel(parent), findings_(findings), catalogues_(catalogues)
    {
    }

    // Around a change of the findings the model reads.
    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(findings_.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() < 0 || static_cast<size_t>(index.row()) >= findings_.size())
            return {};
        return qs(formatFinding(findings_[static_cast<size_t>(index.row())], catalogues_));
    }

private:
    const std::vector<Finding> &findings_;
    const Catalogues &catalogues_;
};

// Makes every row of the list as wide as the widest finding. The list has
// rows of one size, which it takes from one row: without this, a finding
// longer than that row would be cut short, with no way to scroll to its end.
class FindingRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setTextWidth(int width) { textWidth_ = width; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int margins = size.width() - option.fontMetrics.horizontalAdvance(index.data().toString());
        size.setWidth(std::max(size.width(), textWidth_ + margins));
        return size;
    }

private:
    int textWidth_ = 0;
};

std::vector<Finding> checkDocument(const Document &document)
{
    return checkSet(document.storedSet(), document.catalogues(), titleFitsFile);
}

CheckWindow::CheckWindow(QWidget &mainWindow, const Document &document) : QWidget(&mainWindow), document_(document)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(kCaption);
    setFont(proportionalGothicFont(9));

    countLabel = new Label(QString(), this);
    findingList = new QListView(this);
    findingList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of the same font: the list lays out one row, not
    // thousands, when a busy set is listed.
    findingList->setUniformItemSizes(true);
    rowModel_ = new FindingListModel(findings_, document.catalogues(), findingList);
    findingList->setModel(rowModel_);
    rowDelegate_ = new FindingRowDelegate(findingList);
    findingList->setItemDelegate(rowDelegate_);
    recheckButton = new QPushButton(QStringLiteral("再チェック(&C)"), this);
    recheckButton->setFixedSize(twipsToPixels(1500), twipsToPixels(375));

    const int margin = twipsToPixels(120);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(countLabel);
    layout->addWidget(findingList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(recheckButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The first size as the window had it before it could be resized.
    resize(twipsToPixels(9000) - kToolWindowFrame.width, twipsToPixels(3600) - kToolWindowFrame.height);
    setMinimumSize(twipsToPixels(4500), twipsToPixels(2400));

    connect(recheckButton, &QPushButton::clicked, this, &CheckWindow::recheckAsked);
    connect(findingList, &QListView::doubleClicked, this, &CheckWindow::chooseFinding);
    connect(&document, &Document::setReplaced, this, &CheckWindow::check);
    connect(&document, &Document::edited, this, &CheckWindow::markOutOfDate);
}

void CheckWindow::check()
{
    Hourglass hourglass;
    showFindings(checkDocument(document_));
}

void CheckWindow::showFindings(const std::vector<Finding> &findings)
{
    // One reset of the model, not one insertion per row.
    rowModel_->beginChange();
    findings_ = findings;
    rowDelegate_->setTextWidth(widestRow());
    rowModel_->endChange();
    outOfDate_ = false;
    showState();
}

int CheckWindow::widestRow()
{
    // Measuring each row would lay out thousands of texts; their characters
    // are few, and each is measured once. Kerning only narrows a row. Each
    // row's text is made in the same buffer and only counted.
    if (advances_.empty())
        advances_.assign(0x10000, -1);
    const QFontMetrics metrics = findingList->fontMetrics();
    const Catalogues &catalogues = document_.catalogues();
    std::u16string row;
    int widest = 0;
    for (const Finding &f : findings_) {
        row.clear();
        appendFindingLine(row, f, catalogues);
        int width = 0;
        for (const char16_t c : row) {
            int16_t &advance = advances_[c];
            if (advance < 0)
                advance = static_cast<int16_t>(std::clamp(metrics.horizontalAdvance(QChar(c)), 0, 0x7FFF));
            width += advance;
        }
        widest = std::max(widest, width);
    }
    return widest;
}

void CheckWindow::markOutOfDate()
{
    if (outOfDate_)
        return;
    outOfDate_ = true;
    showState();
}

void CheckWindow::showState()
{
    const Counts counts = countFindings(findings_);
    const QString note = outOfDate_ ? kOutOfDate : QString();
    countLabel->setText(countLine(counts) + note);
    setWindowTitle(kCaption + QStringLiteral(" - ") + countsText(counts) + note);
}

void CheckWindow::chooseFinding(const QModelIndex &index)
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || static_cast<size_t>(row) >= findings_.size())
        return;
    const Finding &f = findings_[static_cast<size_t>(row)];
    emit findingChosen(f.question, f.cell);
}

} // namespace kwe
