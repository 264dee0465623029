#pragma once

#include <QObject>

namespace kwe {

class EditorState;
class Form11;
class Label;

// The size of the selection, or of a floating paste, under the status label
// of the main window, in the free part beside the map: "選択 12×5",
// "貼り付け 36×24". Hidden while there is neither, so that the window then
// looks as it always does.
class SelectionSizeLabel : public QObject
{
    Q_OBJECT
public:
    SelectionSizeLabel(Form11 &mainWindow, const EditorState &state);

    Label *label = nullptr;

private:
    void show();

    const EditorState &state_;
};

} // namespace kwe
