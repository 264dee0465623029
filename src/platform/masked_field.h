#pragma once

#include <QLineEdit>

namespace kwe {

// A field of four places, each an optional decimal digit; an empty place
// shows "_". Its text is read and written with the placeholders, place by
// place: two digits in the first two places read "12__".
//
// text() and setText() hide QLineEdit's own, which drop the placeholders;
// call them on a MaskedField, not through a QLineEdit pointer.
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

signals:
    // The text changed, by the user's typing or by setText. Writing the text
    // the field already holds raises nothing.
    void Change();

private:
    void noteChange();

    QString lastText_;
};

} // namespace kwe
