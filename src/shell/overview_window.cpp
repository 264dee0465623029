#include "shell/overview_window.h"

#include <algorithm>

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include "document/document.h"
#include "map/map_render.h"
#include "model/puzzle.h"
#include "platform/controls.h"

namespace kwe {

namespace {

const QString kCaption = QStringLiteral("問題一覧");

// The frames in the margin around a tile: the current question's, the one
// the arrow keys moved, and the tile a drag would drop on.
constexpr QRgb kCurrentFrame = 0xFF0050C8;
constexpr QRgb kKeyFrame = 0xFF787878;
constexpr QRgb kDropFrame = 0xFFFF8C00;
constexpr int kFrameWidth = 3;

// Whether two questions make the same tile: the same header, the same map
// cells and the same lists. Leftovers that nothing shows or checks (the
// fields of empty monster entries, the border ring, rooms past the count)
// do not count, so that a store, which moves them, is no change.
bool makeTheSameTile(const Question &a, const Question &b)
{
    if (a.Title != b.Title || a.ClearCondition != b.ClearCondition || a.TurnLimit != b.TurnLimit ||
        a.Difficulty != b.Difficulty || a.MonsterCount != b.MonsterCount || a.PlayerMaxHP != b.PlayerMaxHP ||
        a.RoomCount != b.RoomCount || a.StairsX != b.StairsX || a.StairsY != b.StairsY)
        return false;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            if (a.Terrain(x, y) != b.Terrain(x, y) || a.ItemAt(x, y) != b.ItemAt(x, y) ||
                a.TrapAt(x, y) != b.TrapAt(x, y))
                return false;
    for (size_t i = 0; i < a.Monsters.size(); ++i) {
        const MonsterRec &m = a.Monsters[i], &n = b.Monsters[i];
        if ((m.Kind == kEmptyKind) != (n.Kind == kEmptyKind) || (m.Kind != kEmptyKind && m != n))
            return false;
    }
    if (!std::equal(a.Items.begin() + 1, a.Items.end(), b.Items.begin() + 1))
        return false;
    const int rooms = std::clamp<int>(a.RoomCount, 0, kMaxRooms);
    return std::equal(a.Rooms.begin(), a.Rooms.begin() + rooms, b.Rooms.begin());
}

// The cell of a tile in the grid: the tile and its margin.
QRect tileCell(int slot, int columns)
{
    return tilePlace(slot, columns).adjusted(-kTileMargin, -kTileMargin, kTileMargin, kTileMargin);
}

void paintFrame(QPainter &painter, const QRect &tile, QRgb color, int width)
{
    const QRect outer = tile.adjusted(-kTileMargin + 1, -kTileMargin + 1, kTileMargin - 1, kTileMargin - 1);
    const QColor c = QColor::fromRgb(color);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), c);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), c);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), c);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), c);
}

} // namespace

