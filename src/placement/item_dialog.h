#pragma once

#include <QDialog>

namespace kwe {

class Editor;

class Form15 : public QDialog
{
    Q_OBJECT
public:
    explicit Form15(Editor &editor);
    void Form_Load();
    // The item tool's press on map cell (x, y).
    void ItemTool(int x, int y);

private:
    Editor &editor_;
};

}  // namespace kwe
