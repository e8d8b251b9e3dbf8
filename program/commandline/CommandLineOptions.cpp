/*
 * Turns the text given with each option into changes to an Invocation. CommandLineRows pairs every
 * option and its help text with a function that checks one value, stores it and returns nullopt,
 * or returns the error text for the user. Settings overwrite fields of the Invocation, while
 * clicks, kinds, erasing and starlight are appended to its actions, so they are replayed in the
 * order in which their functions were called. Values with several parts go through the helpers
 * before the table, which read points, starlight and angle ranges. A few options also move the
 * mode away from Window, under a precedence that their functions keep between them.
 */
#include "program/commandline/CommandLineOptions.h"

#include "document/designer/DesignKeys.h"
#include "document/designer/DesignReport.h"
#include "document/designer/Designer.h"
#include "document/language/Language.h"
#include "document/drawing/TextSizes.h"
#include "kernel/study/AngleRange.h"
#include "kernel/study/StrayLightStudy.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {

// Both coordinates are written only after the whole text has matched, so a refused value leaves x
// and y as they were. With "200,300" x becomes 200 and y 300; "200" or "200,3.5" is refused.
std::optional<QString> Point(const QString& value, int& x, int& y)
{
    // At most nine digits are allowed, so the largest value is 999999999, which fits an int; that
    // is why the toInt calls below need no check of their own. The pattern is static so that it is
    // built only once.
    static const QRegularExpression twoIntegers(QStringLiteral("^\\s*(-?\\d{1,9})\\s*,\\s*(-?\\d{1,9})\\s*$"));
    const QRegularExpressionMatch match = twoIntegers.match(value);
    if (!match.hasMatch())
        return QCoreApplication::translate("CommandLine", "座標「%1」は X,Y の二つの整数で指定してください（例: 200,300）").arg(value);
    x = match.captured(1).toInt();
    y = match.captured(2).toInt();
    return std::nullopt;
}

std::optional<QString> Press(Invocation& invocation, const QString& value, ReplayAction::What what)
{
    // The action is built apart from the list and appended only when its point could be read, so a
    // refused value adds nothing to the replay.
    ReplayAction action{what};
    if (auto error = Point(value, action.x, action.y))
        return error;
    invocation.actions.push_back(action);
    return std::nullopt;
}

// ANGLE or ANGLE,N: the angle in degrees as the study takes it, every N-th entrance row (1 when not given).
std::optional<QString> StarlightAction(Invocation& invocation, const QString& value)
{
    // The parts may be any text without commas or spaces, so that a bad number gets its own
    // message below instead of the one about the form. "2.5,4" gives "2.5" and "4", "2.5" leaves
    // the second part uncaptured, and "2.5,", with nothing after the comma, does not match.
    static const QRegularExpression form(QStringLiteral("^\\s*([^,\\s]+)\\s*(?:,\\s*([^,\\s]+)\\s*)?$"));
    const QRegularExpressionMatch match = form.match(value);
    const QString given = QStringLiteral("--starlight %1: ").arg(value);
    if (!match.hasMatch())
        return given + QCoreApplication::translate("CommandLine", "ANGLE か ANGLE,N の形で指定してください（例 2.5 や 2.5,4）。");
    bool ok = false;
    const double angle = match.captured(1).toDouble(&ok);
    // "nan" reads as a number to Qt, but it is none: said so, not that it is out of range.
    if (!ok || std::isnan(angle))
        return given + QCoreApplication::translate("CommandLine", "角度「%1」は数ではありません。度の小数で書いてください（例 2.5）。").arg(match.captured(1));
    // Both ends are excluded, so 90 itself is refused, and so is an infinite angle, which Qt reads
    // from "inf" as a number.
    if (!(angle > -90 && angle < 90))
        return given + QCoreApplication::translate("CommandLine", "角度は -90 より大きく 90 より小さくしてください（光は筒の開いた端から右へ進みます）。");
    int every = 1;
    if (match.hasCaptured(2)) {
        static const QRegularExpression count(QStringLiteral("^\\d{1,9}$"));
        // The order matters: the pattern limits the text to nine digits before toInt runs, and the
        // same condition then stores the number in every. "-2" and "1.5" fail the pattern, while
        // "0" passes it and is refused as less than 1.
        if (!count.match(match.captured(2)).hasMatch() || (every = match.captured(2).toInt()) < 1)
            return given + QCoreApplication::translate("CommandLine", "N「%1」は 1 以上の整数で指定してください（入口の N 行ごとに 1 本）。").arg(match.captured(2));
    }
    ReplayAction action{ReplayAction::Starlight};
    action.starlight = {angle, every};
    invocation.actions.push_back(action);
    return std::nullopt;
}

