// The Edit menu's undo and redo of the main window. They always act on the
// set's history; a text field with the focus keeps Ctrl+Z for its own typing.
#include <QAction>
#include <QUndoStack>

#include "document/document.h"
#include "platform/controls.h"
#include "shell/main_window.h"

namespace kwe {

namespace {

// "元に戻す(&U) - 部屋の移動", or the caption alone with no step to take.
QString withStepName(const QString &caption, const QString &step)
{
    return step.isEmpty() ? caption : caption + QStringLiteral(" - ") + step;
}

} // namespace

void Form11::mnuUndo_Click()
{
    Hourglass hourglass;
    document_.undo();
}

void Form11::mnuRedo_Click()
{
    Hourglass hourglass;
    document_.redo();
}

void Form11::showHistory()
{
    const QUndoStack &history = document_.history();
    mnuUndo->setEnabled(history.canUndo());
    mnuUndo->setText(withStepName(QStringLiteral("元に戻す(&U)"), history.undoText()));
    mnuRedo->setEnabled(history.canRedo());
    mnuRedo->setText(withStepName(QStringLiteral("やり直し(&R)"), history.redoText()));
}

} // namespace kwe
