#pragma once

#include <QString>
#include <QStringList>

namespace kwe {

class Editor;

// What the command line asks for. Without arguments it is the editor with no
// file, as the editor always started.
struct CommandLine {
    enum class Mode {
        Editor,    // the editor, opening the first of `files`
        Help,      // the usage on standard output
        Version,   // the about window's version line
        ExportPng, // `files` holds the set; `picture` the image to write
        Check,     // read each of `files` and report
    };

    // Every question, for `question`; and the ten as one contact sheet.
    static constexpr int kAllQuestions = 0;
    static constexpr int kContactSheet = -1;

    Mode mode = Mode::Editor;
    QStringList files;
    QString picture;
    int question = 1; // 1..10, kAllQuestions or kContactSheet
    bool grid = false;
    bool details = false;

    // Why the arguments are wrong; empty when they are right.
    QString error;
    // Whether the arguments hold words after a single dash, as Qt's own
    // options are written (-platform, -style); Qt takes those out of the
    // arguments only once the application exists.
    bool mayHoldQtOptions = false;

    // The editor needs its window, and so do wrong arguments that may be
    // Qt's own options; every other mode runs without one.
    bool needsWindow() const { return mode == Mode::Editor && (error.isEmpty() || mayHoldQtOptions); }
};

// Reads the arguments, the program's path first. Needs no application.
CommandLine parseCommandLine(const QStringList &arguments);

// The arguments in `argv`: before the application exists, as the program
// received them; once it does, without the options Qt has taken. File names
// keep their bytes (platform/file_names.h), whatever their encoding.
QStringList argumentsOf(int argc, char **argv);

// The help text, in the usual form. Needs the application.
QString usageText();

// Exit statuses of the modes without a window.
constexpr int kExitOk = 0;
constexpr int kExitFindings = 1;
constexpr int kExitUnreadFile = 2;
constexpr int kExitWrongArguments = 64;
constexpr int kExitNoDisplay = 69;
constexpr int kExitCannotWrite = 73;
constexpr int kExitOutputError = 74;

// Prints why the arguments are wrong and the usage on standard error, and
// gives the exit status for it.
int reportWrongArguments(const CommandLine &commandLine);

// Runs a mode that needs no display: makes its own application on the
// offscreen platform (or none with a GUI at all), runs, and gives the exit
// status; 74 when standard output could not take the whole report (or was
// closed when the program started: `outputClosed`).
int runWithoutWindow(int argc, char **argv, bool outputClosed);

// The editor's part of the command line, once it has started: opens the
// first file as Open does and says that the others were not opened, naming
// the first few of them.
void openNamedFiles(Editor &editor, const QStringList &files);

} // namespace kwe
