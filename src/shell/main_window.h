#pragma once

#include <cstdint>
#include <optional>

#include <QMainWindow>
#include <QTimer>

#include "document/document.h"
#include "model/cell.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QMenu;
class QScrollBar;

namespace kwe {

class DrawingSurface;
class Editor;
class Label;
class OptionButton;

enum class MapTool;
struct OpenResult;

// The main window: header fields, tool buttons, the map surface and menus.
// The header fields show the current question's header and write the user's
// edits back into it.
class Form11 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form11(Editor &editor);
    ~Form11() override;

    // The start-up sequence.
    void Form_Load();
    // Hides the tool windows when this window has become minimized, and
    // shows again those that were visible when it is no longer; a
    // notification that finds the state unchanged hides or shows nothing.
    void Form_Resize();
    // Shows the palette and the rooms window, each at its own place unless
    // that covers part of this window; then beside it, where the tool
    // button's double-click puts it. Either place is kept on the screen.
    void showToolWindows();
    // Asks before ending the program; cancel is set to 1 to keep running.
    void ConfirmExit(int16_t &cancel);

    // Question header and navigation.
    void SelectQuestion();
    void HScroll1_Change();
    void VScroll1_Change();
    void Label4_DblClick();
    void mnuSendQ_Click();
    void mnuCallQ_Click();
    void mnuClear_Click();

    void mnuGrid_Click();
    void mnuVersion_Click();

    // The set checker: stores the question being edited, checks all ten and
    // shows the findings in their tool window.
    void mnuCheck_Click();
    // Leads to a finding: its question as the selector switches, its cell
    // shown in the status label and outlined on the map for a moment.
    void showFinding(int question, std::optional<Cell> cell);
    // Undo and redo of the set's edits, whatever has the focus.
    void mnuUndo_Click();
    void mnuRedo_Click();

    // The file menu.
    void mnuNewFile_Click();
    void mnuLoadFile_Click();
    // Opens the set at `path` as the Open command does once it has the path:
    // the same messages, refusals and caption. The command line and a drop
    // open files through it.
    void openFile(const QString &path);
    void mnuSaveFile_Click();
    void SaveAs();

    // The tool the option buttons choose, the first checked one; nothing when
    // none is.
    std::optional<MapTool> chosenTool() const;

    // Controls, by the names the handlers use.
    DrawingSurface *clientArea = nullptr;
    Label *Label1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    Label *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    Label *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    Label *Label6 = nullptr;
    QLineEdit *Text2 = nullptr;
    Label *Label4 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    OptionButton *Option1 = nullptr;
    OptionButton *Option2 = nullptr;
    OptionButton *Option3 = nullptr;
    OptionButton *Option4 = nullptr;
    OptionButton *Option5 = nullptr;
    OptionButton *Option6 = nullptr;
    OptionButton *Option7 = nullptr;
    QButtonGroup *tools = nullptr;
    Label *Label5 = nullptr;
    DrawingSurface *Picture1 = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuNewFile = nullptr;
    QAction *mnuLoadFile = nullptr;
    QAction *mnuSaveFile = nullptr;
    QAction *mnuSaveAs = nullptr;
    QAction *mnuSep1 = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuRedo = nullptr;
    QAction *mnuSepUndo = nullptr;
    QMenu *mnuShift = nullptr;
    QAction *mnuShiftUp = nullptr;
    QAction *mnuShiftDown = nullptr;
    QAction *mnuShiftLeft = nullptr;
    QAction *mnuShiftRight = nullptr;
    QAction *mnuSep2 = nullptr;
    QAction *mnuGrid = nullptr;
    QAction *mnuSep1a = nullptr;
    QAction *mnuSelQ = nullptr;
    QAction *mnuSep3 = nullptr;
    QAction *mnuSendQ = nullptr;
    QAction *mnuCallQ = nullptr;
    QAction *mnuSep4 = nullptr;
    QAction *mnuClear = nullptr;
    QAction *mnuSepCheck = nullptr;
    QAction *mnuCheck = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuVersion = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A file dropped on the window or one of its text fields is opened as
    // Open does; the drop is taken as a copy.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createControls();
    // Takes file drops on the window and on its text fields.
    void acceptFileDrops();
    void createMenus();
    void connectHandlers();
    void drawMapFrame();
    // Shows in the normal state the tool windows that are open but
    // minimized, as a window manager may leave them.
    void bringBackToolWindows();
    // Keeps the tool windows that start-up put beside this window beside its
    // frame as a window manager settles it, until the checks run out or the
    // user acts.
    void followSettlingFrame();
    void stopFollowingFrame();
    // The header fields from the current question, those named by `fields`
    // (HeaderField flags); the field the user is typing in is left alone.
    void showHeader(int fields);
    // The selector and its label on question `slot`.
    void showCurrentQuestion(int slot);
    // The undo and redo items: enabled when there is a step to take, named
    // after it.
    void showHistory();
    // Typing in a header field goes on with the run being typed, or starts one.
    void keepTyping();
    // Shows the messages of an Open in their order; true when the set was read.
    bool reportOpen(const OpenResult &result);

    Editor &editor_;
    bool shownOnce_ = false;
    // Which tool windows start-up put beside this window, and the frame they
    // were put beside while the window manager settles it.
    bool paletteBeside_ = false;
    bool roomsBeside_ = false;
    QRect besideOf_;
    QTimer settlingTimer_;
    int settlingChecks_ = 0;
    // Set while a header field's edit is written into the question, so that
    // the echo does not rewrite the text being typed ...
    bool editingHeader_ = false;
    // ... and while the question's header is shown, so that showing it is not
    // taken for an edit.
    bool showingHeader_ = false;
    // A run of typing in the title or the turn limit, one step.
    std::optional<Document::Edit> typing_;
};

} // namespace kwe
