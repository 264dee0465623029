#pragma once

#include <QWidget>

namespace kwe {

class EditorState;
class Label;
class OptionButton;

// The map-parts palette: the terrain the map-parts tool paints. Option1 space,
// Option2 water vein, Option3 wall; the swatches beside them select them too.
// The choice is written into the editor's state, and the buttons show the
// terrain the state holds.
class Form12 : public QWidget
{
    Q_OBJECT
public:
    // Owned by the main window, so that it stays above it.
    Form12(EditorState &state, QWidget &mainWindow);
    void Form_Load();
    // Moves the window beside the main window: level with its top, against
    // its right edge, or the least distance from there that keeps it on the
    // main window's screen.
    void placeBesideMainWindow();
    // The double-click on the map-parts tool button: beside the main window,
    // shown in the normal state.
    void showBesideMainWindow();

    void Label1_Click();
    void Label2_Click();
    void Label3_Click();

    OptionButton *Option1 = nullptr;
    OptionButton *Option2 = nullptr;
    OptionButton *Option3 = nullptr;
    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    Label *Label3 = nullptr;
};

} // namespace kwe
