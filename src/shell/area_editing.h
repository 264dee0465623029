#pragma once

#include <memory>

namespace kwe {

class Dialogs;
class Document;
class EditorState;
class Form11;
class MapPointer;
class MapTools;
class RegionCommands;
class RegionOverlay;
class SelectionSizeLabel;
class ToolMenu;

// The shapes, the selection and the clipboard in the main window: what is
// drawn over the map, the pointer's shape, the selection's commands, the
// ツール menu and the selection's size. Made by Editor::start once the map
// tools are.
class AreaEditing
{
public:
    AreaEditing(Document &document, EditorState &state, MapTools &tools, Dialogs &dialogs, Form11 &mainWindow,
                int cellPixels);
    ~AreaEditing();
    AreaEditing(const AreaEditing &) = delete;
    AreaEditing &operator=(const AreaEditing &) = delete;

    RegionCommands &commands() { return *commands_; }
    ToolMenu &menu() { return *menu_; }
    SelectionSizeLabel &sizeLabel() { return *sizeLabel_; }

private:
    std::unique_ptr<RegionOverlay> overlay_;
    std::unique_ptr<MapPointer> pointer_;
    std::unique_ptr<RegionCommands> commands_;
    // Owned by the main window, as its menu bar's and its client area's.
    ToolMenu *menu_ = nullptr;
    SelectionSizeLabel *sizeLabel_ = nullptr;
};

} // namespace kwe
