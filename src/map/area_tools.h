#pragma once

#include <optional>

#include <QObject>

#include "editing/editor_state.h"
#include "model/cell.h"
#include "model/region_edits.h"

namespace kwe {

class Document;

// The map-parts tool's shapes beyond the pencil, and the selection tool with
// the floating paste and the move of the selection's contents. Each pointer
// handler says whether it took the event; the events it leaves go to the
// described tools, which is all of them while the pencil or a described tool
// is chosen and nothing floats.
//
// Line and rectangle: a left press starts the shape, the moves with the left
// button drag its far end (a preview over the map), the release paints it.
// Fill: a press of any button, as the pencil's. Selection tool: a left drag
// selects the rectangle between the press and the release; one that starts
// inside the selection moves its contents instead. A floating paste follows
// the pointer until a left press places it.
class AreaTools : public QObject
{
    Q_OBJECT
public:
    AreaTools(Document &document, EditorState &state, QObject *parent = nullptr);

    // Cells are map cells: the press as the map's press handler clamps it,
    // moves and the release clamped to the map.
    bool press(int button, Cell cell);
    bool move(int buttons, Cell cell);
    bool release(int button, Cell cell);

    // An arrow key while the map has the focus: the selection's contents move
    // by one cell, as long as the selection stays on the map.
    void Picture1_KeyDown(int keyCode, int shift);

    // Escape: gives up a move being dragged or a floating paste, else a shape
    // or a selection being dragged, else ends the selection. Whether anything
    // was given up or ended.
    bool escape();

    // Whether a drag of a shape, a selection or a move is under way.
    bool dragging() const { return drag_ != Drag::None; }

signals:
    // A paste or a move was refused; nothing changed.
    void placeRefused(kwe::PlaceCheck check, bool moving);

private:
    enum class Drag { None, Shape, Selecting, Moving };

    void startMove(Cell grab);
    void finishMove();
    void placeFloating(Cell topLeft);
    // Moves the contents of the selection so that its top-left cell comes to
    // `topLeft`; the selection follows. Whether they moved.
    bool moveSelection(Cell topLeft);
    void paintShape(const ShapePreview &shape);
    // Ends every drag without applying it.
    void cancelDrag();

    Document &document_;
    EditorState &state_;
    Drag drag_ = Drag::None;
    // Where the drag started: the shape's first end, the selection's fixed
    // corner, or the cell a move holds its contents by.
    Cell anchor_;
};

} // namespace kwe
