#pragma once

#include <QWidget>

namespace kwe {

class Editor;

// The map-parts palette: the terrain the map-parts tool paints.
class Form12 : public QWidget
{
    Q_OBJECT
public:
    explicit Form12(Editor &editor);
    void Form_Load();

private:
    Editor &editor_;
};

}  // namespace kwe
