#pragma once

#include <QDialog>

namespace kwe {

class Editor;

class Form14 : public QDialog
{
    Q_OBJECT
public:
    explicit Form14(Editor &editor);
    void Form_Load();
    // The monster tool's press on map cell (x, y).
    void MonsterTool(int x, int y);

private:
    Editor &editor_;
};

}  // namespace kwe
