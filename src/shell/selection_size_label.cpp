/*
 * Keeps a label in step with the editor state: a change of the selection or of the floating region
 * runs show, which reads both afresh and picks the text or hides the label.
 */
#include "shell/selection_size_label.h"

#include "editing/editor_state.h"
#include "platform/controls.h"
#include "platform/drawing_surface.h"
#include "platform/twips.h"
#include "shell/main_window.h"

namespace kwe {

SelectionSizeLabel::SelectionSizeLabel(Form11 &mainWindow, const EditorState &state)
    : QObject(&mainWindow), state_(state)
{
    label = new Label(QString(), mainWindow.clientArea);
    label->setObjectName(QStringLiteral("selectionSize"));
    // Below the status label, as wide as the tool buttons above it.
    placeControl(label, 9000, 4800, 1455, 255);
    label->setFont(proportionalGothicFont(9));
    // The state is not read here, so the label stays hidden until the first change signal.
    label->hide();
    connect(&state_, &EditorState::selectionChanged, this, &SelectionSizeLabel::show);
    connect(&state_, &EditorState::floatingChanged, this, &SelectionSizeLabel::show);
}

void SelectionSizeLabel::show()
{
    const auto size = [](int width, int height) {
        return QString::number(width) + QStringLiteral("×") + QString::number(height);
    };
    const auto &floating = state_.floating();
    const auto &selection = state_.selection();
    // A floating region with movedFrom set is no paste: it falls through to the selection's size,
    // or to a hidden label when nothing is selected.
    if (floating && !floating->movedFrom) {
        label->setText(QStringLiteral("貼り付け ") + size(floating->region.width, floating->region.height));
        label->show();
    } else if (selection) {
        label->setText(QStringLiteral("選択 ") + size(selection->width, selection->height));
        label->show();
    } else {
        label->hide();
    }
}

} // namespace kwe
