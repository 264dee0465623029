#pragma once

#include <QDialog>

namespace kwe {

class Editor;

class Form16 : public QDialog
{
    Q_OBJECT
public:
    explicit Form16(Editor &editor);
    void Form_Load();
    // The trap tool's press on map cell (x, y).
    void TrapTool(int x, int y);

private:
    Editor &editor_;
};

}  // namespace kwe
