#include "shell/check_window.h"

#include <QListWidget>
#include <QPushButton>

#include "document/document.h"
#include "file/format/question_file.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace kwe {

namespace {

// The count line: how many errors and cautions, or that there are none.
QString countLine(const std::vector<Finding> &findings)
{
    int errors = 0, cautions = 0;
    for (const Finding &f : findings)
        ++(f.level == FindingLevel::Error ? errors : cautions);
    if (errors == 0 && cautions == 0)
        return QStringLiteral("問題は見つかりませんでした。");
    return QStringLiteral("エラー %1 件、注意 %2 件").arg(errors).arg(cautions);
}

} // namespace

std::vector<Finding> checkDocument(const Document &document)
{
    return checkSet(document.bank(), document.catalogues(), titleFitsFile);
}

CheckWindow::CheckWindow(QWidget &mainWindow) : QWidget(&mainWindow)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("問題のチェック"));
    setFont(proportionalGothicFont(9));
    placeWindow(this, 0, 0, 9000, 3600, kToolWindowFrame);

    countLabel = new Label(QString(), this);
    placeControl(countLabel, 120, 120, 6000, 255);

    findingList = new QListWidget(this);
    placeControl(findingList, 120, 480, 8640, 2280);
    findingList->setSelectionMode(QAbstractItemView::SingleSelection);

    recheckButton = new QPushButton(QStringLiteral("再チェック(&C)"), this);
    placeControl(recheckButton, 120, 2880, 1500, 375);

    connect(recheckButton, &QPushButton::clicked, this, &CheckWindow::recheckAsked);
    connect(findingList, &QListWidget::itemDoubleClicked, this, &CheckWindow::chooseFinding);
}

void CheckWindow::showFindings(const std::vector<Finding> &findings)
{
    findings_ = findings;
    countLabel->setText(countLine(findings_));
    findingList->clear();
    for (const Finding &f : findings_)
        findingList->addItem(qs(formatFinding(f)));
}

void CheckWindow::chooseFinding(QListWidgetItem *item)
{
    const int row = findingList->row(item);
    if (row < 0 || static_cast<size_t>(row) >= findings_.size())
        return;
    const Finding &f = findings_[static_cast<size_t>(row)];
    emit findingChosen(f.question, f.cell);
}

} // namespace kwe
