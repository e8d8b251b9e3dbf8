// The command line: parsing into actions in order, and the real program rendering without a display.
#include "program/commandline/CommandLine.h"
#include "program/commandline/CommandLineOptions.h"
#include "program/commandline/QtArguments.h"
#include "tests/support/ClickReplay.h"
#include "window/export/WindowContent.h"
#include "window/sceneswitch/CurrentScene.h"
#include "window/session/Session.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ParseRefusal.h"
#include "tests/support/ProgramRun.h"
#include "document/model/Document.h"
#include "window/ui/WindowChoices.h"
#include "document/scenefile/BuiltInScene.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Unwraps a parse that is expected to succeed. A refusal is recorded with ADD_FAILURE, which does
// not stop the test, and a default Invocation is returned, so the caller's comparisons still run
// and report beside it. The ASSERT macros cannot be used here because they need a function that
// returns void.
Invocation Parsed(const QStringList& arguments)
{
    const auto parsed = ParseCommandLine(arguments);
    if (const QString* error = std::get_if<QString>(&parsed))
        ADD_FAILURE() << error->toStdString();
    return std::get_if<Invocation>(&parsed) ? std::get<Invocation>(parsed) : Invocation{};
}

} // namespace

// The window's text size for one run, with or without its per cent sign; the language code in
// either case, kept as the program knows it; none of them when not given.
TEST(CommandLine, TextSizeAndLanguageAreReadAsAUserWritesThem)
{
    // Both ways of attaching a value are covered: as the next argument and after an equals sign.
    // With no option the result is nullopt rather than 100, so a caller can tell "not given" from
    // "100 asked for".
    const std::pair<QStringList, std::optional<int>> sizes[] = {
        {{}, std::nullopt}, {{"--text-size", "100"}, 100}, {{"--text-size", "150"}, 150}, {{"--text-size=200%"}, 200}};
    for (const auto& [arguments, percent] : sizes)
        EXPECT_EQ(Parsed(arguments).textSize, percent) << arguments.join(' ').toStdString();
    // Only 100, 150 and 200 are sizes, so 120 is refused although it is a whole number. These go
    // straight to ParseCommandLine because Parsed would record each expected refusal as a failure.
    for (const char* refused : {"0", "120", "1.5", "large", "-150"})
        EXPECT_TRUE(std::holds_alternative<QString>(ParseCommandLine({"--text-size", refused}))) << refused;
    EXPECT_EQ(Parsed({"--lang", "EN"}).language, QStringLiteral("en"));
    EXPECT_EQ(Parsed({"--lang=Ja"}).language, QStringLiteral("ja"));
}

