// The real window in each language: what every control, menu entry and box says with nothing
// chosen, with Japanese chosen and with English chosen, Qt's own texts with them, and the language menu.
#include "window/app/settings/ProgramSettings.h"
#include "window/app/translations/Language.h"
#include "document/language/ChosenLanguage.h"
#include "document/scenefile/LoadScene.h"
#include "window/studywindow/StudyWindow.h"
#include "tests/support/FormFixture.h"
#include "window/workbench/Workbench.h"

#include <QAbstractAxis>
#include <QAction>
#include <QChart>
#include <QDialogButtonBox>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Three cases and not two: with nothing chosen the window shows Japanese, yet a refused scene is
// then reported in both languages and the status tooltip is English, so Nothing and Japanese can't
// share their expectations.
enum class Chosen { Nothing, Japanese, English };

// Supplies the last part of each test's name, so a failure reads as .../Japanese and not as a bare
// index. The names have to be distinct and made of letters, digits or underscores, which
// googletest demands.
std::string Name(const ::testing::TestParamInfo<Chosen>& info)
{
    switch (info.param) {
    case Chosen::Nothing: return "NothingChosen";
    case Chosen::Japanese: return "Japanese";
    case Chosen::English: return "English";
    }
    return "?";
}

// A remembered choice as it was before the test, put back after it.
class RememberedLanguageKept {
public:
    // Whether the key exists is read apart from its value, since a key that was absent must be
    // removed again afterwards; writing back the empty QVariant would leave an entry where there
    // was none.
    RememberedLanguageKept() : had_(ProgramSettings().contains(kKey)), value_(ProgramSettings().value(kKey)) {}
    ~RememberedLanguageKept()
    {
        if (had_)
            ProgramSettings().setValue(kKey, value_);
        else
            ProgramSettings().remove(kKey);
    }

private:
    static inline const QString kKey = QStringLiteral("view/language");
    bool had_;
    QVariant value_;
};

// Runs each test below once per language. The language has to be in use before FormTest::SetUp,
// and `kept`, being a member, reads the stored choice before SetUp and puts it back after
// TearDown, so a test may write to the settings freely.
class LanguageTest : public FormTest, public ::testing::WithParamInterface<Chosen> {
protected:
    // A failed ASSERT_TRUE returns from here at once: the base's SetUp is not run, bench stays
    // null, and googletest skips the test body but still calls TearDown.
    void SetUp() override
    {
        // The window's texts are made in the language in use when it is made, as at start-up.
        switch (GetParam()) {
        case Chosen::Nothing: UseDefaultLanguage(); break;
        case Chosen::Japanese: ASSERT_TRUE(UseLanguage(QStringLiteral("ja"))); break;
        case Chosen::English: ASSERT_TRUE(UseLanguage(QStringLiteral("en"))); break;
        }
        FormTest::SetUp();
        bench = &AttachWorkbench(*Form1);
    }
    // The base is torn down while the test's language is still in use. The default comes last, so
    // that no choice leaks into the next test of the same process.
    void TearDown() override
    {
        FormTest::TearDown();
        UseDefaultLanguage();
    }
    // False for Nothing as well as for Japanese, so In() expects the Japanese text when nothing is
    // chosen. A test where those two cases differ has to ask GetParam() itself.
    bool English() const { return GetParam() == Chosen::English; }
    // The text expected in the language of the test.
    QString In(const char* japanese, const char* english) const { return QString::fromUtf8(English() ? english : japanese); }

    Workbench* bench = nullptr;
    RememberedLanguageKept kept;
};

// The index counts the entries of the bar from 0 and must be in range: 0 is File, 1 Edit, 2 View.
QMenu* MenuOf(QMenuBar& bar, int index) { return bar.actions().at(index)->menu(); }

// The index counts only entries that open a submenu, because found++ is reached only after
// action->menu() held. With a plain entry, submenu A, another plain entry and submenu B, index 1
// gives B: A compares 0 with 1 and raises found, then B compares 1 with 1. Null when there are
// fewer submenus.
QMenu* SubMenu(QMenu* menu, int index)
{
    int found = 0;
    for (QAction* action : menu->actions())
        if (action->menu() && found++ == index)
            return action->menu();
    return nullptr;
}

} // namespace

