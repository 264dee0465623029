#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace kwe {

class EditorState;
class Form11;
class RegionCommands;

// The main window's ツール menu, between 編集 and ヘルプ: the map-parts
// tool's shapes and the selection tool (check items that show what the
// editor's state holds), then the selection's commands. Their one-key
// shortcuts act while the focus is not in a text field: a field keeps its
// keys, Escape included.
class ToolMenu : public QObject
{
    Q_OBJECT
public:
    ToolMenu(Form11 &mainWindow, EditorState &state, RegionCommands &commands);

    QMenu *mnuTools = nullptr;
    QAction *mnuPoint = nullptr;
    QAction *mnuLine = nullptr;
    QAction *mnuRectangle = nullptr;
    QAction *mnuFill = nullptr;
    QAction *mnuSelectTool = nullptr;
    QAction *mnuSepRegion = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuSelectAll = nullptr;
    QAction *mnuDeselect = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The check marks and the enabled commands from the state.
    void showState();

    EditorState &state_;
    QActionGroup *choices_ = nullptr;
};

} // namespace kwe