TEST(CommandLine, ActionsKeepTheirOrderAcrossOptions)
{
    // The value "-5, 7" begins with a dash and has a blank after the comma; it must still be read
    // as the point of --end and not as another option. --kind and --end each come twice and must
    // give two actions each.
    const Invocation invocation = Parsed({"--render", "out.png", "--kind", "scatter", "--start", "200,300", "--end",
                                          "450,500", "--erase", "--kind", "parallel", "--end", "-5, 7"});
    EXPECT_EQ(invocation.mode, Invocation::Render);
    EXPECT_EQ(invocation.output, "out.png");
    // An action fills in only what its option gives and leaves the rest at the defaults, Single
    // and 0,0. So the start after "--kind scatter" still holds Single: the choice of kind is an
    // action of its own, and takes effect when the list is replayed in order.
    const std::vector<std::tuple<ReplayAction::What, RayKind, int, int>> expected{
        {ReplayAction::ChooseKind, RayKind::Scatter, 0, 0}, {ReplayAction::Start, RayKind::Single, 200, 300},
        {ReplayAction::End, RayKind::Single, 450, 500},     {ReplayAction::Erase, RayKind::Single, 0, 0},
        {ReplayAction::ChooseKind, RayKind::Parallel, 0, 0}, {ReplayAction::End, RayKind::Single, -5, 7},
    };
    // Fatal on purpose: the loop indexes both lists by the length of the expected one, and a
    // shorter result would be read past its end.
    ASSERT_EQ(invocation.actions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ReplayAction& a = invocation.actions[i];
        EXPECT_EQ(std::tuple(a.what, a.kind, a.x, a.y), expected[i]) << i;
    }
    EXPECT_EQ(Parsed({}).mode, Invocation::Window);
    EXPECT_EQ(Parsed({"--version"}).mode, Invocation::Version);
    // Help wins over version when both are given.
    EXPECT_EQ(Parsed({"--help", "--version"}).mode, Invocation::Help);
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong)
{
    // Each case pairs the arguments with a text the message must contain. Mostly that is the
    // offending value or option, but for --start alone it is --render, the option it cannot do
    // without.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--frobnicate"}, "frobnicate"},
        {{"--render", "a.png", "--kind", "sideways"}, "sideways"},
        {{"--render", "a.png", "--start", "200"}, "200"},
        {{"--render", "a.png", "--end", "1.5,2"}, "1.5,2"},
        {{"--render", "a.png", "--end", "x,y"}, "x,y"},
        {{"--render"}, "render"},
        {{"--start", "200,300"}, "--render"},
        {{"--render", "a.png", "picture.png"}, "picture.png"},
        {{"one.png", "two.png"}, "two.png"},
        {{"--render", "a.png", "--scene", "one.png", "--scene", "two.png"}, "--scene"},
        // A line break in a value quoted back is shown escaped.
        {{"--render", "a.png", "--kind", "side\nways\r"}, "side\\nways\\r"},
        {{"one.png", "two\n.png"}, "two\\n.png"},
    };
    // A single bare name is the scene for the window. This is the accepted counterpart of two
    // refusals above: a second bare name, and a bare name beside --render.
    const auto file = ParseCommandLine({"baffles.png"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(file));
    EXPECT_EQ(std::get<Invocation>(file).mode, Invocation::Window);
    EXPECT_EQ(std::get<Invocation>(file).scene, "baffles.png");
    for (const auto& [arguments, named] : cases)
        ExpectRefusedInOneLine(arguments, named);
}

TEST(CommandLine, EveryValueMustBeGivenAndEveryOptionButTheActionsOnlyOnce)
{
    // A good value for each option that takes one, and the rest of a command line it is good in.
    struct Case {
        const char* option;
        const char* value;
        // Some options are refused on their own, such as --csv without --study, so each case
        // carries the arguments that make its option acceptable.
        QStringList rest;
    };
    const Case cases[] = {
        {"render", "a.png", {}},
        {"report", "-", {}},
        {"scene", "s.png", {"--render", "a.png"}},
        {"view", "density", {"--render", "a.png"}},
        {"kind", "scatter", {"--render", "a.png"}},
        {"start", "200,300", {"--render", "a.png"}},
        {"end", "200,300", {"--render", "a.png"}},
        {"starlight", "2.5,4", {"--render", "a.png"}},
        {"angles", "0:1:1", {"--study", "--csv", "-"}},
        {"threads", "2", {"--study", "--csv", "-"}},
        {"bounces", "2", {"--study", "--csv", "-"}},
        {"csv", "out.csv", {"--study"}},
        {"sources", "s.csv", {"--study", "--csv", "-"}},
        {"new-telescope", "aperture=200,focal-length=900", {}},
        {"save-scene", "s.png", {}},
        {"lang", "en", {}},
        {"text-size", "150", {}},
    };
    // The loop runs over the program's own table of options and not over the cases. A new option
    // that takes a value therefore fails here until it is given a case.
    for (const CommandLineRow& row : CommandLineRows()) {
        // The last of an option's names is taken as its long one, and the cases are keyed by it
        // without the dashes: "--" and "threads" match the option "--threads".
        const QString option = "--" + row.option.names().back();
        // Options without a value have nothing to leave empty, and are not checked for repetition
        // here either.
        if (row.option.valueName().isEmpty())
            continue;
        const auto c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& c) { return option == QString("--") + c.option; });
        ASSERT_NE(c, std::end(cases)) << option.toStdString() << " has no case here";
        // The accepted form comes first as a control. Once it parses, the refusals below can only
        // come from the blank value or the repetition, since nothing else changes.
        const QStringList once = c->rest + QStringList{option, c->value};
        ASSERT_TRUE(std::holds_alternative<Invocation>(ParseCommandLine(once))) << once.join(' ').toStdString();
        // Three ways to give no value: an empty argument, one of blanks alone, and an equals sign
        // with nothing after it. For --threads the last is "--study --csv - --threads=".
        const QStringList refused[] = {c->rest + QStringList{option, ""}, c->rest + QStringList{option, "  "},
                                       c->rest + QStringList{option + "="}};
        for (const QStringList& arguments : refused) {
            const auto parsed = ParseCommandLine(arguments);
            ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << arguments.join(' ').toStdString();
            // The wording is checked as well as the refusal; otherwise a blank number turned down
            // as a bad number would pass for an empty value.
            EXPECT_TRUE(std::get<QString>(parsed).contains(option + QStringLiteral(" の値が空です"))) << std::get<QString>(parsed).toStdString();
        }
        // The very same value is given again, so a refusal is about the repetition and not about
        // two values that disagree. Options marked repeatable are replay actions, where a second
        // one is simply another step.
        const auto twice = ParseCommandLine(once + QStringList{option, c->value});
        if (row.repeatable) {
            EXPECT_TRUE(std::holds_alternative<Invocation>(twice)) << option.toStdString() << " is an action";
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(twice)) << option.toStdString() << " twice";
            EXPECT_TRUE(std::get<QString>(twice).contains(option + QStringLiteral(" は一度だけ"))) << std::get<QString>(twice).toStdString();
        }
    }
    const auto noFile = ParseCommandLine({""});
    ASSERT_TRUE(std::holds_alternative<QString>(noFile)) << "an empty scene file for the window";
}

