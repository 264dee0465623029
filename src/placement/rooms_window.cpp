#include "placement/rooms_window.h"

#include <algorithm>
#include <optional>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "map/map_painter.h"
#include "map/palette_window.h"
#include "model/common.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "shell/editor.h"
#include "shell/main_window.h"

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

Form13::Form13(Editor &editor, QWidget *mainWindow) : QWidget(mainWindow), editor_(editor)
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
}

RoomRec *Form13::roomNumber(int n)
{
    Workspace &ws = editor_.ws();
    if (n < 1 || n > ws.RoomCount || static_cast<size_t>(n) > ws.Rooms.size())
        return nullptr;
    return &ws.Rooms[static_cast<size_t>(n - 1)];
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
    const int count = editor_.ws().RoomCount;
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
    Editor &e = editor_;
    Workspace &ws = e.ws();

    if (e.RoomStartX == 0) {
        e.RoomStartX = static_cast<int16_t>(x);
        e.RoomStartY = static_cast<int16_t>(y);
        e.PutE->PaintCell(QStringLiteral("　"), x, y, MapPainter::kWhite, qRgb(255, 255, 0));
        return;
    }

    // The bank keeps 33 rooms per question; a 34th would be lost on the next
    // store, so it is refused and the pending corner given up.
    if (ws.RoomCount >= kMaxRooms) {
        e.dialogs.message(e.form11.get(), QStringLiteral("これ以上部屋を配置できません。"), MessageButtons::Ok);
        const int startX = e.RoomStartX, startY = e.RoomStartY;
        e.RoomStartX = 0;
        e.RoomStartY = 0;
        e.PutE->PutCell(startX, startY);
        return;
    }

    int16_t x2 = static_cast<int16_t>(x), y2 = static_cast<int16_t>(y);
    if (x2 < e.RoomStartX)
        Swap(x2, e.RoomStartX);
    if (y2 < e.RoomStartY)
        Swap(y2, e.RoomStartY);

    const size_t entry = static_cast<size_t>(std::max<int>(ws.RoomCount, 0));
    if (ws.Rooms.size() < entry + 1)
        ws.Rooms.resize(entry + 1);
    ws.Rooms[entry] = RoomRec{e.RoomStartX, e.RoomStartY, x2, y2};

    for (int c = e.RoomStartX; c <= x2; ++c) {
        for (int r = e.RoomStartY; r <= y2; ++r) {
            ws.Terrain(c, r) = kTerrainSpace;
            e.PutE->PutCell(c, r);
        }
    }
    ws.RoomCount = static_cast<int16_t>(entry + 1);

    setControlsEnabled(this, true);
    showRoomLabel(ws.RoomCount);
    showCorners(e.RoomStartX, e.RoomStartY, x2, y2);
    setScrollMaximum(ws.RoomCount);
    HScroll1->setValue(ws.RoomCount);

    e.RoomStartX = 0;
    e.RoomStartY = 0;
}

void Form13::Option2_DblClick()
{
    placeBesideMainWindow();
    show();
}

void Form13::placeBesideMainWindow()
{
    // The palette's height counts whether or not it is shown or sits there.
    const Form11 &main = *editor_.form11;
    const double left = pixelsToTwips(main.frameGeometry().x()) + outerSizeTwips(&main, kDialogFrame).width();
    const double top =
        pixelsToTwips(main.frameGeometry().y()) + outerSizeTwips(editor_.form12.get(), kToolWindowFrame).height();
    move(twipsToPixels(left), twipsToPixels(top));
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
    RoomRec *room = roomNumber(HScroll1->value());
    if (!room)
        return;

    // Corners that are no map cells would reach the grid's border or beyond
    // it: refused before anything, boxes included, changes.
    auto x1 = cornerValue(Text1, kMapColumns);
    auto y1 = cornerValue(Text2, kMapRows);
    auto x2 = cornerValue(Text3, kMapColumns);
    auto y2 = cornerValue(Text4, kMapRows);
    if (!x1 || !y1 || !x2 || !y2) {
        editor_.dialogs.message(this, QStringLiteral("座標が正しくありません。"), MessageButtons::Ok);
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

    Workspace &ws = editor_.ws();
    MapPainter &painter = *editor_.PutE;
    const RoomRec old = *room;
    const auto insideNew = [&](int c, int r) { return c >= *x1 && c <= *x2 && r >= *y1 && r <= *y2; };
    const auto insideOld = [&](int c, int r) { return c >= old.X1 && c <= old.X2 && r >= old.Y1 && r <= old.Y2; };

    // A record is only ever written with corners on the map; the loops keep
    // to the map's cells all the same.
    for (int r = std::max<int>(old.Y1, 1); r <= std::min<int>(old.Y2, kMapRows); ++r) {
        for (int c = std::max<int>(old.X1, 1); c <= std::min<int>(old.X2, kMapColumns); ++c) {
            if (insideNew(c, r))
                continue;
            ws.Terrain(c, r) = kTerrainWall;
            painter.PutCell(c, r);
        }
    }
    for (int r = *y1; r <= *y2; ++r) {
        for (int c = *x1; c <= *x2; ++c) {
            if (insideOld(c, r))
                continue;
            ws.Terrain(c, r) = kTerrainSpace;
            painter.PutCell(c, r);
        }
    }
    *room = RoomRec{*x1, *y1, *x2, *y2};
}

void Form13::Command2_Click()
{
    const int n = HScroll1->value();
    const RoomRec *room = roomNumber(n);
    if (!room)
        return;
    if (editor_.dialogs.message(this, QStringLiteral("この部屋を消去してよろしいですか？"), MessageButtons::YesNo,
                                QStringLiteral("部屋の消去")) != MessageAnswer::Yes)
        return;

    Workspace &ws = editor_.ws();
    for (int c = std::max<int>(room->X1, 1); c <= std::min<int>(room->X2, kMapColumns); ++c) {
        for (int r = std::max<int>(room->Y1, 1); r <= std::min<int>(room->Y2, kMapRows); ++r) {
            ws.Terrain(c, r) = kTerrainWall;
            editor_.PutE->PutCell(c, r);
        }
    }
    for (int j = n - 1; j <= ws.RoomCount - 2; ++j)
        ws.Rooms[static_cast<size_t>(j)] = ws.Rooms[static_cast<size_t>(j + 1)];
    --ws.RoomCount;
    ws.Rooms.resize(static_cast<size_t>(ws.RoomCount));
    RoomCheck();
}

} // namespace kwe
