#include <QApplication>

#include "platform/fonts.h"
#include "platform/qt_dialogs.h"
#include "shell/editor.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The exit is confirmed by the main window; closing a tool window never ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    kwe::installFontSubstitutions();
    kwe::installJapaneseTranslation();

    kwe::QtDialogs dialogs;
    kwe::Editor editor(dialogs);
    editor.start();
    return app.exec();
}