TEST(CommandLine, TheStudyIsReadWithTheRestAndMixesWithNoRendering)
{
    // The sweep is first:last:step with both ends included, so -1:1:1 gives -1, 0 and 1. Its
    // leading minus must not make it look like an option.
    const Invocation study = Parsed({"--study", "--angles", "-1:1:1", "--threads", "3", "--csv", "-", "--scene", "s.png"});
    EXPECT_EQ(study.mode, Invocation::Study);
    EXPECT_EQ(study.study.angles, (std::vector<double>{-1, 0, 1}));
    EXPECT_EQ(study.study.threads, 3);
    EXPECT_EQ(study.study.csv, "-");
    EXPECT_EQ(study.scene, "s.png");
    // The parser leaves the list empty when no angles are given and does not fill in a sweep; an
    // empty list is the sign for the default.
    EXPECT_TRUE(Parsed({"--study", "--csv", "-"}).study.angles.empty()) << "the default sweep";
    EXPECT_EQ(Parsed({"--study", "--csv", "-"}).study.bounces, 1);
    EXPECT_EQ(Parsed({"--study", "--csv", "-", "--bounces", "2"}).study.bounces, 2);
    EXPECT_EQ(Parsed({"--study", "--csv", "-", "--bounces", "1"}).study.bounces, 1);
    // Help is answered before the study's own demands are checked: --study without --csv is
    // refused below, yet with --help on either side of it the line is accepted.
    EXPECT_EQ(Parsed({"--study", "--help"}).mode, Invocation::Help);
    EXPECT_EQ(Parsed({"--help", "--study"}).mode, Invocation::Help);

    // The study and rendering exclude each other in either order, and the study's options need
    // --study itself. Numbers are read strictly: "2.0" and " 2" are no bounce counts, and the
    // message repeats the value untrimmed, hence the two blanks in "--bounces  2".
    const std::pair<QStringList, const char*> refused[] = {
        {{"--study", "--csv", "-", "--render", "a.png"}, "--render"},
        {{"--render", "a.png", "--study", "--csv", "-"}, "--render"},
        {{"--study", "--csv", "-", "--start", "200,300"}, "--start"},
        {{"--csv", "-"}, "--study"},
        {{"--render", "a.png", "--angles", "0:1:1"}, "--study"},
        {{"--study"}, "--csv"},
        {{"--study", "--csv", "-", "--angles", "-90:0:1"}, "-90"},
        {{"--study", "--csv", "-", "--angles", "+-1:1:1"}, "+-1"},
        {{"--study", "--csv", "-", "--threads", "0"}, "--threads"},
        {{"--study", "--csv", "-", "--bounces", "3"}, "--bounces 3"},
        {{"--study", "--csv", "-", "--bounces", "0"}, "--bounces 0"},
        {{"--study", "--csv", "-", "--bounces", "2.0"}, "--bounces 2.0"},
        {{"--study", "--csv", "-", "--bounces", " 2"}, "--bounces  2"},
        {{"--render", "a.png", "--bounces", "2"}, "--study"},
        {{"--bounces", "2"}, "--bounces"},
    };
    for (const auto& [arguments, named] : refused) {
        const auto parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << arguments.join(' ').toStdString();
        EXPECT_TRUE(std::get<QString>(parsed).contains(QString::fromUtf8(named))) << std::get<QString>(parsed).toStdString();
    }
}

