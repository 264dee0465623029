#include "placement/rooms_window.h"

#include <algorithm>
#include <optional>

#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "document/document.h"
#include "model/common.h"
#include "model/room_edits.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/window_placement.h"

namespace kwe {

namespace {

// A corner box read strictly; nothing when the text is no whole 16-bit
// number or the value lies outside 1..limit.
std::optional<int16_t> cornerValue(const QLineEdit *box, int limit)
{
    const auto value = strictInt16(box->text().toStdU16String());
    if (!value || *value < 1 || *value > limit)
        return std::nullopt;
    return value;
}

} // namespace

Form13::Form13(Document &document, Dialogs &dialogs, QWidget &mainWindow, QWidget &palette)
    : QWidget(&mainWindow), document_(document), dialogs_(dialogs), mainWindow_(mainWindow), palette_(palette)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("部屋"));
    // The ordinary proportional window font: in the fixed-pitch one the
    // column heading "X          Y" is wider than its label and loses "Y".
    setFont(proportionalGothicFont(9));
    placeWindow(this, 11850, 6900, 3225, 2625, kToolWindowFrame);
    createControls();
}

void Form13::createControls()
{
    Label1 = new Label(QStringLiteral("部屋"), this);
    placeControl(Label1, 360, 240, 615, 255);

    Label4 = new Label(QStringLiteral("X          Y"), this);
    placeControl(Label4, 1920, 360, 855, 255);

    Label2 = new Label(QStringLiteral("左上座標"), this);
    placeControl(Label2, 360, 780, 735, 255);

    Text1 = new QLineEdit(this);
    placeControl(Text1, 1560, 720, 495, 270);
    Text2 = new QLineEdit(this);
    placeControl(Text2, 2280, 720, 495, 270);

    Label3 = new Label(QStringLiteral("右下座標"), this);
    placeControl(Label3, 360, 1140, 735, 255);

    Text3 = new QLineEdit(this);
    placeControl(Text3, 1560, 1080, 495, 270);
    Text4 = new QLineEdit(this);
    placeControl(Text4, 2280, 1080, 495, 270);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    placeControl(HScroll1, 360, 1560, 2415, 255);
    setScrollMaximum(0);
    HScroll1->setEnabled(false);

    Command1 = new QPushButton(QStringLiteral("位置変更(&M)"), this);
    placeControl(Command1, 120, 2040, 1335, 375);

    Command2 = new QPushButton(QStringLiteral("部屋の消去(&R)"), this);
    placeControl(Command2, 1680, 2040, 1335, 375);
    Command2->setEnabled(false);

    connect(HScroll1, &QScrollBar::valueChanged, this, &Form13::HScroll1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form13::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form13::Command2_Click);
    connect(&document_, &Document::roomsChanged, this, &Form13::followRooms);
}

const RoomRec *Form13::roomNumber(int n) const
{
    const Question &q = document_.question();
    if (!isRoomEntry(q, n - 1))
        return nullptr;
    return &q.Rooms[static_cast<size_t>(n - 1)];
}

void Form13::setScrollMaximum(int count)
{
    // Lowering the maximum below the position moves the position and raises
    // Change; the browsing handler ignores positions without a room.
    HScroll1->setRange(1, std::max(count, 1));
}

void Form13::showCorners(int x1, int y1, int x2, int y2)
{
    Text1->setText(qs(formatPlain(x1)));
    Text2->setText(qs(formatPlain(y1)));
    Text3->setText(qs(formatPlain(x2)));
    Text4->setText(qs(formatPlain(y2)));
}

void Form13::showRoomLabel(int n)
{
    Label1->setText(QStringLiteral("部屋") + qs(formatSigned(n)));
}

void Form13::RoomCheck()
{
    const int count = document_.question().RoomCount;
    setScrollMaximum(count);
    if (const RoomRec *room = count > 0 ? roomNumber(1) : nullptr) {
        showRoomLabel(1);
        showCorners(room->X1, room->Y1, room->X2, room->Y2);
        HScroll1->setValue(1);
        setControlsEnabled(this, true);
    } else {
        setControlsEnabled(this, false);
    }
}