TEST_P(LanguageTest, EveryControlOfThePanelSpeaksTheLanguage)
{
    // The captions are copied into the table here, before the press further down changes Label1.
    // The comparison is exact, trailing blank included: a full-width space in Japanese, an
    // ordinary one in English.
    const std::tuple<QString, const char*, const char*> controls[] = {
        {Form1->BitBtn1->text(), "消去", "Erase"},
        {Form1->GroupBox1->title(), "種類", "Kind"},
        {Form1->RadioButton1->text(), "単線", "Single"},
        {Form1->RadioButton2->text(), "散乱", "Scatter"},
        {Form1->RadioButton3->text(), "平行線", "Parallel"},
        {Form1->GroupBox2->title(), "座標", "Coordinates"},
        {Form1->Label1->text(), "始点　", "Start "},
        {Form1->Label2->text(), "終点　", "End "},
        {Form1->GroupBox3->title(), "マウス", "Mouse"},
        {Form1->RadioButton4->text(), "始点をクリック", "Click start"},
        {Form1->RadioButton5->text(), "終点をクリック", "Click end"},
    };
    for (const auto& [shown, japanese, english] : controls)
        EXPECT_EQ(shown, In(japanese, english));
    // A caption has room for its whole text, and the controls keep their places.
    const std::pair<QAbstractButton*, QStyle::SubElement> buttons[] = {
        {Form1->RadioButton1, QStyle::SE_RadioButtonContents}, {Form1->RadioButton2, QStyle::SE_RadioButtonContents},
        {Form1->RadioButton3, QStyle::SE_RadioButtonContents}, {Form1->RadioButton4, QStyle::SE_RadioButtonContents},
        {Form1->RadioButton5, QStyle::SE_RadioButtonContents}, {Form1->BitBtn1, QStyle::SE_PushButtonContents}};
    // The style is asked how much of the button is left for its caption once the indicator or
    // frame is taken off, and the caption's width in the button's own font must fit in that. The
    // option needs the button's state and size from initFrom first, since the style computes the
    // room from them.
    for (const auto& [button, contents] : buttons) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(contents, &option, button);
        EXPECT_GE(room.width(), button->fontMetrics().horizontalAdvance(button->text())) << button->objectName().toStdString();
        EXPECT_LE(button->geometry().right(), button->parentWidget()->width()) << button->objectName().toStdString();
    }
    EXPECT_EQ(Form1->BitBtn1->geometry().topLeft(), QPoint(304, 712));
    EXPECT_EQ(Form1->RadioButton2->geometry().topLeft(), QPoint(80, 16));
    // QRect::right() is x + width - 1, so for the Japanese geometry of 80 and 49 it is 128, and
    // RadioButton3 has to begin at 129 or later. A longer English caption may widen the button
    // only up to its neighbour.
    EXPECT_LT(Form1->RadioButton2->geometry().right(), Form1->RadioButton3->x());
    if (!English()) {
        EXPECT_EQ(Form1->RadioButton2->geometry(), QRect(80, 16, 49, 17)) << "the Japanese panel as it always was";
    }

    // The read-outs after a press.
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(600, 400));
    // Only the beginning is compared, as the coordinates follow the bracket.
    EXPECT_TRUE(Form1->Label1->text().startsWith(In("始点 (", "Start ("))) << Form1->Label1->text().toStdString();
}