TEST(CommandLineProgram, IgnoredMetadataIsSaidOnStandardErrorOneLineEachAndTheRenderingGoesOn)
{
    const QString scene = QStringLiteral(PHOTONWALK_SCENE_CORPUS) + "/good-metadata-malformed.png";
    QTemporaryDir folder;
    // Both kinds of output read the scene, so both must give the notes. With the report on
    // standard output, the notes on standard error do not mix with its JSON.
    for (const QStringList& output : {QStringList{"--render", "out.png"}, QStringList{"--report", "-"}}) {
        const ProgramRun run = RunProgram(output + QStringList{"--scene", scene}, folder.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList said = run.err.split('\n').filter("photonwalk:");
        // The count must be exact, since the lines are then indexed. It also shows that each
        // ignored entry is said once, the eyepiece before the entrance, while the exit code stays
        // 0.
        ASSERT_EQ(said.size(), 2) << run.err.toStdString();
        EXPECT_TRUE(said[0].contains("Photonwalk-Eyepiece") && said[0].contains("336,95,385") && said[0].contains("left,top,right,bottom"))
            << said[0].toStdString();
        EXPECT_TRUE(said[1].contains("Photonwalk-Entrance") && said[1].contains("1000,0,0")) << said[1].toStdString();
    }
    EXPECT_TRUE(QFile::exists(folder.filePath("out.png")));
}

TEST_F(FormTest, RenderWritesWhatTheWindowShowsAfterTheSameClicks)
{
    // The last start, at 600,234, is not on a white place and is refused. It is there to show that
    // a refusal leaves the picture drawn so far alone and does not end the run with an error.
    const QStringList actions{"--kind", "scatter", "--start", "200,300", "--end", "450,500", "--kind",
                              "parallel", "--end", "700,260", "--start", "600,234"};
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(QStringList{"--render", "out.png"} + QStringList(actions), folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("白い場所をクリックしてください"))) << "the refusal goes to standard error";

    Document document(BuiltInScene());
    Session session(*Form1, document);
    // Nothing reads this object by name, but it needs one: a temporary would be destroyed at the
    // end of this statement, before the actions are replayed.
    const ChoicesShown choices(*Form1, document);
    // The same action list is put through the parser again, so the window replays what the program
    // was given. The --render is there only because actions are refused without it; x.png is not
    // written by parsing.
    const auto parsed = std::get<Invocation>(ParseCommandLine(QStringList{"--render", "x.png"} + QStringList(actions)));
    ReplayActions(*Form1, document, session, parsed.actions);
    EXPECT_EQ(boxes.size(), 1u) << "the same refusal in the window";
    const QImage window = RasterPicture(ContentOf(*Form1, session));
    // QImage's comparison takes the pixel format into account, so the picture read back from the
    // file is brought to RGB32 before it is compared.
    const QImage rendered = QImage(folder.filePath("out.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(rendered, window);
    // Ties the drawn content to what the widget itself shows. The panel is taller than the
    // picture, 745 rows against 700, so the grab is cut to the picture.
    EXPECT_EQ(window, Form1->Panel1->grab(QRect(0, 0, 1000, 700)).toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(FormTest, RenderOpensTheSceneBeforeTheActionsAndRefusesABadOneWithExitOne)
{
    const QString corpus = QStringLiteral(PHOTONWALK_SCENE_CORPUS);
    const QStringList actions{"--kind", "scatter", "--start", "420,420", "--end", "900,300"};
    QTemporaryDir folder;
    // The scene is opened first wherever it stands among the actions.
    const ProgramRun run = RunProgram(QStringList{"--render", "out.png"} + actions + QStringList{"--scene", corpus + "/good-baffles.png"},
                                   folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    Document document(BuiltInScene());
    Session session(*Form1, document);
    const ChoicesShown choices(*Form1, document);
    CurrentScene scene(*Form1, document);
    // Here the scene is opened by hand before the replay, which is the order the program must keep
    // although --scene stands last on its command line. Tracing first would send the rays through
    // the built-in scene.
    ASSERT_TRUE(scene.Open(corpus + "/good-baffles.png"));
    ReplayActions(*Form1, document, session, std::get<Invocation>(ParseCommandLine(QStringList{"--render", "x.png"} + actions)).actions);
    const QImage rendered = QImage(folder.filePath("out.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(rendered, RasterPicture(ContentOf(*Form1, session)));
    // Two equal pictures could both lack the scene. This pixel lies on a baffle and must be black,
    // which shows that the scene was really opened.
    EXPECT_EQ(rendered.pixel(561, 245), qRgb(0, 0, 0)) << "a baffle of the scene";

    // The picture is one row short, 699 instead of 700. The command line itself is well formed, so
    // this is exit code 1 and not the 2 of bad arguments.
    const ProgramRun refused = RunProgram({"--render", "bad.png", "--scene", corpus + "/bad-wrong-size.png"}, folder.path());
    EXPECT_EQ(refused.exitCode, 1);
    // One line of the program's, in both languages (Qt may add its own notes about the environment).
    const QStringList said = refused.err.split('\n').filter("photonwalk:");
    ASSERT_EQ(said.size(), 1) << refused.err.toStdString();
    EXPECT_TRUE(said[0].contains("1000 × 699") && said[0].contains("A scene must be")) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("画素の画像が必要です"))) << said[0].toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("bad.png")));
}

TEST(CommandLineProgram, ExitCodesForHelpVersionBadArgumentsAndUnwritableFiles)
{
    QTemporaryDir folder;
    const ProgramRun help = RunProgram({"--help"}, folder.path());
    EXPECT_EQ(help.exitCode, 0);
    // Walks the option table, so an option added there without reaching the help text fails here.
    for (const CommandLineRow& row : CommandLineRows())
        EXPECT_TRUE(help.out.contains("--" + row.option.names().back().toUtf8())) << row.option.names().back().toStdString();
    EXPECT_TRUE(help.out.contains("--study") && help.out.contains("--csv")) << help.out.toStdString();
    const ProgramRun studyHelp = RunProgram({"--study", "--help"}, folder.path());
    EXPECT_EQ(studyHelp.exitCode, 0) << studyHelp.err.toStdString();
    // There is one help for the whole program: --study beside --help does not select a help of its
    // own.
    EXPECT_EQ(studyHelp.out, help.out);
    const ProgramRun version = RunProgram({"--version"}, folder.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("photonwalk ")) << version.out.toStdString();

    const ProgramRun bad = RunProgram({"--render", "out.png", "--kind", "sideways"}, folder.path());
    EXPECT_EQ(bad.exitCode, 2);
    // Trimming removes the closing line break, so no break left means exactly one line of message.
    EXPECT_EQ(bad.err.trimmed().count('\n'), 0) << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains("sideways"));

    // The folder "missing" does not exist and is not made for the output. The arguments are sound
    // and the run fails at writing, hence 1; the path is repeated as it was given.
    const ProgramRun unwritable = RunProgram({"--render", "missing/out.png", "--start", "200,300"}, folder.path());
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains("missing/out.png")) << unwritable.err.toStdString();
    // A name ending in .jpg gets past the parsing and fails the run instead, so it too gives 1.
    const ProgramRun unknown = RunProgram({"--render", "out.jpg"}, folder.path());
    EXPECT_EQ(unknown.exitCode, 1);
    // Looks at the folder after all the runs above, the refused ones included. Hidden files are
    // listed too, because a half-written temporary file may be one.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no file, not even a part";
}

// Qt's own options, which every Qt program takes, are the application object's: the program's parser
// never sees them, and a misspelt one is still refused.
TEST(CommandLine, QtsOwnOptionsAreLeftToTheApplication)
{
    struct Case {
        // What goes in, and what must be left for the program's parser, in the same order.
        QStringList given, own;
    };
    // An option of Qt's that takes a value takes the next argument with it unless the value is
    // attached, while -reverse stands alone and with "=1" is no longer recognised. "-style.png"
    // stays because it is the value of --scene, and the misspelt -platfrom stays so that the
    // parser can refuse it.
    const Case cases[] = {
        {{"-platform", "offscreen", "--render", "x.png"}, {"--render", "x.png"}},
        {{"--platform", "xcb", "--version"}, {"--version"}},
        {{"-style=fusion", "-reverse", "scene.png"}, {"scene.png"}},
        {{"-display", ":1", "-geometry", "800x600+0+0", "--kind", "scatter"}, {"--kind", "scatter"}},
        {{"--scene", "-style.png"}, {"--scene", "-style.png"}},
        {{"-platfrom", "offscreen"}, {"-platfrom", "offscreen"}},
        {{"-reverse=1"}, {"-reverse=1"}},
        {{"-"}, {"-"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithoutQtArguments(c.given), c.own) << c.given.join(' ').toStdString();
}

TEST(CommandLineProgram, QtsOwnOptionsPassThroughToTheApplication)
{
    QTemporaryDir folder;
    const ProgramRun version = RunProgram({"-platform", "offscreen", "--version"}, folder.path());
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    const ProgramRun render = RunProgram({"-platform", "offscreen", "-style", "fusion", "--render", "out.png", "--start", "200,300"},
                                         folder.path());
    // The render must also leave a readable picture, which shows that the arguments after Qt's
    // were neither swallowed nor shifted.
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    EXPECT_FALSE(QImage(folder.filePath("out.png")).isNull());
    // The misspelt option reaches the parser and is refused with 2, even though --version is also
    // asked for.
    const ProgramRun typo = RunProgram({"-platfrom", "offscreen", "--version"}, folder.path());
    EXPECT_EQ(typo.exitCode, 2);
}

// --lang chooses the language of all the program says for one run; Japanese, both lines where a
// text carries both, is what it says with nothing chosen.
TEST(CommandLineProgram, LangChoosesTheLanguageOfAllThatIsSaid)
{
    const QString kMalformed = QStringLiteral(PHOTONWALK_SCENE_CORPUS) + "/good-metadata-malformed.png";
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* said;    // on standard output for help, on standard error otherwise
        const char* notSaid; // may be empty
    };
    // A case checks one text that must be there and one that must not, so a message in both
    // languages takes two rows, as for "fr", which chooses no language. /dev/zero has no end, so
    // it must be turned down by its type and not by reading it. The last three rows ask for the
    // window and end with 1 for want of a display.
    const Case cases[] = {
        {{"--help"}, 0, "この説明を表示して終わります。", "Shows this help"},
        {{"--lang", "en", "--help"}, 0, "Shows this help and exits.", "この説明"},
        {{"--lang=en", "--help"}, 0, "Photonwalk: draws the paths of light", "ニュートン"},
        {{"--lang", "fr"}, 2, "言語「fr」はありません", ""},
        {{"--lang", "fr"}, 2, "There is no language \"fr\"", ""},
        {{"--lang", "EN", "--help"}, 0, "Shows this help and exits.", "この説明"},
        {{"--lang=Ja", "--help"}, 0, "この説明を表示して終わります。", "Shows this help"},
        {{"--lang", "en", "--text-size", "120"}, 2, "--text-size 120: Give 100, 150 or 200", "どれか"},
        {{"--lang", "en", "--text-size", "150", "--render", "a.png"}, 2, "--text-size only when opening the window", "ウィンドウ"},
        {{"--lang", "en", "--lang", "ja"}, 2, "Give --lang only once", ""},
        {{"--lang", "en", "--render", "a.png", "--kind", "sideways"}, 2, "There is no kind \"sideways\"", "種類"},
        {{"--render", "out.png", "--scene", "missing.png"}, 1, "missing.png」を読めません", ""},
        {{"--render", "out.png", "--scene", "missing.png"}, 1, "Cannot read \"missing.png\"", ""},
        {{"--lang", "ja", "--render", "out.png", "--scene", "missing.png"}, 1, "missing.png」を読めません", "Cannot read"},
        {{"--lang", "en", "--render", "out.png", "--scene", "missing.png"}, 1, "Cannot read \"missing.png\"", "読めません"},
        {{"--render", "out.png", "--scene", "/dev/zero"}, 1, "「zero」は通常のファイルではなく、キャラクターデバイスです。", ""},
        {{"--render", "out.png", "--scene", "/dev/zero"}, 1, "\"zero\" is not a regular file but a character device.", ""},
        {{"--lang", "ja", "--render", "out.png", "--scene", "/dev/zero"}, 1, "キャラクターデバイスです", "character device"},
        {{"--lang", "en", "--render", "out.png", "--scene", "/dev/zero"}, 1, "not a regular file but a character device", "キャラクター"},
        {{"--render", "out.png", "--scene", kMalformed}, 0, "の値「336,95,385」は読めないため無視しました。left,top,right,bottom の形で", ""},
        {{"--render", "out.png", "--scene", kMalformed}, 0, "value \"336,95,385\" of \"good-metadata-malformed.png\" cannot be read and was ignored. It must be left,top,right,bottom", ""},
        {{"--lang", "ja", "--render", "out.png", "--scene", kMalformed}, 0, "読めないため無視しました", "was ignored"},
        {{"--lang", "en", "--render", "out.png", "--scene", kMalformed}, 0, "cannot be read and was ignored", "無視"},
        {{"--lang", "en", "--render", "out.png", "--start", "600,234"}, 0, "Please click a white place", "白い場所"},
        {{"--lang", "en", "--study", "--angles", "0:0:1", "--threads", "100", "--csv", "out.csv"}, 0, "--threads 100: Too many", "多すぎる"},
        {{"--lang", "en", "--render", "."}, 2, "is a folder", "フォルダー"},
        {{"--lang", "en"}, 1, "No X or Wayland display", "ディスプレイ"},
        {{"--lang", "ja"}, 1, "ディスプレイがありません", "No X"},
        {{}, 1, "ディスプレイがありません。デスクトップのセッションの中で起動してください。 / No X or Wayland display", ""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that out.png or out.csv from one run is not there for the
        // next.
        QTemporaryDir folder;
        const ProgramRun run = RunProgram(c.arguments, folder.path());
        // Help that succeeds is on standard output; everything else a case looks for, including
        // the notes of runs that end with 0, is on standard error.
        const QString said = c.exitCode == 0 && c.arguments.contains("--help") ? QString::fromUtf8(run.out) : run.err;
        const std::string what = c.arguments.join(' ').toStdString() + ": " + said.toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << what;
        // Skipped when no unwanted text is given: contains() is true for an empty string, so the
        // check would fail on any output.
        if (*c.notSaid) {
            EXPECT_FALSE(said.contains(QString::fromUtf8(c.notSaid))) << what;
        }
        // A refused command line is one line, even where it is said in both languages.
        if (c.exitCode == 2) {
            EXPECT_EQ(run.err.trimmed().count('\n'), 0) << what;
        }
    }
    // Japanese chosen is the text as written: the help byte for byte the same as with nothing chosen.
    const QByteArray help = RunProgram({"--help"}).out;
    EXPECT_EQ(RunProgram({"--lang", "ja", "--help"}).out, help);
    // The program is named as in Japanese, not by the path it was started by.
    const QByteArray english = RunProgram({"--lang", "en", "--help"}).out;
    // Only the first lines are compared, since the rest is translated.
    EXPECT_EQ(english.left(english.indexOf('\n')), help.left(help.indexOf('\n'))) << english.toStdString();
}

// The manual page names every option --help lists, each as an entry of its own under OPTIONS.
TEST(CommandLine, TheManualPageNamesEveryOptionOfTheHelp)
{
    QFile page(QStringLiteral(PHOTONWALK_SOURCE_DIR "/packaging/photonwalk.1.in"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // The search is cut to start at the OPTIONS heading, so an option mentioned only earlier, in
    // the synopsis say, does not count as described.
    const QString options = text.mid(text.indexOf(QStringLiteral(".SH OPTIONS")));
    ASSERT_FALSE(options.isEmpty());
    for (const CommandLineRow& row : CommandLineRows()) {
        // As troff writes a dash: \-
        const QString name = QStringLiteral("\\-\\-") + QString(row.option.names().back()).replace(u'-', QStringLiteral("\\-"));
        // An entry is a .TP line followed at once by a .B, .BI or .BR line with the name anywhere
        // on it, so a short form may come first. The character after the name must end it:
        // \-\-save would not be satisfied by \-\-save\-scene, where a backslash follows. The name
        // is escaped because its backslashes would otherwise be read as part of the pattern.
        const QRegularExpression entry(QStringLiteral("\\.TP\\n\\.B[IR]? [^\\n]*") + QRegularExpression::escape(name) + QStringLiteral("[ \"\\n,]"));
        EXPECT_TRUE(entry.match(options).hasMatch()) << name.toStdString();
    }
}
