#include "shell/tool_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "editing/editor_state.h"
#include "shell/main_window.h"
#include "shell/region_commands.h"

namespace kwe {

ToolMenu::ToolMenu(Form11 &mainWindow, EditorState &state, RegionCommands &commands)
    : QObject(&mainWindow), state_(state)
{
    mnuTools = new QMenu(QStringLiteral("ツール(&T)"), &mainWindow);
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    // Between 編集 and 表示, which stands before ヘルプ.
    mainWindow.menuBar()->insertMenu(mainWindow.mnuView->menuAction(), mnuTools);

    // The shortcuts act while the focus is in the main window's client area,
    // never in another window: the tool windows and the dialogs keep Escape,
    // Delete and the letters.
    QWidget *clientArea = mainWindow.centralWidget();
    const auto item = [this, clientArea](const char *name, const char *caption, const QKeySequence &shortcut) {
        QAction *action = mnuTools->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        clientArea->addAction(action);
        return action;
    };
    choices_ = new QActionGroup(this);
    // None is checked while a described tool other than map parts is chosen.
    choices_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const struct {
        QAction *&action;
        const char *name;
        const char *caption;
        Qt::Key key;
        std::optional<MapShape> shape; // none: the selection tool
    } choices[] = {
        {mnuPoint, "mnuPoint", "点(&B)", Qt::Key_B, MapShape::Point},
        {mnuLine, "mnuLine", "直線(&L)", Qt::Key_L, MapShape::Line},
        {mnuRectangle, "mnuRectangle", "四角形(&R)", Qt::Key_R, MapShape::Rectangle},
        {mnuFill, "mnuFill", "塗りつぶし(&F)", Qt::Key_F, MapShape::Fill},
        {mnuSelectTool, "mnuSelectTool", "範囲選択(&S)", Qt::Key_S, std::nullopt},
    };
    for (const auto &c : choices) {
        c.action = item(c.name, c.caption, QKeySequence(c.key));
        c.action->setCheckable(true);
        choices_->addAction(c.action);
        connect(c.action, &QAction::triggered, this, [this, shape = c.shape] {
            if (shape) {
                state_.setShape(*shape);
                state_.setTool(MapTool::MapParts);
            } else {
                state_.setTool(MapTool::Selection);
            }
            // A click on the checked item would clear its mark.
            showState();
        });
    }
    mnuSepRegion = mnuTools->addSeparator();
    mnuSepRegion->setObjectName(QStringLiteral("mnuSepRegion"));
    mnuCut = item("mnuCut", "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuCopy = item("mnuCopy", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste = item("mnuPaste", "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuDelete = item("mnuDelete", "削除(&D)", QKeySequence(Qt::Key_Delete));
    mnuSelectAll = item("mnuSelectAll", "すべて選択(&A)", QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuDeselect = item("mnuDeselect", "選択の解除(&E)", QKeySequence(Qt::Key_Escape));
    connect(mnuCut, &QAction::triggered, &commands, &RegionCommands::cut);
    connect(mnuCopy, &QAction::triggered, &commands, &RegionCommands::copy);
    connect(mnuPaste, &QAction::triggered, &commands, &RegionCommands::paste);
    connect(mnuDelete, &QAction::triggered, &commands, &RegionCommands::deleteSelection);
    connect(mnuSelectAll, &QAction::triggered, &commands, &RegionCommands::selectAll);
    connect(mnuDeselect, &QAction::triggered, &commands, &RegionCommands::escape);

    connect(&state_, &EditorState::toolChanged, this, &ToolMenu::showState);
    connect(&state_, &EditorState::shapeChanged, this, &ToolMenu::showState);
    connect(&state_, &EditorState::selectionChanged, this, &ToolMenu::showState);
    connect(&state_, &EditorState::floatingChanged, this, &ToolMenu::showState);
    showState();

    // Keys that others keep: see eventFilter.
    qApp->installEventFilter(this);
}

bool ToolMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    // An open menu or list keeps every key, so that its access keys act: the
    // shortcuts ask only where the focus is, and a menu bar's menu leaves it
    // on the map. A text field takes its keys before the shortcuts: Qt leaves
    // it the letters, Delete and the Ctrl keys of its own, and here Escape
    // too.
    const bool field = qobject_cast<QLineEdit *>(watched) != nullptr;
    if (QApplication::activePopupWidget() || (field && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape))
        event->accept();
    return false;
}

void ToolMenu::showState()
{
    const std::optional<MapTool> tool = state_.tool();
    const MapShape shape = state_.shape();
    const bool mapParts = tool == MapTool::MapParts;
    mnuPoint->setChecked(mapParts && shape == MapShape::Point);
    mnuLine->setChecked(mapParts && shape == MapShape::Line);
    mnuRectangle->setChecked(mapParts && shape == MapShape::Rectangle);
    mnuFill->setChecked(mapParts && shape == MapShape::Fill);
    mnuSelectTool->setChecked(tool == MapTool::Selection);
    const bool selected = state_.selection() && !state_.floating();
    mnuCut->setEnabled(selected);
    mnuCopy->setEnabled(selected);
    mnuDelete->setEnabled(selected);
}

} // namespace kwe