TEST_P(LanguageTest, EveryMenuAndEntrySpeaksTheLanguage)
{
    QStringList menus;
    for (QAction* menu : bench->MenuBar().actions())
        menus << menu->text();
    // The whole list is compared at once, so a missing, additional or reordered menu fails as well
    // as a wrong text.
    EXPECT_EQ(menus, English() ? QStringList({"&File", "&Edit", "&View", "&Analysis", "&Help"})
                               : QStringList({"ファイル(&F)", "編集(&E)", "表示(&V)", "解析(&A)", "ヘルプ(&H)"}));
    const std::tuple<const char*, const char*, const char*> entries[] = {
        {"openscene", "シーンを開く(&O)…", "&Open Scene…"},   {"savescene", "シーンを保存(&N)…", "Save Sce&ne…"},
        {"save", "画像を保存(&S)…", "&Save Picture…"},        {"print", "印刷(&P)…", "&Print…"},
        {"quit", "終了(&X)", "&Quit"},                        {"undo", "元に戻す(&U)", "&Undo"},
        {"redo", "やり直し(&R)", "&Redo"},                    {"copy", "画像をコピー(&C)", "&Copy Picture"},
        {"erase", "消去(&D)", "&Erase"},                      {"editscene", "シーンを編集(&M)", "Edit Scene (&M)"},
        {"zoomfit", "ウィンドウに合わせる(&W)", "Fit to &Window"}, {"density", "光の密度(&L)", "&Light Density"},
        {"preview", "照準プレビュー(&P)", "Aim &Preview"},     {"study", "迷光の角度特性(&S)…", "&Stray Light by Angle…"},
        {"howto", "使い方(&H)", "&How to Use"},               {"about", "Photonwalk について(&A)", "&About Photonwalk"},
    };
    for (const auto& [name, japanese, english] : entries) {
        // Entries are looked up by a name that is the same in every language. The assertion ends
        // the test on an unknown name, before the next line would dereference null.
        ASSERT_NE(bench->Action(name), nullptr) << name;
        EXPECT_EQ(bench->Action(name)->text(), In(japanese, english)) << name;
    }
    EXPECT_EQ(SubMenu(MenuOf(bench->MenuBar(), 0), 0)->title(), In("サンプル(&E)", "Sampl&es"));
    const QList<QAction*> samples = SubMenu(MenuOf(bench->MenuBar(), 0), 0)->actions();
    // front() and back() must not be called on an empty list.
    ASSERT_FALSE(samples.isEmpty());
    EXPECT_EQ(samples.front()->text(), In("内蔵のニュートン式望遠鏡", "Built-in Newtonian telescope"));
    EXPECT_EQ(samples.back()->text(), In("口径 150 mm F3 放物面鏡", "150 mm f/3 paraboloid"));
    EXPECT_EQ(samples.back()->toolTip(), In("同じ明るさの放物面鏡は、光を一点に集めます。", "A paraboloid just as fast brings it to one point."));
    EXPECT_EQ(bench->MenuBar().findChild<QMenu*>(QStringLiteral("textsize"))->title(), In("文字の大きさ(&Z)", "Text Si&ze"));
    QMenu* materials = SubMenu(MenuOf(bench->MenuBar(), 1), 0);
    EXPECT_EQ(materials->title(), In("素材(&T)", "Ma&terial"));
    QStringList materialNames;
    for (QAction* action : materials->actions())
        materialNames << action->text();
    EXPECT_EQ(materialNames, English() ? QStringList({"wall", "flocking", "black anodised aluminium", "free space", "horizontal mirror", "concave mirror", "diagonal mirror"})
                                       : QStringList({"壁", "植毛紙", "黒アルマイト", "空間", "平面鏡", "凹面鏡", "斜鏡"}));
    // The language menu is found by either name, whichever language is shown.
    QMenu* languages = SubMenu(MenuOf(bench->MenuBar(), 2), 0);
    ASSERT_NE(languages, nullptr);
    // The mnemonic mark may stand inside a word and would then break the search for it. The title
    // is copied first, because remove() changes the string it is called on.
    const QString title = QString(languages->title()).remove('&');
    EXPECT_TRUE(title.contains("言語") && title.contains("Language")) << title.toStdString();
    QStringList names;
    for (QAction* action : languages->actions()) {
        names << action->text();
        EXPECT_TRUE(action->isCheckable());
        // Exactly the entry of the language shown may be ticked; with nothing chosen that is the
        // Japanese one.
        EXPECT_EQ(action->isChecked(), action->objectName() == (English() ? "language-en" : "language-ja"));
    }
    // Each language is named in itself, so this list is the same in all three runs.
    EXPECT_EQ(names, QStringList({"日本語", "English"}));
}

TEST_P(LanguageTest, EveryBoxSpeaksTheLanguage)
{
    // The refusal of a press on a wall.
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(600, 234)); // the upper tube wall
    // `boxes` grows by one with each message in this test, from 1 to 4. The size is asserted
    // before each index is used, so a box that did not come ends the test and is not read out of
    // range.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, In("白い場所をクリックしてください", "Please click a white place"));
    bench->ShowHowTo();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.startsWith(In("使い方\n", "How to use\n"))) << boxes[1].text.toStdString();
    // The help quotes the caption of a radio button. Comparing with English() checks both
    // directions: the English help must contain it and the Japanese help must not.
    EXPECT_EQ(boxes[1].text.contains("Click start"), English());
    // A scene refused: both languages with nothing chosen, as it always was, or the chosen one alone.
    EXPECT_FALSE(bench->Scenes().Open(QStringLiteral("/nonexistent/scene.png")));
    ASSERT_EQ(boxes.size(), 3u);
    // Each language is looked for by itself, which gives three outcomes: Nothing finds both,
    // Japanese only the first, English only the second.
    const bool japanese = boxes[2].text.contains("読めません"), english = boxes[2].text.contains("Cannot read");
    EXPECT_EQ(japanese, GetParam() != Chosen::English) << boxes[2].text.toStdString();
    EXPECT_EQ(english, GetParam() != Chosen::Japanese) << boxes[2].text.toStdString();
    // The closing message.
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    EXPECT_TRUE(Form1->close());
    ASSERT_EQ(boxes.size(), 4u);
    // The closing message begins the same in every language, so the expectation doesn't go through
    // In().
    EXPECT_TRUE(boxes[3].text.startsWith("Photonwalk\nCopyright")) << boxes[3].text.toStdString();
}

