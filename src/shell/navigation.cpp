// Question header and navigation handlers of the main window.
#include "shell/main_window.h"

namespace kwe {

void Form11::SelectQuestion() {}
void Form11::HScroll1_Change() {}
void Form11::VScroll1_Change() {}
void Form11::Label4_DblClick() {}
void Form11::mnuSendQ_Click() {}
void Form11::mnuCallQ_Click() {}
void Form11::mnuClear_Click() {}

}  // namespace kwe
