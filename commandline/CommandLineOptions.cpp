/*
 * Holds the command line's option table: a row joins an option's name and help text with a
 * function that applies its value to an Invocation. The functions return an error text, or nothing
 * on success. Settings such as the mode and file names are stored directly, while kinds, clicks
 * and erasures are appended to a list of actions, so their order on the command line is kept.
 */
#include "commandline/CommandLineOptions.h"

#include <QRegularExpression>
#include <array>

namespace {

std::optional<QString> Point(const QString& value, int& x, int& y)
{
    // Nine digits at most keep toInt within a 32-bit int: 999999999 fits, while some ten-digit
    // numbers would not. Spaces around the numbers are allowed, so " 200 , 300 " gives 200 and
    // 300.
    static const QRegularExpression twoIntegers(QStringLiteral("^\\s*(-?\\d{1,9})\\s*,\\s*(-?\\d{1,9})\\s*$"));
    const QRegularExpressionMatch match = twoIntegers.match(value);
    if (!match.hasMatch())
        return QStringLiteral("座標「%1」は X,Y の二つの整数で指定してください（例: 200,300）").arg(value);
    x = match.captured(1).toInt();
    y = match.captured(2).toInt();
    return std::nullopt;
}

// The action joins the list only after its point has parsed, so a bad value leaves the invocation
// unchanged.
std::optional<QString> Press(Invocation& invocation, const QString& value, ReplayAction::What what)
{
    ReplayAction action{what};
    if (auto error = Point(value, action.x, action.y))
        return error;
    invocation.actions.push_back(action);
    return std::nullopt;
}

const std::array<CommandLineRow, 10>& Rows()
{
    static const std::array<CommandLineRow, 10> rows{{
        {QCommandLineOption({"h", "help"}, QStringLiteral("この説明を表示して終わります。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             // Set without a condition, so help wins over any mode chosen earlier; the other rows
             // leave Help in place when they come later.
             i.mode = Invocation::Help;
             return std::nullopt;
         }},
        {QCommandLineOption({"v", "version"}, QStringLiteral("版を表示して終わります。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             if (i.mode != Invocation::Help)
                 i.mode = Invocation::Version;
             return std::nullopt;
         }},
        {QCommandLineOption("render",
                            QStringLiteral("ウィンドウを出さずに描き、画像を FILE に保存します（.png .bmp .svg .pdf）。"),
                            "FILE"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             // Only the default mode gives way: --version --render a.png still prints the version,
             // in either order.
             if (i.mode == Invocation::Window)
                 i.mode = Invocation::Render;
             i.output = file;
             return std::nullopt;
         }},
        {QCommandLineOption("scene", QStringLiteral("内蔵の望遠鏡の代わりに、シーンの画像 FILE を開いてから描きます。"), "FILE"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             // A second scene is refused rather than replacing the first, unlike --render, where
             // the last file given wins.
             if (!i.scene.isEmpty())
                 return QStringLiteral("シーンは一つだけ指定してください（--scene が二つあります）");
             i.scene = file;
             return std::nullopt;
         }},
        {QCommandLineOption("report",
                            QStringLiteral("光線がどこで終わったかを JSON で FILE に書きます（- で標準出力）。--render なしでは報告だけを書きます。"),
                            "FILE|-"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             // A report alone also selects the windowless mode; output then stays as it was, which
             // tells a report-only run from one that saves a picture.
             if (i.mode == Invocation::Window)
                 i.mode = Invocation::Render;
             i.report = file;
             return std::nullopt;
         }},
        {QCommandLineOption("view", QStringLiteral("保存する絵の表示: ordinary（ふつうの線）、density（光の密度）。"),
                            "ordinary|density"),
         [](Invocation& i, const QString& view) -> std::optional<QString> {
             if (view != QLatin1String("ordinary") && view != QLatin1String("density"))
                 return QStringLiteral("表示「%1」はありません。ordinary か density を指定してください").arg(view);
             i.density = view == QLatin1String("density");
             return std::nullopt;
         }},
        {QCommandLineOption("kind", QStringLiteral("以後のクリックの種類: single（単線）、scatter（散乱）、parallel（平行線）。"),
                            "single|scatter|parallel"),
         [](Invocation& i, const QString& kind) -> std::optional<QString> {
             const std::pair<const char*, RayKind> kinds[] = {
                 {"single", RayKind::Single}, {"scatter", RayKind::Scatter}, {"parallel", RayKind::Parallel}};
             for (const auto& [name, value] : kinds)
                 if (kind == QLatin1String(name)) {
                     // Queued among the clicks instead of stored as a setting, so --kind scatter
                     // affects the clicks after it and not those before.
                     i.actions.push_back({ReplayAction::ChooseKind, value});
                     return std::nullopt;
                 }
             return QStringLiteral("種類「%1」はありません。single、scatter、parallel のどれかを指定してください").arg(kind);
         }},
        {QCommandLineOption("start", QStringLiteral("「始点をクリック」にして (X,Y) をクリックします。"), "X,Y"),
         [](Invocation& i, const QString& at) { return Press(i, at, ReplayAction::Start); }},
        {QCommandLineOption("end", QStringLiteral("「終点をクリック」で (X,Y) をクリックします。"), "X,Y"),
         [](Invocation& i, const QString& at) { return Press(i, at, ReplayAction::End); }},
        {QCommandLineOption("erase", QStringLiteral("「消去」を押します。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             i.actions.push_back({ReplayAction::Erase});
             return std::nullopt;
         }},
    }};
    return rows;
}

} // namespace

// The span points into a function-local static array, so it stays valid after the call returns.
std::span<const CommandLineRow> CommandLineRows() { return Rows(); }