void Form13::RoomsTool(int x, int y)
{
    if (!isMapCell(x, y))
        return;
    // The set keeps 33 rooms per question; a 34th would be lost on the next
    // store, so it is refused and the pending corner given up.
    if (document_.pressRoomsTool(x, y) == RoomPress::TooManyRooms) {
        dialogs_.message(&mainWindow_, QStringLiteral("これ以上部屋を配置できません。"), MessageButtons::Ok);
        document_.giveUpRoomCorner();
    }
}

void Form13::followRooms(RoomsChange change, int entry)
{
    switch (change) {
    case RoomsChange::Replaced:
    case RoomsChange::Deleted:
        RoomCheck();
        break;
    case RoomsChange::Cleared:
        setControlsEnabled(this, false);
        break;
    case RoomsChange::Moved:
        // A move made here: the boxes already hold what was typed, in order.
        if (movingRoom_)
            break;
        [[fallthrough]];
    case RoomsChange::Added:
        setControlsEnabled(this, true);
        showRoom(entry + 1);
        break;
    case RoomsChange::Shifted:
        // The room on view keeps its place in the window with its new corners.
        if (const RoomRec *room = roomNumber(HScroll1->value()))
            showCorners(room->X1, room->Y1, room->X2, room->Y2);
        break;
    }
}

void Form13::showRoom(int n)
{
    const RoomRec *room = roomNumber(n);
    if (!room)
        return;
    showRoomLabel(n);
    showCorners(room->X1, room->Y1, room->X2, room->Y2);
    setScrollMaximum(document_.question().RoomCount);
    HScroll1->setValue(n);
}

void Form13::Option2_DblClick()
{
    placeBesideMainWindow();
    // Not iconic, even if the window manager iconified it with the main window.
    showNormal();
}

void Form13::placeBesideMainWindow()
{
    // The palette's height counts whether or not it is shown or sits there.
    const QWidget &main = mainWindow_;
    const double left = pixelsToTwips(main.frameGeometry().x()) + outerSizeTwips(&main, kDialogFrame).width();
    const double top =
        pixelsToTwips(main.frameGeometry().y() + outerSizeBeside(palette_, kToolWindowFrame, main).height());
    moveOntoScreen(this, QPoint(twipsToPixels(left), twipsToPixels(top)), kToolWindowFrame, main);
}

void Form13::HScroll1_Change(int n)
{
    const RoomRec *room = roomNumber(n);
    if (!room)
        return;
    showRoomLabel(n);
    showCorners(room->X1, room->Y1, room->X2, room->Y2);
}

void Form13::Command1_Click()
{
    const int n = HScroll1->value();
    if (!roomNumber(n))
        return;

    // Corners that are no map cells would reach the grid's border or beyond
    // it: refused before anything, boxes included, changes.
    auto x1 = cornerValue(Text1, kMapColumns);
    auto y1 = cornerValue(Text2, kMapRows);
    auto x2 = cornerValue(Text3, kMapColumns);
    auto y2 = cornerValue(Text4, kMapRows);
    if (!x1 || !y1 || !x2 || !y2) {
        dialogs_.message(this, QStringLiteral("座標が正しくありません。"), MessageButtons::Ok);
        return;
    }

    if (*x1 > *x2) {
        Swap(*x1, *x2);
        Text1->setText(qs(formatPlain(*x1)));
        Text3->setText(qs(formatPlain(*x2)));
    }
    if (*y1 > *y2) {
        Swap(*y1, *y2);
        Text2->setText(qs(formatPlain(*y1)));
        Text4->setText(qs(formatPlain(*y2)));
    }
    const QScopedValueRollback moving(movingRoom_, true);
    document_.moveRoom(n - 1, RoomRec{*x1, *y1, *x2, *y2});
}

void Form13::Command2_Click()
{
    const int n = HScroll1->value();
    if (!roomNumber(n))
        return;
    if (dialogs_.message(this, QStringLiteral("この部屋を消去してよろしいですか？"), MessageButtons::YesNo,
                         QStringLiteral("部屋の消去")) != MessageAnswer::Yes)
        return;
    document_.deleteRoom(n - 1);
}

} // namespace kwe
