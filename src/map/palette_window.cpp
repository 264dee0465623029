#include "map/palette_window.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/editor.h"

namespace kwe {

Form12::Form12(Editor &editor) : QWidget(nullptr), editor_(editor)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("マップパーツ"));
    setFont(gothicFont(9));
    placeWindow(this, 12585, 4125, 2220, 1620, kToolWindowFrame);
}

void Form12::Form_Load() {}

}  // namespace kwe