// The range must hold a problem, since it is dereferenced without a check; the --angles row calls
// this only after testing for one.
QString RangeProblemText(const AngleRange& range, const QString& text)
{
    // Every message starts with the value as typed. Below, arg fills in the translated sentence
    // before the two are joined, so a "%1" in the user's own text is not taken for a placeholder.
    const QString given = QStringLiteral("--angles %1: ").arg(text);
    switch (*range.problem) {
    case AngleRangeProblem::NotThreeParts:
        return given + QCoreApplication::translate("CommandLine", "FROM:TO:STEP の形ではありません。3 つの数をコロンで区切ってください (例 -15:15:0.5)。");
    // The one case that reads range.part, to quote the piece that failed and not the whole value.
    case AngleRangeProblem::NotANumber:
        return given + QCoreApplication::translate("CommandLine", "「%1」は数ではありません。角度と刻みは度の小数で書いてください (例 -15:15:0.5)。")
                           .arg(QString::fromStdString(range.part));
    case AngleRangeProblem::ZeroStep: return given + QCoreApplication::translate("CommandLine", "刻み STEP が 0 です。0 より大きい刻みを指定してください。");
    case AngleRangeProblem::NegativeStep:
        return given + QCoreApplication::translate("CommandLine", "刻み STEP が負です。0 より大きい刻みを指定し、FROM ≦ TO にしてください。");
    case AngleRangeProblem::FromAfterTo:
        return given + QCoreApplication::translate("CommandLine", "FROM が TO より大きいです。FROM ≦ TO にしてください。");
    // The limit in the message comes from kMaxStudyAngles, so the text follows the constant when
    // it changes.
    case AngleRangeProblem::TooManyAngles:
        return given + QCoreApplication::translate("CommandLine", "角度が %1 個を超えます。範囲を狭めるか刻みを大きくしてください。").arg(kMaxStudyAngles);
    case AngleRangeProblem::OutOfRange:
        return given + QCoreApplication::translate("CommandLine", "角度は -90 より大きく 90 より小さくしてください（光は筒の開いた端から右へ進みます）。");
    }
    // Reached only by a problem without a case above. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point to a newly added one.
    return given;
}

} // namespace

