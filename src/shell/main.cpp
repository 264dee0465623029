#include <QApplication>
#include <QSettings>

#include "file/recovery_store.h"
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

    // The user's data folder and settings are named after these: the
    // recovery copies and the recent sets.
    QCoreApplication::setOrganizationName(QStringLiteral("KWE"));
    QCoreApplication::setApplicationName(QStringLiteral("kwe"));
    QSettings settings;

    kwe::QtDialogs dialogs;
    kwe::Editor editor(dialogs, {kwe::RecoveryStore::defaultFolder(), &settings});
    editor.start();
    kwe::openNamedFiles(editor, commandLine.files);
    // After the named file: a set restored now is not replaced unasked.
    editor.offerRecoveredSets();
    return app.exec();
}
