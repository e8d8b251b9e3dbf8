/*
 * Turns the program's arguments into an Invocation and acts on it. The option table supplies both
 * the parser's options and the functions that apply them, so parsing and help text share one
 * source. RunCommandLine returns an exit code when the work ends here, or nothing when the window
 * should open.
 */
#include "commandline/CommandLine.h"

#include "commandline/CommandLineOptions.h"
#include "commandline/RenderMode.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <map>

namespace {

void Describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Photonwalk: ニュートン式反射望遠鏡の中の光の道筋を二次元で描きます。"));
    for (const CommandLineRow& row : CommandLineRows())
        parser.addOption(row.option);
}

void Print(std::FILE* to, const QString& text) { std::fputs(text.toUtf8().constData(), to); }

} // namespace

std::variant<Invocation, QString> ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    Describe(parser);
    // parse() reports errors instead of exiting, and takes the first list entry as the program
    // name, hence the one put in front.
    if (!parser.parse(QStringList{QStringLiteral("photonwalk")} + arguments))
        return parser.errorText();
    Invocation invocation;
    // The options in the order given, so that the actions replay in that order.
    std::map<QString, qsizetype> used;
    for (const QString& name : parser.optionNames()) {
        for (const CommandLineRow& row : CommandLineRows()) {
            if (!row.option.names().contains(name))
                continue;
            const QStringList values = parser.values(row.option);
            // Pairs a repeated option with its own value: in --start 1,2 --end 3,4 --start 5,6 the
            // second start reads index 1, 5,6. Counting under the last name lets -h and --help
            // share a count; an option without a value gets an empty string.
            const qsizetype occurrence = used[row.option.names().back()]++;
            const QString value = occurrence < values.size() ? values[occurrence] : QString();
            if (auto error = row.apply(invocation, value))
                return *error;
        }
    }
    // One file for the window to open, as a file manager passes it.
    const QStringList positional = parser.positionalArguments();
    // Checked after the loop, since mode and scene are known only once the options have been
    // applied, wherever the file name stood among them.
    if (positional.size() > 1 || (!positional.isEmpty() && (invocation.mode != Invocation::Window || !invocation.scene.isEmpty())))
        return QStringLiteral("引数「%1」は使えません（開けるシーンは一つです。--help で使い方を表示します）").arg(positional.back());
    if (!positional.isEmpty())
        invocation.scene = positional.front();
    if (invocation.mode == Invocation::Window && !invocation.actions.empty())
        return QStringLiteral("--kind、--start、--end、--erase は --render か --report と一緒に指定してください");
    return invocation;
}

QString CommandLineHelp()
{
    QCommandLineParser parser;
    Describe(parser);
    // Parsed before any application object exists, the parser does not know the program's name.
    return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("photonwalk"));
}

std::optional<int> RunCommandLine(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = ParseCommandLine(arguments);
    if (const QString* error = std::get_if<QString>(&parsed)) {
        Print(stderr, QStringLiteral("photonwalk: %1\n").arg(*error));
        // 2 marks a usage error, with the message on stderr so that stdout stays free for output.
        return 2;
    }
    const Invocation& invocation = std::get<Invocation>(parsed);
    switch (invocation.mode) {
    case Invocation::Help: Print(stdout, CommandLineHelp()); return 0;
    case Invocation::Version: Print(stdout, QStringLiteral("photonwalk %1\n").arg(QStringLiteral(PHOTONWALK_VERSION))); return 0;
    case Invocation::Render: return RunRenderMode(invocation, argc, argv);
    case Invocation::Window: break;
    }
    return std::nullopt;
}