// Made anew each time, so that the descriptions are in the language in use now.
std::vector<CommandLineRow> CommandLineRows()
{
    // The functions capture nothing, which is what lets them convert to the plain function pointer
    // in CommandLineRow; all they change must be reached through the Invocation. An option built
    // without a value name is a flag, and its function ignores the value. A row that ends without
    // "true" is not repeatable.
    return {
        {QCommandLineOption({"h", "help"}, QCoreApplication::translate("CommandLine", "この説明を表示して終わります。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             // Set whatever the mode was, so help wins over every other mode: the ones below leave
             // Help in place if they come later.
             i.mode = Invocation::Help;
             return std::nullopt;
         }},
        {QCommandLineOption({"v", "version"}, QCoreApplication::translate("CommandLine", "版を表示して終わります。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             // Version gives way to Help alone and replaces Render or Study. "--help --version"
             // therefore ends as Help in either order.
             if (i.mode != Invocation::Help)
                 i.mode = Invocation::Version;
             return std::nullopt;
         }},
        {QCommandLineOption("render",
                            QCoreApplication::translate("CommandLine", "ウィンドウを出さずに描き、画像を FILE に保存します（.png .bmp .svg .pdf）。"),
                            "FILE"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             // Only Window is replaced, so a mode chosen by an earlier option stays. After
             // "--study" this leaves Study, and after "--version" it leaves Version.
             if (i.mode == Invocation::Window)
                 i.mode = Invocation::Render;
             // The name is stored even when the mode was not changed, since the output checks made
             // before writing look at it too.
             i.output = file;
             return std::nullopt;
         }},
        {QCommandLineOption("scene", QCoreApplication::translate("CommandLine", "内蔵の望遠鏡の代わりに、シーンの画像 FILE を開いてから描きます（--study ではそのシーンを調べます）。"), "FILE"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             i.scene = file;
             return std::nullopt;
         }},
        {QCommandLineOption("new-telescope",
                            QCoreApplication::translate("CommandLine", "内蔵の望遠鏡の代わりに、寸法 (mm) から設計したニュートン式望遠鏡を使います。"
                                                                       "aperture と focal-length は必須です（例 aperture=200,focal-length=900,primary=sphere）。"),
                            "KEY=VALUE,…"),
         [](Invocation& i, const QString& keys) -> std::optional<QString> {
             // Reading the keys and designing the telescope can each fail, and each then gives a
             // QString in place of its result. Nothing is stored in the Invocation until both have
             // succeeded, and the option's name is put before either message.
             const auto parsed = ParseDesignKeys(keys);
             if (const QString* error = std::get_if<QString>(&parsed))
                 return QStringLiteral("--new-telescope: ") + *error;
             const auto designed = DesignTelescope(std::get<TelescopeDesign>(parsed));
             if (const QString* refusal = std::get_if<QString>(&designed))
                 return QStringLiteral("--new-telescope: ") + *refusal;
             // The scene has to be stored first, because the name below is read from the stored
             // copy.
             i.newScene = std::get<DesignedTelescope>(designed).scene;
             // Kept for the report, where WriteReport adds it under "design".
             i.design = DesignJson(std::get<DesignedTelescope>(designed));
             i.newSceneName = i.newScene->metadata.title;
             return std::nullopt;
         }},
        {QCommandLineOption("save-scene", QCoreApplication::translate("CommandLine", "使うシーン（--new-telescope や --scene のもの）を PNG で FILE に保存します。"), "FILE"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             // The mode is not touched here. In a session the file is written after the scene is
             // opened and before any action is replayed.
             i.saveScene = file;
             return std::nullopt;
         }},
        {QCommandLineOption("report",
                            QCoreApplication::translate("CommandLine", "光線がどこで終わったかを JSON で FILE に書きます（- で標準出力）。--render なしでは報告だけを書きます。"),
                            "FILE|-"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             // A report alone also selects Render: RunRenderMode finds the output name empty and
             // makes the report without painting.
             if (i.mode == Invocation::Window)
                 i.mode = Invocation::Render;
             i.report = file;
             return std::nullopt;
         }},
        {QCommandLineOption("view", QCoreApplication::translate("CommandLine", "保存する絵の表示: ordinary（ふつうの線）、density（光の密度）、arrivals（接眼部に届く光）。"),
                            "ordinary|density|arrivals"),
         [](Invocation& i, const QString& view) -> std::optional<QString> {
             // Refused before either flag is assigned, so a bad view changes nothing. The
             // comparison is exact, and "Density" is refused.
             if (view != QLatin1String("ordinary") && view != QLatin1String("density") && view != QLatin1String("arrivals"))
                 return QCoreApplication::translate("CommandLine", "表示「%1」はありません。ordinary、density、arrivals のどれかを指定してください").arg(view);
             // Both flags are assigned each time, so at most one of them is true, and "ordinary"
             // clears both.
             i.density = view == QLatin1String("density");
             i.arrivals = view == QLatin1String("arrivals");
             return std::nullopt;
         }},
        {QCommandLineOption("labels", QCoreApplication::translate("CommandLine", "部品の名前（主鏡、斜鏡、接眼部、焦点、鏡筒、入口）を絵に入れます。ウィンドウでは 表示 > 名前 をオンにして開きます。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             i.labels = true;
             return std::nullopt;
         }},
        {QCommandLineOption("kind", QCoreApplication::translate("CommandLine", "以後のクリックの種類: single（単線）、scatter（散乱）、parallel（平行線）。"),
                            "single|scatter|parallel"),
         [](Invocation& i, const QString& kind) -> std::optional<QString> {
             // Maps the words accepted on the command line to ray kinds. The words in the help
             // text and in the refusal are written separately and have to be kept in step with
             // this table.
             const std::pair<const char*, RayKind> kinds[] = {
                 {"single", RayKind::Single}, {"scatter", RayKind::Scatter}, {"parallel", RayKind::Parallel}};
             for (const auto& [name, value] : kinds)
                 if (kind == QLatin1String(name)) {
                     // A kind is an action and not a setting, so it affects only the clicks after
                     // it. "--kind scatter --start 10,20 --kind single --start 30,40" changes the
                     // kind between the two presses.
                     i.actions.push_back({ReplayAction::ChooseKind, value});
                     return std::nullopt;
                 }
             return QCoreApplication::translate("CommandLine", "種類「%1」はありません。single、scatter、parallel のどれかを指定してください").arg(kind);
         },
         true},
        {QCommandLineOption("start", QCoreApplication::translate("CommandLine", "「始点をクリック」にして (X,Y) をクリックします。"), "X,Y"),
         [](Invocation& i, const QString& at) { return Press(i, at, ReplayAction::Start); }, true},
        {QCommandLineOption("end", QCoreApplication::translate("CommandLine", "「終点をクリック」で (X,Y) をクリックします。"), "X,Y"),
         [](Invocation& i, const QString& at) { return Press(i, at, ReplayAction::End); }, true},
        {QCommandLineOption("erase", QCoreApplication::translate("CommandLine", "「消去」を押します。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             // Needs neither point nor kind, so only the action's type is given and the other
             // members keep their defaults.
             i.actions.push_back({ReplayAction::Erase});
             return std::nullopt;
         },
         true},
        {QCommandLineOption("starlight",
                            QCoreApplication::translate("CommandLine", "星の光: 入口全体に角度 ANGLE 度（正は下向き）の平行光を、入口の N 行ごとに 1 本（既定 1）送ります。"),
                            "ANGLE[,N]"),
         [](Invocation& i, const QString& value) { return StarlightAction(i, value); }, true},
        {QCommandLineOption("preview", QCoreApplication::translate("CommandLine", "ウィンドウを照準プレビュー付きで開きます（終点をクリックする前に、光線がポインターを追います）。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             i.preview = true;
             return std::nullopt;
         }},
        {QCommandLineOption("study", QCoreApplication::translate("CommandLine", "ウィンドウを出さずに迷光の角度特性を調べ、CSV に書きます。")),
         [](Invocation& i, const QString&) -> std::optional<QString> {
             // The same rule as for --render: only Window is replaced, so "--render a.png --study"
             // stays Render.
             if (i.mode == Invocation::Window)
                 i.mode = Invocation::Study;
             return std::nullopt;
         }},
        {QCommandLineOption("angles",
                            QCoreApplication::translate("CommandLine", "--study の角度の範囲と刻み（度。-90 より大きく 90 より小さく。既定 -15:15:0.5）。"),
                            "FROM:TO:STEP"),
         [](Invocation& i, const QString& text) -> std::optional<QString> {
             // Either problem is set or the angles can be used, so it is tested before the list is
             // taken.
             AngleRange range = ParseAngleRange(text.toStdString());
             if (range.problem)
                 return RangeProblemText(range, text);
             // Replaces the whole list of angles. The range is local and not used again, so its
             // list can be moved.
             i.study.angles = std::move(range.angles);
             return std::nullopt;
         }},
        {QCommandLineOption("threads", QCoreApplication::translate("CommandLine", "--study に使うスレッドの数（既定: コアの数。多くて %1）。").arg(kMaxStudyThreads), "N"),
         [](Invocation& i, const QString& count) -> std::optional<QString> {
             // The ok flag tells text that is no number from a real 0, though both are refused
             // below. The field is assigned before the check, so after an error it may hold a
             // refused count; ReadAndRun ends with exit code 2 and never uses it.
             bool ok = false;
             i.study.threads = count.toInt(&ok);
             if (!ok || i.study.threads < 1)
                 return QCoreApplication::translate("CommandLine", "--threads %1: 1 以上の整数を指定してください。").arg(count);
             return std::nullopt;
         }},
        {QCommandLineOption("bounces", QCoreApplication::translate("CommandLine", "--study で散乱光を追う回数: 1（既定）、2（壁に当たった散乱光がもう一度散乱します。時間はおよそ 40 倍かかります）。"), "1|2"),
         [](Invocation& i, const QString& count) -> std::optional<QString> {
             // Compared as text, so "01" or "+1" is refused and the toInt below can only give 1 or
             // 2.
             if (count != QLatin1String("1") && count != QLatin1String("2"))
                 return QCoreApplication::translate("CommandLine", "--bounces %1: 1 か 2 を指定してください。").arg(count);
             i.study.bounces = count.toInt();
             return std::nullopt;
         }},
        {QCommandLineOption("csv", QCoreApplication::translate("CommandLine", "--study の結果を CSV で OUT に書きます（- で標準出力）。"), "OUT|-"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             // A "-" is stored like any other name; it stands for standard output.
             i.study.csv = file;
             return std::nullopt;
         }},
        {QCommandLineOption("sources",
                            QCoreApplication::translate("CommandLine", "--study で、迷光を接眼部へ送った壁の画素ごとの割合を CSV（x,y,share）で OUT に書きます（- で標準出力）。"),
                            "OUT|-"),
         [](Invocation& i, const QString& file) -> std::optional<QString> {
             i.study.sources = file;
             return std::nullopt;
         }},
        {QCommandLineOption("lang", QCoreApplication::translate("CommandLine", "この実行の言語: ja（日本語）、en（English）。ウィンドウでは 表示 > 言語 で選んだものより先です。"), "ja|en"),
         [](Invocation& i, const QString& given) -> std::optional<QString> {
             // Language codes are written in either case (EN, Ja); the refusal is said in both
             // languages, since the one asked for is not known.
             const QString code = given.toLower();
             if (!KnownLanguage(code))
                 return QCoreApplication::translate("CommandLine", "言語「%1」はありません。ja か en を指定してください / "
                                                                   "There is no language \"%1\": give ja or en").arg(given);
             // Stored in lower case, so "EN" becomes "en", the form SpeakerFor compares with. The
             // refusal above quotes the text as it was typed.
             i.language = code;
             return std::nullopt;
         }},
        {QCommandLineOption("text-size", QCoreApplication::translate("CommandLine", "この実行の文字とボタンの大きさ: 100、150、200（%）。絵の大きさは変わりません。ウィンドウでは 表示 > 文字の大きさ で選んだものより先です。"), "100|150|200"),
         [](Invocation& i, const QString& percent) -> std::optional<QString> {
             bool ok = false;
             // Spaces at the ends and percent signs are dropped, so "150" and "150%" both give
             // 150. A lone "%" leaves an empty text, which toInt reports through ok.
             const int value = percent.trimmed().remove(QLatin1Char('%')).toInt(&ok);
             if (!ok || !KnownTextSize(value))
                 return QCoreApplication::translate("CommandLine", "--text-size %1: 100、150、200 のどれかを指定してください。").arg(percent);
             i.textSize = value;
             return std::nullopt;
         }},
    };
}