// The tiles in rows, with the frames, the pointer's clicks and drags and the
// arrow keys.
class OverviewGrid : public QWidget
{
public:
    OverviewGrid(OverviewWindow &window, const Document &document, QScrollArea &area)
        : QWidget(&area), window_(window), document_(document), area_(area)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        framed_ = document.currentQuestion();
    }

    int columns() const { return columns_; }
    void setColumns(int columns)
    {
        columns_ = columns;
        setFixedSize(tileGridSize(columns));
        update();
    }
    int framed() const { return framed_; }

    // The current question changed: the frame goes with it.
    void followCurrent()
    {
        update(tileCell(shownCurrent_, columns_));
        moveFrame(document_.currentQuestion());
        shownCurrent_ = document_.currentQuestion();
        update(tileCell(shownCurrent_, columns_));
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        // The whole title, which the tile may cut.
        const auto *help = static_cast<QHelpEvent *>(event);
        const int slot = slotAt(help->pos());
        const QString title = slot >= 0 ? window_.facts(slot).title : QString();
        if (title.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), title, this, tileCell(slot, columns_));
        }
        return true;
    }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor::fromRgb(kTileBackground));
        for (int slot = 0; slot < kQuestionCount; ++slot) {
            if (!event->rect().intersects(tileCell(slot, columns_)))
                continue;
            const QRect place = tilePlace(slot, columns_);
            painter.drawImage(place.topLeft(), window_.tile(slot));
            if (slot == dropTarget_)
                paintFrame(painter, place, kDropFrame, kFrameWidth);
            else if (slot == shownCurrent_)
                paintFrame(painter, place, kCurrentFrame, kFrameWidth);
            else if (slot == framed_)
                paintFrame(painter, place, kKeyFrame, 2);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        pressed_ = slotAt(event->position().toPoint());
        pressedAt_ = event->position().toPoint();
        dragging_ = false;
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (pressed_ < 0 || !(event->buttons() & Qt::LeftButton))
            return;
        const QPoint at = event->position().toPoint();
        if (!dragging_ && (at - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        const int over = slotAt(at);
        setDropTarget(over != pressed_ ? over : -1);
        showDragCursor(event->modifiers());
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || pressed_ < 0)
            return;
        const int from = pressed_;
        const bool dragged = dragging_;
        const int at = slotAt(event->position().toPoint());
        endDrag();
        if (!dragged) {
            if (at == from)
                choose(at);
            return;
        }
        if (at < 0 || at == from)
            return;
        if (event->modifiers() & Qt::ControlModifier)
            emit window_.copyAsked(from, at);
        else
            emit window_.swapAsked(from, at);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Left:
            moveFrame(framed_ - 1);
            break;
        case Qt::Key_Right:
            moveFrame(framed_ + 1);
            break;
        case Qt::Key_Up:
            moveFrame(framed_ - columns_);
            break;
        case Qt::Key_Down:
            moveFrame(framed_ + columns_);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(framed_);
            break;
        case Qt::Key_Escape:
            if (pressed_ < 0)
                return QWidget::keyPressEvent(event);
            endDrag();
            break;
        case Qt::Key_Control:
            if (dragging_)
                showDragCursor(event->modifiers());
            return QWidget::keyPressEvent(event);
        default:
            return QWidget::keyPressEvent(event);
        }
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Control && dragging_)
            showDragCursor(event->modifiers());
        QWidget::keyReleaseEvent(event);
    }

private:
    int slotAt(QPoint at) const
    {
        for (int slot = 0; slot < kQuestionCount; ++slot)
            if (tileCell(slot, columns_).contains(at))
                return slot;
        return -1;
    }

    void moveFrame(int slot)
    {
        if (slot < 0 || slot >= kQuestionCount)
            return;
        update(tileCell(framed_, columns_));
        framed_ = slot;
        update(tileCell(framed_, columns_));
        const QRect cell = tileCell(slot, columns_);
        area_.ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2, cell.height() / 2);
    }

    void choose(int slot)
    {
        if (slot < 0)
            return;
        moveFrame(slot);
        emit window_.questionChosen(slot);
    }

    void setDropTarget(int slot)
    {
        if (slot == dropTarget_)
            return;
        if (dropTarget_ >= 0)
            update(tileCell(dropTarget_, columns_));
        dropTarget_ = slot;
        if (dropTarget_ >= 0)
            update(tileCell(dropTarget_, columns_));
    }

    void showDragCursor(Qt::KeyboardModifiers modifiers)
    {
        setCursor(modifiers & Qt::ControlModifier ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    }

    void endDrag()
    {
        pressed_ = -1;
        dragging_ = false;
        setDropTarget(-1);
        unsetCursor();
    }

    OverviewWindow &window_;
    const Document &document_;
    QScrollArea &area_;
    int columns_ = kContactSheetColumns;
    int framed_ = 0;
    // The current question as the frames show it.
    int shownCurrent_ = 0;
    // The tile a press began on, while the button is held, and where.
    int pressed_ = -1;
    QPoint pressedAt_;
    bool dragging_ = false;
    int dropTarget_ = -1;
};

