#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "model/question.h"
#include "shell/question_tiles.h"

class QScrollArea;

namespace kwe {

class Document;
class MapRenderer;
class OverviewGrid;

// The "問題一覧" tool window: the ten questions of the set as tiles in
// question order (questionTile), the current one framed. It follows the
// document: a tile whose question changed is made again a moment after the
// change and only that tile is repainted. A click on a tile asks for its
// question, a drag onto another tile for the two to trade places, a drag
// with Ctrl held for the dragged one to be copied over the other; the arrow
// keys move the frame, and Enter asks for the framed question.
class OverviewWindow : public QWidget
{
    Q_OBJECT
public:
    // How long after a change of the set its tiles are made again: the
    // change's own frame is painted first, and a stroke of many edits makes
    // a tile again at most this often.
    static constexpr int kRefreshMilliseconds = 15;

    // Owned by the main window, so that it stays above it.
    OverviewWindow(QWidget &mainWindow, const Document &document);
    ~OverviewWindow() override;

    // Makes again, now, the tiles whose question changed since they were
    // made, and repaints them.
    void refresh();
    // Whether a tile waits to be made again.
    bool refreshPending() const { return refreshTimer_.isActive(); }

    // The tile of slot 0..9 as the overview shows it, and what it says.
    const QImage &tile(int slot) const { return tiles_[static_cast<size_t>(slot)].image; }
    const TileFacts &facts(int slot) const { return tiles_[static_cast<size_t>(slot)].facts; }
    // How many tiles have been made since the window was made.
    int tilesMade() const { return tilesMade_; }

    // The framed tile, which Enter chooses; the current question's, unless
    // the arrow keys moved the frame.
    int framed() const;

    // The widget that shows the tiles, and where a slot's tile stands in it.
    QWidget *tileGrid() const;
    QRect tileRect(int slot) const;
    // Tiles in a row; the rows follow the window's width.
    int columns() const;
    // The size the window takes on a screen area: all ten tiles in the
    // fewest columns that show them without scrolling, or else as many
    // columns as fit, beside a scroll bar.
    static QSize sizeFor(const QRect &screenArea, QSize frame);

signals:
    // A tile was clicked, or Enter pressed: switch to its question.
    void questionChosen(int slot);
    // A tile was dragged onto another: the two questions trade places.
    void swapAsked(int first, int second);
    // A tile was dragged onto another with Ctrl held: copy it over that one.
    void copyAsked(int from, int to);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Tile {
        // The question the picture was made from, as it was then.
        std::optional<Question> source;
        QImage image;
        TileFacts facts;
    };
    void scheduleRefresh();
    void layOut();

    const Document &document_;
    std::unique_ptr<MapRenderer> renderer_;
    std::array<Tile, kQuestionCount> tiles_;
    QScrollArea *scrollArea_ = nullptr;
    OverviewGrid *grid_ = nullptr;
    QTimer refreshTimer_;
    int tilesMade_ = 0;
};

} // namespace kwe
