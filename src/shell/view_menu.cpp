// The main window's 表示 menu: the overview of the set and what the map
// shows over its cells. Its check items write the editor's state and show
// what it holds.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "shell/main_window.h"

namespace kwe {

void Form11::createViewMenu()
{
    mnuView = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuOverview = mnuView->addAction(QStringLiteral("問題一覧(&L)..."));
    mnuOverview->setObjectName(QStringLiteral("mnuOverview"));
    mnuOverview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuSepView = mnuView->addSeparator();
    mnuSepView->setObjectName(QStringLiteral("mnuSepView"));
    mnuDetails = mnuView->addAction(QStringLiteral("詳細表示(&D)"));
    mnuDetails->setObjectName(QStringLiteral("mnuDetails"));
    mnuDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuDetails->setCheckable(true);
    mnuWay = mnuView->addAction(QStringLiteral("階段への道(&W)"));
    mnuWay->setObjectName(QStringLiteral("mnuWay"));
    mnuWay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    mnuWay->setCheckable(true);

    connect(mnuOverview, &QAction::triggered, this, &Form11::overviewRequested);
    // Every change of a check mark, the program's too, writes the state.
    connect(mnuDetails, &QAction::toggled, &state_, &EditorState::setDetails);
    connect(mnuWay, &QAction::toggled, &state_, &EditorState::setWayToStairs);
    connect(&state_, &EditorState::detailsChanged, mnuDetails, &QAction::setChecked);
    connect(&state_, &EditorState::wayToStairsChanged, mnuWay, &QAction::setChecked);
}

} // namespace kwe