OverviewWindow::OverviewWindow(QWidget &mainWindow, const Document &document)
    : QWidget(&mainWindow), document_(document), renderer_(std::make_unique<MapRenderer>())
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(kCaption);
    setFont(proportionalGothicFont(9));

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = new OverviewGrid(*this, document, *scrollArea_);
    scrollArea_->setWidget(grid_);
    QPalette background = scrollArea_->palette();
    background.setColor(QPalette::Window, QColor::fromRgb(kTileBackground));
    scrollArea_->setPalette(background);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    setMinimumSize(kTileCell.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent), kTileCell.height());
    setFocusProxy(grid_);

    for (Tile &tile : tiles_) {
        tile.image = QImage(kTileSize, QImage::Format_RGB32);
        tile.image.fill(kTileBackground);
    }

    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &OverviewWindow::refresh);
    // Whatever changed, the tiles find out which of them it touched.
    connect(&document, &Document::cellsChanged, this, &OverviewWindow::scheduleRefresh);
    connect(&document, &Document::questionChanged, this, &OverviewWindow::scheduleRefresh);
    connect(&document, &Document::headerChanged, this, &OverviewWindow::scheduleRefresh);
    connect(&document, &Document::roomsChanged, this, &OverviewWindow::scheduleRefresh);
    connect(&document, &Document::setReplaced, this, &OverviewWindow::scheduleRefresh);
    connect(&document, &Document::edited, this, &OverviewWindow::scheduleRefresh);
    connect(&document, &Document::currentQuestionChanged, this, [this] {
        grid_->followCurrent();
        scheduleRefresh();
    });
    grid_->followCurrent();
}

OverviewWindow::~OverviewWindow() = default;

QWidget *OverviewWindow::tileGrid() const
{
    return grid_;
}

QRect OverviewWindow::tileRect(int slot) const
{
    return tilePlace(slot, grid_->columns());
}

int OverviewWindow::columns() const
{
    return grid_->columns();
}

int OverviewWindow::framed() const
{
    return grid_->framed();
}

void OverviewWindow::scheduleRefresh()
{
    // A hidden window makes its tiles when it is shown again.
    if (isVisible() && !refreshTimer_.isActive())
        refreshTimer_.start(kRefreshMilliseconds);
}

void OverviewWindow::refresh()
{
    refreshTimer_.stop();
    const Catalogues &catalogues = document_.catalogues();
    const int current = document_.currentQuestion();
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        // The question being edited as the map shows it; its counts from the
        // question as a file of it would hold it, as the checker sees it.
        const Question &shown = slot == current ? document_.question() : document_.bank()[static_cast<size_t>(slot)];
        Tile &tile = tiles_[static_cast<size_t>(slot)];
        if (tile.source && makeTheSameTile(*tile.source, shown))
            continue;
        if (slot == current) {
            Question stored = document_.bank()[static_cast<size_t>(slot)];
            storeQuestionInto(stored, shown);
            tile.facts = tileFacts(slot + 1, stored, catalogues);
        } else {
            tile.facts = tileFacts(slot + 1, shown, catalogues);
        }
        tile.image = questionTile(tilePicture(shown, catalogues, *renderer_), tile.facts);
        tile.source = shown;
        ++tilesMade_;
        grid_->update(tilePlace(slot, grid_->columns()));
    }
}

QSize OverviewWindow::sizeFor(const QRect &screenArea, QSize frame)
{
    const QSize room = screenArea.size() - frame;
    // The fewest tiles in a row that show all ten on the screen without a
    // scroll bar: the window leaves the most room beside it.
    for (int columns = 2; columns <= kQuestionCount; ++columns) {
        const QSize grid = tileGridSize(columns);
        if (grid.width() > room.width())
            break;
        if (grid.height() <= room.height())
            return grid;
    }
    // Else as many in a row as fit, beside a scroll bar, and as tall as the
    // screen.
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int columns = std::clamp((room.width() - scrollBar) / kTileCell.width(), 1, kQuestionCount);
    return QSize(columns * kTileCell.width() + scrollBar,
                 std::clamp(room.height(), kTileCell.height(), tileGridSize(columns).height()));
}

void OverviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again: the changes made while it was hidden, before it paints.
    refresh();
}

void OverviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void OverviewWindow::layOut()
{
    // As many tiles in a row as the width takes; when the rows are taller
    // than the window, beside the scroll bar.
    const int width = scrollArea_->width();
    int columns = std::clamp(width / kTileCell.width(), 1, kQuestionCount);
    if (tileGridSize(columns).height() > scrollArea_->height()) {
        const int scrollBar = scrollArea_->verticalScrollBar()->sizeHint().width();
        columns = std::clamp((width - scrollBar) / kTileCell.width(), 1, kQuestionCount);
    }
    if (columns != grid_->columns() || grid_->size() != tileGridSize(columns))
        grid_->setColumns(columns);
}

} // namespace kwe