TEST_P(LanguageTest, TheStatusLineSpeaksTheLanguageAndItsTooltipEnglishUnlessJapaneseIsChosen)
{
    EXPECT_EQ(bench->Status().Text(), In("まだ光線はありません", "No rays yet"));
    const QString tip = bench->Status().toolTip();
    // With nothing chosen the line and its tooltip differ: Japanese in the line, English in the
    // tooltip. Hence the test for Chosen::Japanese, where In() would expect Japanese for Nothing
    // too.
    EXPECT_EQ(tip, GetParam() == Chosen::Japanese ? QStringLiteral("まだ光線はありません") : QStringLiteral("No rays yet"));
    // The first press sets the start and the second the end, which draws a ray for the status line
    // to report on.
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(100, 400));
    EXPECT_TRUE(bench->Status().Text().startsWith(In("主光線: ", "Main ray: "))) << bench->Status().Text().toStdString();
}

TEST_P(LanguageTest, TheStudyWindowAndItsChartSpeakTheLanguage)
{
    // The study is never started here, so an empty scene is enough for the callback; only the
    // texts present from construction are read.
    StudyWindow window(nullptr, [] { return StudiedScene{}; });
    EXPECT_EQ(window.windowTitle(), In("迷光の角度特性", "Stray Light by Angle"));
    EXPECT_EQ(window.findChild<QPushButton*>("start")->text(), In("開始", "Start"));
    EXPECT_EQ(window.findChild<QPushButton*>("cancel")->text(), In("中止", "Cancel"));
    EXPECT_EQ(window.findChild<QLabel*>("status")->text(),
              In("角度の範囲と刻みを選んで「開始」を押してください。", "Choose the range and step of the angle and press \"Start\"."));
    EXPECT_EQ(window.Chart()->title(), In("接眼部に届く光の割合（実線: 直接光、破線: 散乱光）", "Share of the light reaching the eyepiece (solid: direct, dashed: scattered)"));
    QStringList axes;
    for (QAbstractAxis* axis : window.Chart()->axes())
        axes << axis->titleText();
    EXPECT_EQ(axes, English() ? QStringList({"Angle of incidence (degrees, positive points down on the screen)", "Share % (log; 0 not drawn)"})
                              : QStringList({"入射角 (度、正は画面の下向き)", "割合 (%、対数目盛、0 は描かない)"}));
    // What remains after leaving out the two labels known by name are the captions of the input
    // rows. findChildren promises no order that matches the form, so both lists are sorted before
    // they are compared.
    QStringList rows;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->objectName() != "status" && label->objectName() != "pointed")
            rows << label->text();
    rows.sort();
    QStringList expected = English() ? QStringList({"From angle", "To angle", "Step"}) : QStringList({"開始角", "終了角", "刻み"});
    expected.sort();
    EXPECT_EQ(rows, expected);
}

// Qt's own dialogs (the file, print and colour dialogs, a box's buttons) in the same language.
TEST_P(LanguageTest, QtsOwnTextsSpeakTheLanguage)
{
    // Built inside the test, and so after SetUp has put the language in use, because the standard
    // buttons take their texts when they are created.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), In("キャンセル", "Cancel"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), In("保存", "Save"));
}

