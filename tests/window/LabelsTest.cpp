// 表示 > 名前 in the real window: the names above the picture only while shown, remembered, on the
// parts of the scene in use, in the window's language, and in a saved, copied or rendered picture
// exactly when shown.
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/labels/PaintLabels.h"
#include "document/scenefile/Materials.h"
#include "kernel/scene/ScenePlane.h"
#include "window/app/settings/ProgramSettings.h"
#include "window/app/translations/Language.h"
#include "window/overlays/LabelsOverlay.h"
#include "window/workbench/Workbench.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ProgramRun.h"

#include <QAction>
#include <QClipboard>
#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pixels in exactly the names' ink (their boxes' edges are drawn whole in it).
long Ink(const QImage& image, const QRect& within = {})
{
    // RGB32 gives each pixel full alpha, so images of any format compare with the ink in the same
    // way. Equality is exact: smoothed edges of letters, blended with what lies below, do not
    // count. A null image has no pixels and gives 0.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Without a rectangle the whole image is counted. A given one is cut to the image, so a box
    // that sticks out never asks for a pixel outside it.
    const QRect area = within.isNull() ? rgb.rect() : within & rgb.rect();
    long count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += rgb.pixel(x, y) == kLabelInk;
    return count;
}

// An SVG's texts run after run: the painter splits a name where its font falls back to another.
QString Text(const QString& path)
{
    // The runs are joined in document order with nothing between them, so a name split over two
    // text elements is still found whole. A file that cannot be opened or parsed gives an empty
    // string.
    QFile file(path);
    QDomDocument svg;
    if (!file.open(QIODevice::ReadOnly) || !svg.setContent(&file))
        return {};
    QString text;
    const QDomNodeList runs = svg.elementsByTagName(QStringLiteral("text"));
    for (int i = 0; i < runs.size(); ++i)
        text += runs.at(i).toElement().text();
    return text;
}

class LabelsTest : public BenchTest {
protected:
    // Each test's window starts as one whose user never showed the names.
    void SetUp() override
    {
        // Removed before the base class opens the window, which takes the entry's first state from
        // this setting.
        ProgramSettings().remove(QStringLiteral("view/labels"));
        BenchTest::SetUp();
    }
    void TearDown() override
    {
        BenchTest::TearDown();
        // Removed once the window is gone, so a test that leaves the names shown does not pass
        // that on to the next.
        ProgramSettings().remove(QStringLiteral("view/labels"));
    }
    // Grabs the control as painted, overlay included, unlike Picture->Bitmap(), which holds only
    // the picture below it.
    static QImage Shown() { return Form1->Image2->grab().toImage(); }
    QTemporaryDir folder;
};

} // namespace

TEST_F(LabelsTest, ShownAbovePictureOnlyWhileCheckedAndRemembered)
{
    QAction* entry = bench->Action("labels");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked()) << "off until asked for";
    // Something is drawn first, so that the comparison at the end covers a drawing and not only
    // the bare scene.
    bench->History().Press(200, 300);
    const QImage before = Shown();
    EXPECT_EQ(Ink(before), 0);

    entry->trigger();
    ASSERT_TRUE(entry->isChecked());
    EXPECT_TRUE(ProgramSettings().value(QStringLiteral("view/labels")).toBool());
    const QImage shown = Shown();
    const PlacedLabels& placed = bench->Labels().Placed();
    // An assertion, since the loop below would pass without a check if no label were placed.
    ASSERT_EQ(placed.labels.size(), 6u);
    for (const PartLabel& label : placed.labels)
        EXPECT_GT(Ink(shown, label.box.toAlignedRect()), 40) << label.text.toStdString();
    // Never drawn into the drawing layer or the scene's picture.
    EXPECT_EQ(Ink(Form1->Image1->Picture->Bitmap()->Image()), 0);
    EXPECT_EQ(Ink(Form1->Image2->Picture->Bitmap()->Image()), 0);

    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_FALSE(ProgramSettings().value(QStringLiteral("view/labels")).toBool());
    // Equal pixel for pixel to the grab from before the first trigger, so hiding leaves no trace
    // of the boxes.
    EXPECT_EQ(Shown(), before);
}

// A window opened after the names were shown the last time.
class RememberedLabelsTest : public BenchTest {
protected:
    void SetUp() override
    {
        // Has to be stored before the base class opens the window; set later it would not show
        // what a new window remembers.
        ProgramSettings().setValue(QStringLiteral("view/labels"), true);
        BenchTest::SetUp();
    }
    void TearDown() override
    {
        BenchTest::TearDown();
        ProgramSettings().remove(QStringLiteral("view/labels"));
    }
};

TEST_F(RememberedLabelsTest, TheNextWindowOpensWithThemShown)
{
    EXPECT_TRUE(bench->Action("labels")->isChecked());
    EXPECT_TRUE(bench->IsLabels());
    // The same 40 pixels for each of six names as above, 240 in all, counted over the whole
    // control.
    EXPECT_GT(Ink(Form1->Image2->grab().toImage()), 6 * 40);
}

