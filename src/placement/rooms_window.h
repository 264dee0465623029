#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kwe {

class Dialogs;
class Document;
class Label;
enum class RoomsChange;
struct RoomRec;

// The rooms window: browses, moves, resizes and deletes the rooms.
class Form13 : public QWidget
{
    Q_OBJECT
public:
    // Owned by the main window, so that it stays above it; mainWindow and
    // palette place it beside the main window.
    Form13(Document &document, Dialogs &dialogs, QWidget &mainWindow, QWidget &palette);

    // Refreshes the whole window from the workspace.
    void RoomCheck();
    // The rooms tool's press on map cell (x, y).
    void RoomsTool(int x, int y);
    // The double-click on the rooms tool button.
    void Option2_DblClick();
    // Moves the window beside the main window, below where the palette goes,
    // or the least distance from there that keeps it on the main window's
    // screen.
    void placeBesideMainWindow();

    // Browsing: shows room n.
    void HScroll1_Change(int n);
    // Moves or resizes the room on view to the corners in the boxes.
    void Command1_Click();
    // Deletes the room on view after asking.
    void Command2_Click();

    // Controls, by the names the handlers use.
    Label *Label1 = nullptr;
    Label *Label4 = nullptr;
    Label *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    Label *Label3 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    void createControls();
    // Shows the rooms as a change of them leaves them.
    void followRooms(RoomsChange change, int entry);
    // Writes a room's corners into the four boxes.
    void showCorners(int x1, int y1, int x2, int y2);
    // Shows room n: its label, its corners and the scroll bar's range and
    // position.
    void showRoom(int n);
    // The room numbered n (1-based), or nullptr when there is no such room.
    const RoomRec *roomNumber(int n) const;
    // The scroll bar's range for count rooms; Qt keeps the minimum at or
    // below the maximum, so with no rooms the range is 1..1.
    void setScrollMaximum(int count);
    void showRoomLabel(int n);

    Document &document_;
    Dialogs &dialogs_;
    QWidget &mainWindow_;
    QWidget &palette_;
    // Set while the window moves the room on view itself.
    bool movingRoom_ = false;
};

} // namespace kwe
