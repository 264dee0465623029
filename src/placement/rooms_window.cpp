#include "placement/rooms_window.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/editor.h"

namespace kwe {

Form13::Form13(Editor &editor) : QWidget(nullptr), editor_(editor)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("部屋"));
    setFont(gothicFont(9));
    placeWindow(this, 11850, 6900, 3225, 2625, kToolWindowFrame);
}

void Form13::RoomCheck() {}
void Form13::RoomsTool(int, int) {}
void Form13::Option2_DblClick() {}

}  // namespace kwe
