/*
 * Turns the program's arguments into a CommandLine value and carries out the modes that open no
 * window. parseCommandLine() picks the mode and records the first mistake as text in `error`, so
 * callers test that before they trust the other fields. runWithoutWindow() parses twice: first to
 * choose the kind of application, then again once that application and its translation exist. The
 * chosen mode's result becomes the exit status, unless standard output fails at the end. For the
 * editor, openNamedFiles() acts later, on windows that have already been started.
 */
#include "shell/command_line.h"

#include <memory>
#include <optional>
#include <unistd.h>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>

#include "file/system_error_text.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/fonts.h"
#include "shell/about_window.h"
#include "shell/editor.h"
#include "shell/main_window.h"
#include "shell/map_export.h"
#include "shell/set_check.h"
#include "shell/text_output.h"

namespace kwe {

namespace {

// The options the editor knows, with their help texts.
struct Options {
    // Without a value name this is a plain flag: FILE and OUT.png arrive as positional arguments,
    // so they may stand before or after the other options.
    QCommandLineOption exportPng{
        QStringLiteral("export-png"),
        QStringLiteral("FILE の問題のマップを 576 x 384 の PNG 画像 OUT.png に書き出します。")};
    // The value name makes the option take a value, so parsing fails when none follows. The
    // default of 1 is not registered here; it comes from CommandLine::question.
    QCommandLineOption question{QStringLiteral("question"),
                                QStringLiteral("書き出す問題の番号、1～10 (既定は 1)。all なら十問すべてを "
                                               "OUT-01.png ～ OUT-10.png に書き出します。sheet なら十問の一覧を "
                                               "問題一覧のとおりに一枚の画像にします。"),
                                QStringLiteral("N")};
    QCommandLineOption grid{QStringLiteral("grid"), QStringLiteral("グリッド線を付けて書き出します。")};
    QCommandLineOption details{QStringLiteral("details"),
                               QStringLiteral("モンスターの向き、行動順位、待機を詳細表示のとおりに書き込みます。")};
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("FILE を一つずつ読み込めるか調べ、ファイルごとに一行で報告し、"
                                            "続けて問題のチェックで見つかったことを一行ずつ書きます。")};
    // Help and version are ordinary options, so parsing only records them and parseCommandLine()
    // turns them into modes.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("このヘルプを表示します。")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("バージョン情報を表示します。")};

    void addTo(QCommandLineParser &parser) const
    {
        parser.addOptions({exportPng, question, grid, details, check, help, version});
        parser.setApplicationDescription(
            QStringLiteral("ＫＷ問題データファイル(*.kw)のエディタ、ＫＷＥ。\n"
                           "ファイルを指定すると、エディタを起動してそのファイルを開きます。\n"
                           "ウィンドウを使わない使い方:\n"
                           "  kwe --export-png FILE OUT.png [--question N] [--grid] [--details]\n"
                           "  kwe --export-png FILE OUT.png --question sheet\n"
                           "  kwe --check FILE...\n"
                           "終了コード: 0 成功、1 チェックでエラーが見つかった、2 読み込めないファイルがある、"
                           "64 引数の誤り、69 ディスプレイを開けない、73 画像を書き込めない、74 出力できない。"));
        // This syntax text only feeds the help. The parser accepts any number of files, and
        // wrongArgumentsOf() checks the count.
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("開く、書き出す、または調べる問題データファイル。"
                                                    "--export-png では、その後に書き出す PNG ファイル。"),
                                     QStringLiteral("[FILE...]"));
    }
};

// "all", "sheet", or a question number 1..10 written plainly.
std::optional<int> questionNumber(const QString &text)
{
    // The words are case-sensitive. Their values, 0 and -1, lie outside 1..10, so one int can
    // carry all three kinds of answer.
    if (text == QStringLiteral("all"))
        return CommandLine::kAllQuestions;
    if (text == QStringLiteral("sheet"))
        return CommandLine::kContactSheet;
    // The pattern is stricter than toInt(), which would also take "07" or "+3"; here both are
    // refused, as are "0" and "11".
    static const QRegularExpression number(QStringLiteral("^(10|[1-9])$"));
    if (number.match(text).hasMatch())
        return text.toInt();
    return std::nullopt;
}

