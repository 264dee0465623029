#pragma once

#include <cstdint>

#include <QMainWindow>

#include "model/workspace_view.h"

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

// The main window: header fields, tool buttons, the map surface and menus.
// It is the model's view of the header fields and refreshes.
class Form11 : public QMainWindow, public WorkspaceView
{
    Q_OBJECT
public:
    explicit Form11(Editor &editor);
    ~Form11() override;

    // The start-up sequence.
    void Form_Load();
    // Hides or re-shows the tool windows; alternates on every notification.
    void Form_Resize();
    // Shows the palette and the rooms window, each at its own place unless
    // that covers part of this window; then beside it, where the tool
    // button's double-click puts it.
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

    // WorkspaceView
    std::u16string titleText() const override;
    void setTitleText(const std::u16string &text) override;
    std::u16string clearConditionText() const override;
    void setClearConditionText(const std::u16string &text) override;
    std::u16string turnLimitText() const override;
    void setTurnLimitText(const std::u16string &text) override;
    void setDifficultyCaption(const std::u16string &caption) override;
    void redrawMap() override;
    void roomCheck() override;
    void disableRoomsWindow() override;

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
    QMenu *mnuHelp = nullptr;
    QAction *mnuVersion = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createMenus();
    void connectHandlers();
    void drawMapFrame();
    // The slot number an input box answer names, 0..9.
    static int16_t slotFromAnswer(const QString &answer);

    Editor &editor_;
    bool shownOnce_ = false;
};

} // namespace kwe
