// Reading the command line into an invocation, from the table of options, and its help text.
#include "program/commandline/CommandLine.h"

#include "program/commandline/CommandLineOptions.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <map>

namespace {

void Describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine", "Photonwalk: ニュートン式反射望遠鏡の中の光の道筋を二次元で描きます。"));
    for (const CommandLineRow& row : CommandLineRows())
        parser.addOption(row.option);
}

QString Dashed(const QCommandLineOption& option) { return QStringLiteral("--") + option.names().back(); }

// Whether any of these options is given.
bool AnySet(const QCommandLineParser& parser, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (parser.isSet(QString::fromLatin1(name)))
            return true;
    return false;
}

// What the options given together cannot mean, or nothing.
std::optional<QString> Conflict(const QCommandLineParser& parser, const Invocation& invocation)
{
    const bool study = parser.isSet(QStringLiteral("study"));
    if (!study && AnySet(parser, {"angles", "threads", "csv"}))
        return QCoreApplication::translate("CommandLine", "--angles、--threads、--csv は --study と一緒に指定してください");
    if (!study && parser.isSet(QStringLiteral("sources")))
        return QCoreApplication::translate("CommandLine", "--sources は --study と一緒に指定してください");
    if (!study && parser.isSet(QStringLiteral("bounces")))
        return QCoreApplication::translate("CommandLine", "--bounces は --study と一緒に指定してください");
    if (study && (AnySet(parser, {"render", "report", "view"}) || !invocation.actions.empty()))
        return QCoreApplication::translate("CommandLine", "--study は --render、--report、--view、--kind、--start、--end、--erase、--starlight と一緒には使えません");
    if (study && invocation.labels)
        return QCoreApplication::translate("CommandLine", "--labels は --study と一緒には使えません（名前は絵に入るものです）");
    if (invocation.preview && invocation.mode != Invocation::Window && invocation.mode != Invocation::Help &&
        invocation.mode != Invocation::Version)
        return QCoreApplication::translate("CommandLine", "--preview はウィンドウを開くときだけ使えます（--render、--report、--study とは一緒に使えません）");
    // The picture written is the same at every text size: asked for with one, it would seem to differ.
    if (invocation.textSize && invocation.mode != Invocation::Window && invocation.mode != Invocation::Help &&
        invocation.mode != Invocation::Version)
        return QCoreApplication::translate("CommandLine", "--text-size はウィンドウを開くときだけ使えます（--render、--report、--study、--save-scene とは一緒に使えません）");
    if (invocation.newScene && (!invocation.scene.isEmpty() || !parser.positionalArguments().isEmpty()))
        return QCoreApplication::translate("CommandLine", "--new-telescope と --scene（開くシーンのファイル）は一緒に使えません。シーンは一つです");
    if (invocation.mode == Invocation::Study && invocation.study.csv.isEmpty())
        return QCoreApplication::translate("CommandLine", "--study: --csv がありません。結果を書くファイルか、標準出力なら - を指定してください");
    if (invocation.study.csv == QLatin1String("-") && invocation.study.sources == QLatin1String("-"))
        return QCoreApplication::translate("CommandLine", "--csv と --sources を両方とも標準出力（-）には書けません。どちらかにファイルを指定してください");
    return std::nullopt;
}

std::variant<Invocation, QString> Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    Describe(parser);
    const std::vector<CommandLineRow> rows = CommandLineRows();
    if (!parser.parse(QStringList{QStringLiteral("photonwalk")} + arguments))
        return parser.errorText();
    Invocation invocation;
    // The options in the order given, so that the actions replay in that order.
    std::map<QString, qsizetype> used;
    for (const QString& name : parser.optionNames()) {
        for (const CommandLineRow& row : rows) {
            if (!row.option.names().contains(name))
                continue;
            const QStringList values = parser.values(row.option);
            const qsizetype occurrence = used[row.option.names().back()]++;
            const bool takesValue = !row.option.valueName().isEmpty();
            if (takesValue && !row.repeatable && occurrence > 0)
                return QCoreApplication::translate("CommandLine", "%1 は一度だけ指定してください（二つあります）").arg(Dashed(row.option));
            const QString value = occurrence < values.size() ? values[occurrence] : QString();
            // An empty value is a slip (an unset shell variable, say), never a file or a number.
            if (takesValue && value.trimmed().isEmpty())
                return QCoreApplication::translate("CommandLine", "%1 の値が空です。%2 を指定してください").arg(Dashed(row.option), row.option.valueName());
            if (auto error = row.apply(invocation, value))
                return *error;
        }
    }
    if (invocation.mode == Invocation::Help || invocation.mode == Invocation::Version)
        return invocation;
    // Only the scene to write: nothing traced, no window.
    if (invocation.mode == Invocation::Window && !invocation.saveScene.isEmpty())
        invocation.mode = Invocation::SaveScene;
    if (auto conflict = Conflict(parser, invocation))
        return *conflict;
    // One file for the window to open, as a file manager passes it.
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1 || (!positional.isEmpty() && (invocation.mode != Invocation::Window || !invocation.scene.isEmpty())))
        return QCoreApplication::translate("CommandLine", "引数「%1」は使えません（開けるシーンは一つです。--help で使い方を表示します）").arg(positional.back());
    if (!positional.isEmpty() && positional.front().trimmed().isEmpty())
        return QCoreApplication::translate("CommandLine", "開くシーンのファイル名が空です");
    if (!positional.isEmpty())
        invocation.scene = positional.front();
    if ((invocation.mode == Invocation::Window || invocation.mode == Invocation::SaveScene) && !invocation.actions.empty())
        return QCoreApplication::translate("CommandLine", "--kind、--start、--end、--erase、--starlight は --render か --report と一緒に指定してください");
    return invocation;
}

} // namespace

std::variant<Invocation, QString> ParseCommandLine(const QStringList& arguments)
{
    auto parsed = Parse(arguments);
    // A value quoted in a refusal may hold a line break; shown escaped, the refusal stays one line.
    if (QString* error = std::get_if<QString>(&parsed))
        error->replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return parsed;
}

QString CommandLineHelp()
{
    QCommandLineParser parser;
    Describe(parser);
    // Parsed before any application object exists, the parser does not know the program's name;
    // with the command line's own (for English) it would give the path it was started by.
    QString help = parser.helpText();
    const QString given = QCoreApplication::instance() ? QCoreApplication::arguments().value(0) : QStringLiteral("<executable_name>");
    if (const qsizetype at = help.indexOf(given); at >= 0 && at < help.indexOf(QLatin1Char('\n')))
        help.replace(at, given.size(), QStringLiteral("photonwalk"));
    return help;
}