// The arguments of each mode.
QString wrongArgumentsOf(CommandLine &c, const QCommandLineParser &parser, const Options &options)
{
    // This has to look at the options themselves: with both given, parseCommandLine() has already
    // settled on ExportPng, and the mode no longer shows the conflict.
    if (parser.isSet(options.exportPng) && parser.isSet(options.check))
        return QStringLiteral("--export-png と --check は一緒に使えません。");
    // This also covers help and version, so --help --grid is an error rather than a request for
    // help.
    if (c.mode != CommandLine::Mode::ExportPng &&
        (parser.isSet(options.question) || parser.isSet(options.grid) || parser.isSet(options.details)))
        return QStringLiteral("--question と --grid と --details は --export-png と一緒に使います。");
    switch (c.mode) {
    case CommandLine::Mode::ExportPng: {
        if (c.files.size() != 2)
            return QStringLiteral("--export-png には問題データファイルと書き出す PNG ファイルを一つずつ指定します。");
        // Taking the picture off the list leaves only the set: from "a.kw out.png", `files` keeps
        // a.kw and `picture` becomes out.png. The count was checked first because takeLast() needs
        // a list that is not empty.
        c.picture = c.files.takeLast();
        c.grid = parser.isSet(options.grid);
        c.details = parser.isSet(options.details);
        if (parser.isSet(options.question)) {
            const std::optional<int> number = questionNumber(parser.value(options.question));
            if (!number)
                return QStringLiteral("--question には 1～10 の番号か all か sheet を指定します。");
            c.question = *number;
        }
        // The sheet shows the tiles as the overview does, which draws
        // neither.
        if (c.question == CommandLine::kContactSheet && (c.grid || c.details))
            return QStringLiteral("--grid と --details は --question sheet と一緒に使えません。");
        return {};
    }
    case CommandLine::Mode::Check:
        if (c.files.isEmpty())
            return QStringLiteral("--check には調べるファイルを一つ以上指定します。");
        return {};
    // Editor, help and version accept any number of files; openNamedFiles() deals with the surplus
    // for the editor.
    default:
        return {};
    }
}

} // namespace

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << decodeFileName(argv[i]);
    return arguments;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    // parse() reports failure by its return value, where process() would print a message and end
    // the program itself. Options it recognised stay set even then, so the mode below is still
    // meaningful.
    const bool parsed = parser.parse(arguments);

    CommandLine c;
    // The order decides when several modes are given: help wins over version, then export, then
    // check. Thus --check --help shows the help and needs no file.
    if (parser.isSet(options.help))
        c.mode = CommandLine::Mode::Help;
    else if (parser.isSet(options.version))
        c.mode = CommandLine::Mode::Version;
    else if (parser.isSet(options.exportPng))
        c.mode = CommandLine::Mode::ExportPng;
    else if (parser.isSet(options.check))
        c.mode = CommandLine::Mode::Check;
    // Two letters or more after one dash: -platform matches, while -h and --grid do not.
    static const QRegularExpression singleDashWord(QStringLiteral("^-[A-Za-z]{2,}"));
    for (const QString &argument : arguments.mid(1)) {
        // After a bare "--" the rest are file names, even those that begin with a dash.
        if (argument == QStringLiteral("--"))
            break;
        c.mayHoldQtOptions = c.mayHoldQtOptions || singleDashWord.match(argument).hasMatch();
    }
    // On this path `files` stays empty and the rules of the modes are not checked, so the parser's
    // own message is the one reported.
    if (!parsed) {
        c.error = parser.errorText();
        return c;
    }
    c.files = parser.positionalArguments();
    // This call also fills `picture`, `grid`, `details` and `question`, and it counts `files`, so
    // it must follow the line above.
    c.error = wrongArgumentsOf(c, parser, options);
    return c;
}

