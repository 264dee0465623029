#include <QApplication>

#include "platform/editor_style.h"
#include "platform/fonts.h"
#include "platform/qt_dialogs.h"
#include "shell/command_line.h"
#include "shell/display_opening.h"
#include "shell/editor.h"
#include "shell/text_output.h"

int main(int argc, char *argv[])
{
    const bool outputClosed = kwe::openStandardStreams();
    // The export, the check, the help and the version need no display.
    if (!kwe::parseCommandLine(kwe::argumentsOf(argc, argv)).needsWindow())
        return kwe::runWithoutWindow(argc, argv, outputClosed);

    kwe::DisplayOpening opening;
    QApplication app(argc, argv);
    opening.done();
    // The exit is confirmed by the main window; closing a tool window never ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    kwe::installFontSubstitutions();
    kwe::installEditorStyle();
    kwe::installJapaneseTranslation();
    // Qt has taken its own options out of the arguments by now.
    const kwe::CommandLine commandLine = kwe::parseCommandLine(kwe::argumentsOf(argc, argv));
    if (!commandLine.error.isEmpty())
        return kwe::reportWrongArguments(commandLine);

    kwe::QtDialogs dialogs;
    kwe::Editor editor(dialogs);
    editor.start();
    kwe::openNamedFiles(editor, commandLine.files);
    return app.exec();
}
