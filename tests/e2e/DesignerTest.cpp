// Building a telescope through ファイル > 新しい望遠鏡… in the real program: typed in, built, shown, undone.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"

namespace e2e {
namespace {

// The window's pixels where the scene is not free space, that differ from the scene's.
int WallsAndMirrorsUnlike(const QImage& shot, const ::Scene& scene)
{
    int differing = 0;
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x)
            if (qBlue(scene.picture.pixel(x, y)) != 255 && ColourAt(shot, x, y) != (scene.picture.pixel(x, y) & 0xFFFFFFu))
                ++differing;
    return differing;
}

TEST_F(ProgramTest, ATelescopeTypedIntoTheDesignerBecomesTheSceneAndUndoTakesItBack)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    // ファイル > 新しい望遠鏡…: the aperture's field has the focus first, the focal length's comes next.
    ASSERT_TRUE(FillDialogFromMenu(QStringLiteral("alt+f"), QStringLiteral("t"), QStringLiteral("新しい望遠鏡"), QStringLiteral("200"),
                                   QStringLiteral("900"), QStringLiteral("designer")));

    const auto designed = DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(QStringLiteral("aperture=200,focal-length=900"))));
    ASSERT_TRUE(std::holds_alternative<DesignedTelescope>(designed));
    const ::Scene& scene = std::get<DesignedTelescope>(designed).scene;
    const QString title = QStringLiteral("Photonwalk - ") + scene.metadata.title;
    ASSERT_TRUE(desktop.WaitForWindow(title, kSanitized ? 20s : 10s)) << "the window is not named after the telescope";
    const QImage built = desktop.WaitFor(window, [&](const QImage& shot) { return WallsAndMirrorsUnlike(shot, scene) == 0; },
                                         kSanitized ? 20s : 10s);
    ASSERT_FALSE(built.isNull()) << "the window does not show the designed telescope";
    desktop.Screenshot(window, QStringLiteral("built"));

    ASSERT_TRUE(desktop.Activate(window));
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+z")));
    ASSERT_TRUE(desktop.WaitForWindow(kMainTitle, kSanitized ? 20s : 10s)) << "undo does not bring the built-in scene back";
    const QImage undone = desktop.WaitFor(window, [&](const QImage& shot) { return WallsAndMirrorsUnlike(shot, scene) > 1000; },
                                          kSanitized ? 20s : 10s);
    EXPECT_FALSE(undone.isNull()) << "the designed telescope is still shown after undo";
}

} // namespace
} // namespace e2e
