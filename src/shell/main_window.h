#pragma once

#include <cstdint>
#include <optional>

#include <QMainWindow>

#include "document/document.h"
#include "editing/editor_state.h"
#include "model/cell.h"
#include "model/question.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QMenu;
class QScrollBar;

namespace kwe {

class Dialogs;
class Document;
class DrawingSurface;
class FileCommands;
class Label;
class OptionButton;

struct OpenResult;

// The main window: header fields, tool buttons, the map surface and menus.
// The header fields show the current question's header and write the user's
// edits back into it; the tool buttons and the Grid item write the editor's
// state and show what it holds. What concerns other windows it asks for
// through its signals.
class Form11 : public QMainWindow
{
    Q_OBJECT
public:
    Form11(Document &document, EditorState &state, FileCommands &fileCommands, Dialogs &dialogs);
    ~Form11() override;

    // The side of a map cell in pixels, once start-up knows it.
    void setCellPixels(int cellPixels) { cellPixels_ = cellPixels; }
    // How long a finding's cell stays outlined on the map.
    void setFindingOutlineMilliseconds(int milliseconds) { findingOutlineMilliseconds_ = milliseconds; }

    // The rest of start-up once the window is shown and its tool windows are:
    // the caption of an untitled set, the frame around the map, the clear
    // conditions, the map-parts tool and the empty set on view.
    void showEmptySet();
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

    // Moves the question selector to slot 0..9, which switches as the
    // user's move does; nothing when it shows that question already.
    void chooseQuestion(int slot);
    // The overview's drags: two questions trade places, or one is copied
    // over another.
    void swapQuestions(int first, int second);
    void copyQuestion(int from, int to);
    // Shows the map cell (x, y) in the status label.
    void showPointerCell(int x, int y);
    // A short note in the status label, with the whole of it as the label's
    // tooltip, until the pointer's next cell replaces it.
    void showStatusNote(const QString &note, const QString &detail);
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
    // Shows a set taken back from a recovery copy, as Open shows a set but
    // untitled, so that the user saves it under a name of their choosing;
    // the caption names the file it was a copy of (`setPath`, when any).
    void showRestoredSet(QuestionBank bank, const QString &setPath);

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
    QMenu *mnuView = nullptr;
    QAction *mnuOverview = nullptr;
    QAction *mnuSepView = nullptr;
    QAction *mnuDetails = nullptr;
    QAction *mnuWay = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuVersion = nullptr;

signals:
    // The tool buttons' double-clicks.
    void toolDoubleClicked(kwe::MapTool tool);
    // The Shift submenu: the whole question by one cell.
    void shiftRequested(int dx, int dy);
    // The set checker's menu item.
    void checkRequested();
    // The overview of the set's ten questions.
    void overviewRequested();
    // The about window, shown modally.
    void aboutRequested();
    // The resize notification: the first display, and every change of the
    // window's state (minimize, restore).
    void resized();
    // The window became the active one.
    void activated();
    // The user confirmed the exit: the other windows close and the program ends.
    void exitConfirmed();
    // The file menu's results: the set was read from `path` (Open, the
    // command line, a drop), written to `path` (Save, Save As), or made new.
    void setOpened(const QString &path);
    void setSaved(const QString &path);
    void newSetMade();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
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
    // The 表示 menu, between the Edit menu and the Help menu.
    void createViewMenu();
    void connectHandlers();
    void drawMapFrame();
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

    Document &document_;
    EditorState &state_;
    FileCommands &fileCommands_;
    Dialogs &dialogs_;
    int cellPixels_ = 16;
    int findingOutlineMilliseconds_ = 1500;
    bool shownOnce_ = false;
    // Set while a header field's edit is written into the question, so that
    // the echo does not rewrite the text being typed ...
    bool editingHeader_ = false;
    // ... and while the question's header is shown, so that showing it is not
    // taken for an edit.
    bool showingHeader_ = false;
    // A run of typing in the title or the turn limit, one step.
    std::optional<Document::Edit> typing_;
    // The status label shows a note, with its own tooltip.
    bool statusNoteShown_ = false;
};

} // namespace kwe