QString usageText()
{
    QCommandLineParser parser;
    Options().addTo(parser);
    return parser.helpText();
}

int reportWrongArguments(const CommandLine &commandLine)
{
    TextOutput err(STDERR_FILENO);
    err << QStringLiteral("kwe: ") << commandLine.error << QStringLiteral("\n\n") << usageText();
    return kExitWrongArguments;
}

int runWithoutWindow(int argc, char **argv, bool outputClosed)
{
    // The platform is chosen before the application exists. Only the export
    // paints, always offscreen and without a widget; the other modes need no
    // GUI at all.
    const CommandLine asked = parseCommandLine(argumentsOf(argc, argv));
    std::unique_ptr<QCoreApplication> app;
    // Wrong export arguments paint nothing, so they take the plain application and need no GUI
    // platform to print their error.
    if (asked.mode == CommandLine::Mode::ExportPng && asked.error.isEmpty()) {
        // QGuiApplication reads this variable in its constructor, so it must be set before; it
        // replaces whatever value the user had.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        installFontSubstitutions();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    installJapaneseTranslation();
    // Parsed again so that the parser's own messages are in Japanese.
    const CommandLine commandLine = parseCommandLine(argumentsOf(argc, argv));
    if (!commandLine.error.isEmpty())
        return reportWrongArguments(commandLine);

    TextOutput out(STDOUT_FILENO, outputClosed);
    TextOutput err(STDERR_FILENO);
    int status = kExitOk;
    switch (commandLine.mode) {
    case CommandLine::Mode::Help:
        out << usageText();
        break;
    case CommandLine::Mode::Version:
        out << versionLine() << '\n';
        break;
    case CommandLine::Mode::ExportPng:
        // The sheet's -1 is no question number and is handled here; the other call receives 1..10,
        // or 0 for all ten.
        if (commandLine.question == CommandLine::kContactSheet)
            status = exportContactSheet(commandLine.files.first(), commandLine.picture, err);
        else
            status = exportMapPictures(commandLine.files.first(), commandLine.picture, commandLine.question,
                                       {commandLine.grid, commandLine.details}, err);
        break;
    case CommandLine::Mode::Check:
        // The findings are the result asked for, so they go to standard output, while export is
        // given standard error.
        status = checkSetFiles(commandLine.files, out);
        break;
    case CommandLine::Mode::Editor:
        return reportWrongArguments(commandLine);
    }
    // A report that did not reach its reader is no report: say so rather
    // than end as if it had.
    if (!out.flush()) {
        err << QStringLiteral("kwe: 標準出力に書き込めませんでした。") << systemErrorText(out.error()) << '\n';
        return kExitOutputError;
    }
    return status;
}

void openNamedFiles(Editor &editor, const QStringList &files)
{
    if (files.isEmpty())
        return;
    // The caption shows the whole path, as after Open.
    editor.mainWindow().openFile(absoluteFileName(files.first()));
    // With a single name nothing was left unopened, so no message appears.
    if (files.size() == 1)
        return;
    // A few names, so that the message fits on any screen, and how many more.
    constexpr qsizetype kNamesShown = 5;
    const QStringList others = files.mid(1);
    QString text = QStringLiteral("一度に開けるファイルは一つだけです。次のファイルは開きませんでした。");
    for (const QString &name : others.mid(0, kNamesShown))
        text += QLatin1Char('\n') + printableFileName(name);
    // With eight files given, one is opened and seven are left: five are named and the last line
    // counts the other two.
    if (others.size() > kNamesShown)
        text += QStringLiteral("\nほか %1 個のファイル").arg(others.size() - kNamesShown);
    editor.dialogs().message(&editor.mainWindow(), text, MessageButtons::Ok);
}

} // namespace kwe
