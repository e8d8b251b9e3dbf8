// The document's commands without a window: each step drawn once on the layer they are given, an
// undo or redo drawing the layer again as it was (from a kept layer or from the last erase), and
// a press taking the start as the window's handler does.
#include "document/history/DrawingSurface.h"
#include "document/history/LayerKeeper.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"
#include "kernel/scene/ScenePlane.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A layer that remembers what is on it: nothing yet, or white with the drawn rays' ends in order.
struct Layer {
    bool used = false;
    std::vector<std::string> rays;
    bool operator==(const Layer&) const = default;
};

std::string EndOf(const TracedRay& ray)
{
    const RayVertex& last = ray.vertices.back();
    return std::to_string(ray.vertices.size()) + "@" + std::to_string(last.x) + "," + std::to_string(last.y);
}

class FakeLayer : public DrawingSurface, public LayerKeeper {
public:
    void Draw(const TracedRays& rays) override
    {
        now.used = true;
        for (const TracedRay& ray : rays)
            if (ray.Drawn())
                now.rays.push_back(EndOf(ray));
        ++draws;
    }
    void Erase() override { now = {true, {}}; }
    void Blank() override { now = {}; }
    bool Keep(std::uint64_t id) override
    {
        kept[id] = now;
        return true;
    }
    void PutBack(std::uint64_t id) override { now = kept.at(id); }
    void Forget(std::uint64_t id) override { kept.erase(id); }

    Layer now;
    int draws = 0;
    std::map<std::uint64_t, Layer> kept;
};

class SessionCommandsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AllocMatrix(kPlaneWidth, kPlaneHeight, &PlaneB), 0); }
    void TearDown() override
    {
        for (int x = 0; x < kPlaneWidth; ++x)
            std::free(PlaneB[x]);
        std::free(PlaneB);
        PlaneB = nullptr;
    }
};

// A pixel of the built-in scene that is not free space: a start there is refused.
PixelPoint AWall()
{
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            if (PlaneB[x][y] != mcFree)
                return {x, y};
    return {-1, -1};
}

} // namespace

TEST_F(SessionCommandsTest, UndoAndRedoDrawTheLayerAsItWasAfterThatManySteps)
{
    // Every two presses kept (so that undo starts from kept layers as well as from erases and
    // scene steps), and with none kept.
    for (const std::size_t interval : {std::size_t{2}, std::size_t{0}}) {
        SCOPED_TRACE(interval);
        Document document(BuiltInScene());
        FakeLayer layer;
        SessionCommands& commands = document.Commands();
        commands.DrawOn(&layer, &layer, interval);
        std::vector<Layer> after{layer.now};
        const auto step = [&](auto&& command) {
            command();
            after.push_back(layer.now);
        };
        document.SetKind(RayKind::Scatter);
        step([&] { commands.Press(200, 300); });
        step([&] { commands.Press(900, 320); });
        step([&] { commands.Press(450, 500); });
        document.SetKind(RayKind::Parallel);
        step([&] { commands.Press(700, 260); });
        Scene other = BuiltInScene();
        other.metadata.eyepiece = PixelRect{100, 100, 120, 120};
        step([&] { commands.ChangeScene(SceneSwap(document, other, "other")); });
        step([&] { commands.Starlight({0.01, 4}); });
        step([&] { commands.Erase(); });
        step([&] { commands.Press(600, 200); });
        step([&] { commands.ChangeScene(SceneSwap(document, BuiltInScene(), "built-in again")); });
        step([&] { commands.Press(300, 400); });
        ASSERT_EQ(commands.Done(), after.size() - 1);
        EXPECT_EQ(after[1].rays.size(), 0u) << "the start taken fires nothing";
        EXPECT_GT(after[2].rays.size(), 100u) << "a scatter press draws its fan";
        EXPECT_EQ(after[5].rays.size(), after[4].rays.size()) << "the scene step traces the presses again";
        EXPECT_TRUE(after[7].used && after[7].rays.empty()) << "the erase";
        EXPECT_EQ(after[9].rays.size(), after[8].rays.size()) << "the scene step traces the press since the erase again";

        for (std::size_t done = after.size() - 1; done-- > 0;) {
            commands.Undo();
            ASSERT_EQ(layer.now, after[done]) << "undone to " << done;
        }
        EXPECT_FALSE(commands.CanUndo());
        for (std::size_t done = 1; done < after.size(); ++done) {
            commands.Redo();
            ASSERT_EQ(layer.now, after[done]) << "redone to " << done;
        }
        EXPECT_EQ(document.SceneName(), "built-in again") << "the redone scene step puts its scene";
    }
}

TEST_F(SessionCommandsTest, APressInTheStartRoleTakesTheStartUnlessRefusedAndStillFires)
{
    Document document(BuiltInScene());
    FakeLayer layer;
    SessionCommands& commands = document.Commands();
    commands.DrawOn(&layer, nullptr);
    document.SetRole(MouseRole::Start);
    commands.Press(200, 300);
    EXPECT_FALSE(commands.StartRefused());
    EXPECT_EQ(document.Role(), MouseRole::End) << "the window's role turns to the end point";
    EXPECT_EQ(commands.Start().x, 200);
    EXPECT_EQ(commands.Start().y, 300);

    const PixelPoint wall = AWall();
    ASSERT_GE(wall.x, 0);
    document.SetRole(MouseRole::Start);
    const int draws = layer.draws;
    commands.Press(wall.x, wall.y);
    EXPECT_TRUE(commands.StartRefused());
    EXPECT_EQ(document.Role(), MouseRole::End);
    EXPECT_EQ(commands.Start().x, 200) << "the start stays where it was";
    EXPECT_EQ(commands.Start().y, 300);
    EXPECT_EQ(layer.draws, draws + 1) << "drawn once";
    ASSERT_EQ(commands.Done(), 2u);
    const Step& refused = document.Steps()[1];
    EXPECT_EQ(refused.press.role, MouseRole::Start);
    EXPECT_EQ(refused.startBefore.x, 200);
    EXPECT_FALSE(document.Steps().Rays(1).empty()) << "a refused start still fires its ray, aimed from the old start";

    // The end role leaves the start and the role as they are.
    commands.Press(900, 320);
    EXPECT_FALSE(commands.StartRefused());
    EXPECT_EQ(document.Role(), MouseRole::End);
    EXPECT_EQ(commands.Start().x, 200);
    commands.Undo();
    commands.Undo();
    commands.Undo();
    EXPECT_EQ(commands.Start().x, 0) << "back to before the first press";
}
