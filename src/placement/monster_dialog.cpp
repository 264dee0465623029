#include "placement/monster_dialog.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/editor.h"

namespace kwe {

Form14::Form14(Editor &editor) : QDialog(nullptr), editor_(editor)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("モンスター"));
    setFont(gothicFont(9));
    placeWindow(this, 4380, 3975, 5310, 3300, kDialogFrame);
}

void Form14::Form_Load() {}
void Form14::MonsterTool(int, int) {}

}  // namespace kwe
