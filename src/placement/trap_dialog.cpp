#include "placement/trap_dialog.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "shell/editor.h"

namespace kwe {

Form16::Form16(Editor &editor) : QDialog(nullptr), editor_(editor)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("ワナ"));
    setFont(gothicFont(9));
    placeWindow(this, 4620, 4860, 4680, 1950, kDialogFrame);
}

void Form16::Form_Load() {}
void Form16::TrapTool(int, int) {}

}  // namespace kwe
