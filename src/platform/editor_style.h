#pragma once

namespace kwe {

// Makes the application's style the platform's own (or the one `-style`
// chose) with one change: the standard icons of the menu bar's extension
// button, which shows only when the menus do not fit, are made the first
// time they are drawn. Making them reads an image, which loads and asks
// every image-format plugin, none of which the editor uses. Run once, after
// the QApplication exists and before any window is made.
void installEditorStyle();

} // namespace kwe
