#pragma once

#include <QDialog>

namespace kwe {

class Editor;

class Form17 : public QDialog
{
    Q_OBJECT
public:
    explicit Form17(Editor &editor);
    void Form_Load();
    // The double-click on the player tool button opens this dialog.
    void Option7_DblClick();

private:
    Editor &editor_;
};

}  // namespace kwe
