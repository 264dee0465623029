#include "placement/player_dialog.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/editor.h"

namespace kwe {

Form17::Form17(Editor &editor) : QDialog(nullptr), editor_(editor)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("プレイヤー"));
    setFont(gothicFont(9));
    placeWindow(this, 5685, 5235, 2265, 1290, kDialogFrame);
}

void Form17::Form_Load() {}
void Form17::Option7_DblClick() {}

}  // namespace kwe
