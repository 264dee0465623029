#include "placement/item_dialog.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/editor.h"

namespace kwe {

Form15::Form15(Editor &editor) : QDialog(nullptr), editor_(editor)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("アイテム"));
    setFont(gothicFont(9));
    placeWindow(this, 5190, 3855, 5295, 3990, kDialogFrame);
}

void Form15::Form_Load() {}
void Form15::ItemTool(int, int) {}

}  // namespace kwe