TEST_F(LabelsTest, OnTheDesignedScenesPartsAndBackAfterUndo)
{
    bench->Action("labels")->trigger();
    // Each std::get throws if the keys are refused or the design fails, which ends the test as
    // failed before a scene is used.
    const DesignedTelescope t =
        std::get<DesignedTelescope>(DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(QStringLiteral("aperture=200,focal-length=900")))));
    bench->Scenes().MakeCurrent(t.scene, QStringLiteral("designed.png"));
    // Reads the placed labels anew at each call, so it serves before and after the undo. A part
    // without a label gives (-1, -1), which matches no expected place.
    const auto anchorOf = [this](Part part) {
        for (const PartLabel& label : bench->Labels().Placed().labels)
            if (label.part == part)
                return label.anchor;
        return QPoint(-1, -1);
    };
    // The blue channel of a scene's picture carries the material, so the colour under an anchor
    // tells which part the label points at.
    const auto blue = [](const Scene& scene, QPoint p) { return qBlue(scene.picture.pixel(p)); };
    EXPECT_EQ(blue(t.scene, anchorOf(Part::Primary)), mcConcaveMirror);
    EXPECT_EQ(blue(t.scene, anchorOf(Part::Diagonal)), mcDiagonalMirror);
    EXPECT_EQ(blue(t.scene, anchorOf(Part::Tube)), mcAbsorber);
    // The eyepiece and the entrance are checked against the scene's metadata instead of a
    // material; for the entrance only the column counts.
    EXPECT_TRUE(t.scene.metadata.eyepiece->Contains(anchorOf(Part::Eyepiece).x(), anchorOf(Part::Eyepiece).y()));
    EXPECT_EQ(anchorOf(Part::Entrance).x(), t.scene.metadata.entrance->x);
    // The layout's focus is fractional and is cut, not rounded, to a pixel: 98.9 would give 98.
    EXPECT_EQ(anchorOf(Part::Focus), QPoint(static_cast<int>(t.layout.focuserX), static_cast<int>(t.layout.focalRow)));
    // Making the scene current was one step of the history, so a single undo brings back the
    // built-in scene, and the labels have to follow it.
    bench->Undo();
    // The built-in focus: the axis turned up at column 361, 262.5 short of the sphere's 98.5.
    EXPECT_EQ(anchorOf(Part::Focus), QPoint(361, 87));
}

TEST_F(LabelsTest, InSavedAndCopiedPicturesExactlyWhenShownInTheWindowsLanguage)
{
    bench->History().Press(200, 300);
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("hidden.png")));
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("hidden.svg")));
    EXPECT_EQ(Ink(QImage(folder.filePath("hidden.png"))), 0);
    EXPECT_FALSE(Text(folder.filePath("hidden.svg")).contains(QStringLiteral("主鏡")));

    bench->Action("labels")->trigger();
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("shown.png")));
    // The boxes placed for the window are looked up unchanged in the saved file, so this also
    // checks that both use the same coordinates.
    const QImage shown(folder.filePath("shown.png"));
    for (const PartLabel& label : bench->Labels().Placed().labels)
        EXPECT_GT(Ink(shown, label.box.toAlignedRect()), 40) << label.text.toStdString();
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("shown.svg")));
    const QString svg = Text(folder.filePath("shown.svg"));
    for (const char* name : {"主鏡", "斜鏡", "接眼部（視野絞り）", "焦点", "鏡筒", "入口"})
        EXPECT_TRUE(svg.contains(QString::fromUtf8(name))) << name;
    bench->Action("copy")->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard may hand back null, so this is settled before the data is read.
    ASSERT_TRUE(data && data->hasFormat("image/png"));
    // Both sides are brought to one format because QImage also compares formats; the pixels must
    // then agree exactly.
    EXPECT_EQ(QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));

    // Set up before the switch, so that Japanese returns for later tests even when an assertion
    // below leaves the function early.
    const auto japaneseAgain = qScopeGuard([] { UseLanguage(QStringLiteral("ja")); });
    ASSERT_TRUE(UseLanguage(QStringLiteral("en")));
    ASSERT_TRUE(bench->SavePictureTo(folder.filePath("english.svg")));
    const QString english = Text(folder.filePath("english.svg"));
    for (const char* name : {"Primary mirror", "Diagonal mirror", "Eyepiece (field stop)", "Focus", "Tube", "Entrance"})
        EXPECT_TRUE(english.contains(QLatin1String(name))) << name;
    // The window was built in Japanese, so a name kept from before the switch would show here.
    EXPECT_FALSE(english.contains(QStringLiteral("主鏡")));
}

TEST(LabelsCommandLine, RenderedWithLabelsOnlyWhenAskedForInTheLanguageOfTheRun)
{
    QTemporaryDir folder;
    ASSERT_EQ(RunProgram({"--render", "plain.png", "--starlight", "0,12"}, folder.path()).exitCode, 0);
    // Differs from the run before only in --labels, so the ink counted below can come only from
    // that option.
    ASSERT_EQ(RunProgram({"--render", "named.png", "--starlight", "0,12", "--labels"}, folder.path()).exitCode, 0);
    EXPECT_EQ(Ink(QImage(folder.filePath("plain.png"))), 0);
    EXPECT_GT(Ink(QImage(folder.filePath("named.png"))), 6 * 100) << "six boxes' edges";
    ASSERT_EQ(RunProgram({"--lang", "en", "--render", "named.svg", "--labels", "--new-telescope", "aperture=200,focal-length=900"}, folder.path()).exitCode, 0);
    EXPECT_TRUE(Text(folder.filePath("named.svg")).contains(QStringLiteral("Primary mirror")));
    // A study draws no picture for the names, and the option is refused with exit code 2 and named
    // in the message instead of being ignored.
    const ProgramRun refused = RunProgram({"--study", "--csv", "-", "--labels"}, folder.path());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("--labels")) << refused.err.toStdString();
}
