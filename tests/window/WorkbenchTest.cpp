// The menu bar over the real window: its place, its entries and keys, and what they do.
#include "document/drawing/PictureContent.h"
#include "tests/support/BenchFixture.h"
#include "window/workbench/MenuTable.h"
#include "window/workbench/SceneFileFilter.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the real window through the bench's actions and clicks on the picture, then reads the
// outcome back from widget geometry, the history's steps, the clipboard, saved files and the
// message boxes recorded in `boxes`. Drawing tests take PanelPicture() as a snapshot and compare
// later states with it, so a snapshot has to precede the action under test. The file filter's test
// stands outside the fixture, since it needs only the filter's string.
class WorkbenchTest : public BenchTest {};

} // namespace

TEST_F(WorkbenchTest, TheMenuBarLiesAboveThePanelWhichKeepsItsSizeAndPlaces)
{
    const int menuHeight = bench->MenuBar().height();
    EXPECT_GT(menuHeight, 10);
    EXPECT_EQ(bench->MenuBar().geometry(), QRect(0, 0, 1000, menuHeight));
    // mapTo() gives the panel's place in the window's own coordinates, whatever widgets lie
    // between the two; geometry() would give it only within the direct parent.
    EXPECT_EQ(QRect(Form1->Panel1->mapTo(Form1, QPoint(0, 0)), Form1->Panel1->size()), QRect(0, menuHeight, 1000, 745));
    // The status line lies below the panel.
    EXPECT_EQ(Form1->size(), QSize(1000, 745 + menuHeight + bench->Status().height()));
    // These places are relative to the parent, so the menu bar's height does not enter: the
    // picture takes rows 0 to 699 of the panel's 745, and the button starts 12 rows below it.
    EXPECT_EQ(Form1->Image2->geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(Form1->BitBtn1->geometry(), QRect(304, 712, 57, 25));

    QStringList menus;
    for (QAction* menu : bench->MenuBar().actions())
        menus << menu->text();
    // The extra parentheses keep the macro from taking the commas between the braces as separators
    // of its own arguments.
    EXPECT_EQ(menus, (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "解析(&A)", "ヘルプ(&H)"}));
}

TEST_F(WorkbenchTest, EntriesHaveTheirCaptionsAndTheStandardKeys)
{
    // An empty key list checks the caption alone, and a shortcut beyond those listed does not fail
    // the test.
    const std::tuple<const char*, const char*, QStringList> entries[] = {
        {"openscene", "シーンを開く(&O)…", {"Ctrl+O"}},
        {"savescene", "シーンを保存(&N)…", {}},
        {"save", "画像を保存(&S)…", {"Ctrl+S"}},
        {"print", "印刷(&P)…", {"Ctrl+P"}},
        {"quit", "終了(&X)", {"Ctrl+Q"}},
        {"undo", "元に戻す(&U)", {"Ctrl+Z"}},
        {"redo", "やり直し(&R)", {"Ctrl+Shift+Z", "Ctrl+Y"}},
        {"copy", "画像をコピー(&C)", {"Ctrl+C"}},
        {"erase", "消去(&D)", {}},
        {"editscene", "シーンを編集(&M)", {"Ctrl+E"}},
        {"fullscreen", "全画面表示(&F)", {"F11"}},
        {"study", "迷光の角度特性(&S)…", {}},
        {"about", "Photonwalk について(&A)", {}},
    };
    for (const auto& [name, caption, keys] : entries) {
        QAction* action = bench->Action(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
        for (const QString& key : keys)
            EXPECT_TRUE(action->shortcuts().contains(QKeySequence(key))) << name << " " << key.toStdString();
    }
}

TEST_F(WorkbenchTest, UndoAndRedoEntriesFollowTheHistoryAndTheEraseEntryIsAStep)
{
    QAction* undo = bench->Action("undo");
    QAction* redo = bench->Action("redo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Each click on the picture is one step and the change of radio button between them is none,
    // so the erase below becomes the third, at index 2.
    ClickOnPicture({200, 300});
    Form1->RadioButton2->SetChecked(true);
    ClickOnPicture({450, 500});
    EXPECT_TRUE(undo->isEnabled());
    const QImage drawn = PanelPicture();

    bench->Action("erase")->trigger();
    EXPECT_NE(PanelPicture(), drawn);
    ASSERT_EQ(bench->History().Steps().size(), 3u);
    EXPECT_EQ(bench->History().Steps()[2].kind, StepKind::Erase);
    undo->trigger();
    EXPECT_EQ(PanelPicture(), drawn) << "the erase is taken back";
    EXPECT_TRUE(redo->isEnabled());
    undo->trigger();
    undo->trigger();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(Form1->Image1->Picture->Empty());
    // Three undos emptied the picture; two redos bring back the two clicks and stop short of the
    // erase, which is why the snapshot matches again.
    redo->trigger();
    redo->trigger();
    EXPECT_EQ(PanelPicture(), drawn);
}

TEST_F(WorkbenchTest, CopyPutsThePictureAsPngOnTheClipboard)
{
    ClickOnPicture({200, 300});
    ClickOnPicture({450, 500});
    bench->Action("copy")->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/png"));
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    // Images of different formats compare unequal even with the same pixels, so the decoded PNG is
    // first brought to RGB32.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), PanelPicture());
}

TEST_F(WorkbenchTest, AFailedSaveShowsWhyAndKeepsTheDrawingAndHistory)
{
    ClickOnPicture({200, 300});
    ClickOnPicture({450, 500});
    const QImage drawn = PanelPicture();
    QTemporaryDir folder;
    // The temporary folder is new and has no "missing" inside it, so the file cannot be created.
    EXPECT_FALSE(bench->SavePictureTo(folder.filePath("missing/picture.png")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("missing/picture.png"));
    EXPECT_EQ(PanelPicture(), drawn);
    EXPECT_EQ(bench->History().Steps().size(), 2u);
    EXPECT_TRUE(bench->SavePictureTo(folder.filePath("picture.png")));
    EXPECT_EQ(QImage(folder.filePath("picture.png")).convertToFormat(QImage::Format_RGB32), drawn);
}

TEST_F(WorkbenchTest, QuitClosesTheWindowAfterTheClosingMessage)
{
    // Shown first, so that being invisible afterwards is the work of the quit entry.
    Form1->show();
    bench->Action("quit")->trigger();
    EXPECT_FALSE(Form1->isVisible());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Photonwalk\n"));
}

TEST(SceneFileFilter, OffersOnlyFormatsAReaderHereReads)
{
    const QString filter = SceneFileFilter();
    const QString scenes = filter.section(QStringLiteral(";;"), 0, 0);
    ASSERT_TRUE(scenes.startsWith(QStringLiteral("シーンの画像 (")) && scenes.endsWith(')')) << filter.toStdString();
    // Takes what follows the first parenthesis, drops the closing one and splits at spaces:
    // "(*.png *.bmp)" gives "*.png" and "*.bmp".
    const QStringList patterns = scenes.section('(', 1).chopped(1).split(' ');
    EXPECT_TRUE(patterns.contains("*.png") && patterns.contains("*.bmp")) << filter.toStdString();
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const QString& pattern : patterns) {
        ASSERT_TRUE(pattern.startsWith("*.")) << pattern.toStdString();
        // mid(2) strips the "*.", leaving "png" to look up among the formats Qt's installed
        // readers report.
        EXPECT_TRUE(readable.contains(pattern.mid(2).toLatin1())) << pattern.toStdString() << " has no reader here";
    }
    EXPECT_TRUE(filter.endsWith(QStringLiteral(";;すべてのファイル (*)"))) << filter.toStdString();
}