// Choosing a language is remembered for the next start, which the box says in that language; a
// restart now is offered only while it would lose nothing.
TEST_P(LanguageTest, TheLanguageMenuRemembersTheChoiceAndOffersARestartOnlyWhenNothingIsLost)
{
    QMenu* languages = SubMenu(MenuOf(bench->MenuBar(), 2), 0);
    ASSERT_NE(languages, nullptr);
    // Finds an entry by its object name, such as "language-en", and not by its text.
    const auto entry = [&](const char* code) { return languages->findChild<QAction*>(QStringLiteral("language-") + code); };
    const char* other = English() ? "ja" : "en";
    const char* same = English() ? "en" : "ja";
    // The message is expected in the language being switched to, so the English run waits for
    // Japanese text and the other two for English.
    const QString later = English() ? QStringLiteral("言語は次に Photonwalk を起動したときから変わります。")
                                    : QStringLiteral("The language changes the next time Photonwalk starts.");
    std::vector<QStringList> questions;
    // Captured by reference: setting it to true further down changes the reply to the questions
    // that follow.
    bool answer = false;
    int restarts = 0;
    SetQuestionAnswerer([&](const QString& text, const QString& yes, const QString& no) {
        questions.push_back({text, yes, no});
        return answer;
    });
    // The answerer refers to local variables, so it must be taken away before they go. This guard
    // is declared after them and is therefore destroyed first, also when an ASSERT leaves the test
    // early.
    const auto noQuestions = qScopeGuard([] { SetQuestionAnswerer(nullptr); });
    bench->SetRestart([&] { ++restarts; });

    // Choosing the language already shown still stores it, which matters in the Nothing run, where
    // it turns no choice into a remembered one.
    entry(same)->trigger();
    EXPECT_TRUE(boxes.empty() && questions.empty()) << "the language in use needs no restart";
    EXPECT_EQ(RememberedLanguage(), same);

    // Nothing drawn yet: a restart is offered, in the new language, and declined.
    entry(other)->trigger();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0][0].startsWith(later)) << questions[0][0].toStdString();
    EXPECT_EQ(questions[0][1], English() ? QStringLiteral("今すぐ再起動") : QStringLiteral("Restart Now"));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(RememberedLanguage(), other);
    EXPECT_TRUE(entry(other)->isChecked());
    answer = true;
    entry(same)->trigger(); // back to the one in use: nothing to restart for
    // This is the second question: the declined one was the first, and going back to the language
    // in use asked nothing. Answered with yes, it calls the restart once.
    entry(other)->trigger();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(restarts, 1);

    // A ray drawn would be lost: only the box that says when the language changes.
    entry(same)->trigger();
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseClick(Form1->Image2, Qt::LeftButton, {}, QPoint(100, 400));
    ASSERT_TRUE(bench->CanUndo());
    entry(other)->trigger();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(restarts, 1);
    // The first box of the whole test: the earlier offers came as questions, which are counted
    // apart.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, later);
    // The window itself stays as it is until the next start.
    EXPECT_EQ(Form1->BitBtn1->text(), In("消去", "Erase"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::Values(Chosen::Nothing, Chosen::Japanese, Chosen::English), Name);

// At start-up: --lang first, then the remembered choice, then nothing chosen.
TEST(StartLanguage, ForThisRunThenRememberedThenNothing)
{
    // The cases below overwrite the real stored choice, so it is saved here as in the fixture.
    RememberedLanguageKept kept;
    const auto nothingAgain = qScopeGuard([] { UseDefaultLanguage(); });
    // Columns: the language for this run, the remembered one, the expected result. {"ja", "en"}
    // gives Japanese because the run's own wins over the memory; "fr" is not a language known here
    // and counts as nothing chosen.
    const std::tuple<const char*, const char*, ChosenLanguage> cases[] = {
        {"", "", ChosenLanguage::None},
        {"", "en", ChosenLanguage::English},
        {"", "ja", ChosenLanguage::Japanese},
        {"", "fr", ChosenLanguage::None},
        {"ja", "en", ChosenLanguage::Japanese},
        {"en", "ja", ChosenLanguage::English},
    };
    for (const auto& [forThisRun, remembered, expected] : cases) {
        // An empty string stands for no remembered choice, so the key is removed and not stored
        // empty.
        if (*remembered)
            RememberLanguage(QString::fromLatin1(remembered));
        else
            ProgramSettings().remove(QStringLiteral("view/language"));
        UseStartLanguage(QString::fromLatin1(forThisRun));
        EXPECT_EQ(CurrentLanguage(), expected) << forThisRun << " / " << remembered;
        // Checks that the texts really follow, not just the reported language. The Japanese text
        // is itself the source string, and translate() returns the source when it finds no
        // translation, so None and Japanese give the same result.
        EXPECT_EQ(QCoreApplication::translate("Form1", "消去"), expected == ChosenLanguage::English ? "Erase" : "消去");
    }
}
