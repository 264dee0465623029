#pragma once

#include <QLineEdit>

namespace kwe {

// A field of four places, each an optional decimal digit; an empty place
// shows "_". Its text is read and written with the placeholders, place by
// place: two digits in the first two places read "12__".
//
// text() and setText() hide QLineEdit's own, which drop the placeholders;
// call them on a MaskedField, not through a QLineEdit pointer.
//
// A typed digit fills the place after the cursor. The places fill only the
// left part of the field, and a click right of them would put the cursor
// after the last place, where typing fills nothing: there a click or a
// double-click puts the cursor on the first empty place instead, or on the
// last place when every place holds a digit. Taking the focus with the
// cursor after the last place does the same.
class MaskedField : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kPlaces = 4;

    explicit MaskedField(QWidget *parent = nullptr);

    QString text() const;
    // The digits in their places with the empty places left out: "1_2_"
    // gives "12", "____" the empty text.
    QString digits() const;
    // Puts each digit of the first four characters into its place; any other
    // character leaves its place empty.
    void setText(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

signals:
    // The text changed, by the user's typing or by setText. Writing the text
    // the field already holds raises nothing.
    void Change();

private:
    void noteChange();
    // Moves a cursor that stands after the last place, with nothing
    // selected, onto the place the next digit should fill.
    void keepCursorOnAPlace();

    QString lastText_;
};

} // namespace kwe
