#include "map/palette_window.h"

#include "editing/editor_state.h"
#include "model/records.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/window_placement.h"

namespace kwe {

Form12::Form12(EditorState &state, QWidget &mainWindow) : QWidget(&mainWindow)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("マップパーツ"));
    setFont(gothicFont(9));
    placeWindow(this, 12585, 4125, 2220, 1620, kToolWindowFrame);

    struct Choice {
        OptionButton *&button;
        Label *&swatch;
        const char *caption;
        int top;
        int height;
        QColor color;
        int16_t terrain;
    };
    // The wall swatch is a darker red than the map paints walls.
    const Choice choices[] = {
        {Option1, Label1, "空間", 240, 255, QColor(0, 0, 0), kTerrainSpace},
        {Option2, Label2, "水脈", 720, 255, QColor(0, 128, 128), kTerrainWater},
        {Option3, Label3, "壁", 1200, 300, QColor(128, 0, 0), kTerrainWall},
    };
    // Siblings of one parent: the three buttons form one exclusive group.
    for (const Choice &c : choices) {
        c.button = new OptionButton(QString::fromUtf8(c.caption), this);
        placeControl(c.button, 240, c.top, 735, c.height);
        c.swatch = new Label(QString(), this);
        placeControl(c.swatch, 1440, c.top, 255, 255);
        c.swatch->setBackColor(c.color);
        // The button chosen writes its terrain; a terrain chosen otherwise
        // checks its button.
        connect(c.button, &OptionButton::toggled, &state, [&state, terrain = c.terrain](bool checked) {
            if (checked)
                state.setTerrain(terrain);
        });
        connect(&state, &EditorState::terrainChanged, c.button,
                [button = c.button, terrain = c.terrain](int16_t chosen) {
                    if (chosen == terrain)
                        button->setChecked(true);
                });
    }
    connect(Label1, &Label::Click, this, &Form12::Label1_Click);
    connect(Label2, &Label::Click, this, &Form12::Label2_Click);
    connect(Label3, &Label::Click, this, &Form12::Label3_Click);
}

void Form12::Form_Load()
{
    Option1->setChecked(true);
}

void Form12::placeBesideMainWindow()
{
    const QWidget &mainWindow = *parentWidget();
    const QRect main = outerRect(&mainWindow, kDialogFrame);
    moveOntoScreen(this, QPoint(main.left() + main.width(), main.top()), kToolWindowFrame, mainWindow);
}

void Form12::showBesideMainWindow()
{
    placeBesideMainWindow();
    // Not iconic, even if the window manager iconified it with the main window.
    showNormal();
}

void Form12::Label1_Click()
{
    Option1->setChecked(true);
}

void Form12::Label2_Click()
{
    Option2->setChecked(true);
}

void Form12::Label3_Click()
{
    Option3->setChecked(true);
}

} // namespace kwe
