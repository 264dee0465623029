/*
 * Runs a one-cell shift of the current question: a step that passes isShiftStep is checked against
 * the question, and the document changes only when the check allows it.
 */
#include "shell/map_shift.h"

#include <QWidget>

#include "document/document.h"
#include "model/shift.h"
#include "platform/controls.h"
#include "platform/dialogs.h"

namespace kwe {

void MapShift::ShiftMap(int dx, int dy)
{
    if (!isShiftStep(dx, dy))
        return;
    const ShiftCheck check = CheckShift(document_.question(), dx, dy);
    if (check != ShiftCheck::Allowed) {
        static const char *const kRefusals[] = {
            "部屋がはみ出すのでシフトできません。",
            "モンスターがはみ出すのでシフトできません。",
            "はみ出すものがあるのでシフトできません。",
        };
        // The check's value less one is the index, so value 1 reads the first text; the texts must
        // keep ShiftCheck's order.
        dialogs_.message(&mainWindow_, QString::fromUtf8(kRefusals[static_cast<int>(check) - 1]), MessageButtons::Ok);
        return;
    }

    Hourglass hourglass;
    document_.shift(dx, dy);
    // The whole map on the screen at once, before the pointer comes back.
    map_.repaint();
}

} // namespace kwe
