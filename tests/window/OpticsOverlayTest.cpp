// The optical axis and focus overlay in the real window: above the scene where the scene's primary
// puts them, following scene steps, and never in the drawing or a saved picture.
#include "window/overlays/OpticsOverlay.h"
#include "document/scenefile/BuiltInScene.h"
#include "kernel/scene/ScenePlane.h"
#include "window/app/translations/Language.h"
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "tests/support/BenchFixture.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class OpticsOverlayTest : public BenchTest {
protected:
    // What the scene layer shows, the layers above it included.
    static QImage Shown() { return Form1->Image2->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    static int InRow(const QImage& image, int y)
    {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == OpticsOverlay::kColour;
        return count;
    }
    static int Anywhere(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += InRow(image, y);
        return count;
    }
    // A focus mark's upright arm, a few pixels above its centre, where the axis itself is not.
    static bool MarkedAbove(const QImage& image, double focusX, double focusY)
    {
        const int x = static_cast<int>(std::floor(focusX + 0.5));
        const int y = static_cast<int>(std::floor(focusY + 0.5)) - 6;
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(x + dx, y) == OpticsOverlay::kColour)
                return true;
        return false;
    }
};

} // namespace

TEST_F(OpticsOverlayTest, TheAxisAndFocusOfTheScenesPrimaryFollowScenesAndUndo)
{
    QAction* entry = bench->Action("optics");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked()) << "off until asked for";
    EXPECT_EQ(Anywhere(Shown()), 0);

    entry->trigger();
    ASSERT_TRUE(entry->isChecked());
    QImage shown = Shown();
    // The built-in sphere: centre (-739, 350), radius 1675, the focus half the radius from the centre.
    EXPECT_GT(InRow(shown, 350), 300) << "the axis, dashed, across the picture";
    EXPECT_EQ(InRow(shown, 300), 0);
    EXPECT_TRUE(MarkedAbove(shown, -739 + 837.5, 350));

    Scene own = BuiltInScene();
    own.metadata.primary = ScenePrimary::Paraboloid(900, 300, 400);
    bench->Scenes().MakeCurrent(own, QStringLiteral("own.png"));
    shown = Shown();
    EXPECT_GT(InRow(shown, 300), 300);
    EXPECT_LT(InRow(shown, 350), 5) << "at most the focus mark's arm of the old place is gone";
    EXPECT_TRUE(MarkedAbove(shown, 500, 300));
    EXPECT_FALSE(MarkedAbove(shown, 98.5, 350));

    bench->Undo();
    shown = Shown();
    EXPECT_GT(InRow(shown, 350), 300);
    EXPECT_TRUE(MarkedAbove(shown, 98.5, 350));

    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(Anywhere(Shown()), 0);
}

TEST_F(OpticsOverlayTest, NeverInTheDrawingTheSceneOrASavedPicture)
{
    bench->Action("optics")->trigger();
    Form1->RadioButton2->SetChecked(true);
    bench->History().Press(200, 300);
    bench->History().Press(600, 350);
    ASSERT_GT(Anywhere(Shown()), 0);
    EXPECT_EQ(Anywhere(Form1->Image1->Picture->Bitmap()->Image().convertToFormat(QImage::Format_ARGB32)), 0);
    EXPECT_EQ(Anywhere(Form1->Image2->Picture->Bitmap()->Image().convertToFormat(QImage::Format_ARGB32)), 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shown.png"));
    ASSERT_TRUE(bench->SavePictureTo(path));
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(Anywhere(saved.convertToFormat(QImage::Format_ARGB32)), 0);
}

TEST_F(OpticsOverlayTest, AtTwiceTheSizeTheMarksStandOnTheSamePicturePixels)
{
    bench->Action("optics")->trigger();
    bench->ZoomDouble();
    const QImage shown = Shown();
    ASSERT_EQ(shown.height(), 2 * kPlaneHeight);
    // Row 350 of the picture is rows 700 and 701 on screen; the line runs through its middle.
    EXPECT_GT(InRow(shown, 700) + InRow(shown, 701), 600);
    EXPECT_EQ(InRow(shown, 690), 0);
}

TEST_F(OpticsOverlayTest, TheFocusIsMarkedWhereTheLightMeetsBeyondTheDiagonal)
{
    bench->Action("optics")->trigger();
    // The built-in diagonal's silver in row 350 is columns 357..361 (y + 7 .. y + 11): light from
    // the primary turns up at 361, 361 - 98.5 = 262.5 short of its focus, which so lies at
    // (361, 87.5), over the drawtube's axis (its eyepiece 336..385) just beyond the cover.
    QImage shown = Shown();
    EXPECT_TRUE(MarkedAbove(shown, 361, 87.5));
    EXPECT_TRUE(MarkedAbove(shown, 98.5, 350)) << "the focus before the diagonal, marked as such";

    // A designed telescope: on its focal plane, in the drawtube's column.
    const DesignedTelescope t =
        std::get<DesignedTelescope>(DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(QStringLiteral("aperture=200,focal-length=1000")))));
    bench->Scenes().MakeCurrent(t.scene, QStringLiteral("designed.png"));
    shown = Shown();
    EXPECT_TRUE(MarkedAbove(shown, t.layout.focuserX, t.layout.focalRow));
    EXPECT_FALSE(MarkedAbove(shown, 361, 87.5));
    const PrimaryFocus unfolded = FocusOf(t.scene.metadata.primary);
    EXPECT_TRUE(MarkedAbove(shown, unfolded.x, unfolded.axisY));
}

TEST_F(OpticsOverlayTest, ItsLabelsAreInTheWindowsLanguage)
{
    const QImage none = Shown();
    bench->Action("optics")->trigger();
    // The labels stand up and to the right of each mark: (361, 87.5) and (98.5, 350).
    const QRect labels[] = {QRect(371, 60, 60, 20), QRect(108, 322, 120, 20)};
    const QImage japanese = Shown();
    const auto japaneseAgain = qScopeGuard([] { UseLanguage(QStringLiteral("ja")); });
    ASSERT_TRUE(UseLanguage(QStringLiteral("en")));
    const QImage english = Shown();
    for (const QRect& label : labels) {
        EXPECT_NE(english.copy(label), none.copy(label)) << "a label there";
        EXPECT_NE(english.copy(label), japanese.copy(label)) << "in English, not left in Japanese";
    }
}
