// What the tracers hand to a recorder: every ray in drawing order, drawn or abandoned, with its pen.
#include "app/toolkit/TColor.h"
#include "app/toolkit/TControls.h"
#include "app/toolkit/TImage.h"
#include "session/StepRecorder.h"
#include "tests/support/TestPlane.h"
#include "trace/TracerTarget.h"
#include "trace/Tracers.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Points the global Tracers at a layer and a scatter button of its own, so the tracers can run
// without the window, and puts the former target back at the end. Each test installs a plane,
// traces inside the lifetime of a StepRecorder, then reads the rays it collected. The recorder
// writes into the fixture's vector, which outlives it.
class RecorderTest : public ::testing::Test {
protected:
    RecorderTest() : layer(nullptr), scatter(&group)
    {
        layer.resize(1000, 700);
        saved = Tracers;
        Tracers = {&layer, &scatter};
    }
    ~RecorderTest() override { Tracers = saved; }

    TImage layer;
    QWidget group;
    // Declared after group, its parent, so that it is destroyed first. In the other order the
    // parent would delete a member as its child.
    TRadioButton scatter;
    TracerTarget saved;
    std::vector<TracedRay> rays;
};

} // namespace

// The 127 rays are the main ray and 126 of the fan, which starts where the main ray is absorbed.
TEST_F(RecorderTest, AScatterClickGivesTheMainRayThenItsFanInDrawingOrder)
{
    const TestPlane plane = TestPlane::Telescope();
    const auto installed = plane.Install();
    scatter.setChecked(true);
    {
        StepRecorder recorder(rays);
        TraceMainRay(200, 300, 0, 1, 1, 2);
    }
    EXPECT_EQ(Tracers.recorder, nullptr) << "the recorder leaves when it goes";
    ASSERT_EQ(rays.size(), 127u);
    const TracedRay& main = rays[0];
    EXPECT_EQ(main.role, RayRole::Main);
    EXPECT_EQ(main.march.end, RayEnd::Absorbed);
    EXPECT_EQ(main.penColour, clRed);
    EXPECT_EQ(main.penWidth, 2);
    // A path of n segments has n + 1 vertices, the start included.
    ASSERT_EQ(main.vertices.size(), static_cast<std::size_t>(main.march.segments + 1));
    EXPECT_EQ(main.vertices.front().x, 200);
    EXPECT_EQ(main.vertices.front().y, 300);
    EXPECT_EQ(main.vertices.back().x, 200);
    EXPECT_EQ(main.vertices.back().y, static_cast<int>(main.march.y));
    for (std::size_t i = 1; i < rays.size(); ++i) {
        EXPECT_EQ(rays[i].role, RayRole::Secondary) << i;
        EXPECT_EQ(rays[i].penColour, clBlue) << i;
        EXPECT_EQ(rays[i].penWidth, 1) << i;
        // Every fan ray starts one step before the absorbing pixel.
        EXPECT_DOUBLE_EQ(rays[i].vertices.front().y, main.march.y - main.march.dy) << i;
    }
}

// With a zero direction on a free plane the ray stays at its start and meets nothing, so the step
// cap is what ends it. It must still be recorded, since a recorder that kept drawn rays alone
// would hide it.
TEST_F(RecorderTest, AnAbandonedRayIsRecordedButNotDrawn)
{
    TestPlane plane; // all free: a zero step never ends
    const auto installed = plane.Install();
    {
        StepRecorder recorder(rays);
        TraceSecondaryRay(100, 300, 0, 0, 2, 1);
    }
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_EQ(rays[0].march.end, RayEnd::StepCapReached);
    EXPECT_FALSE(rays[0].Drawn());
    EXPECT_EQ(rays[0].vertices.size(), 1u) << "only the start was written";
    const QImage& image = layer.Picture->Bitmap()->Image();
    for (int x = 95; x < 105; ++x)
        EXPECT_EQ(image.pixel(x, 300) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(RecorderTest, WithoutARecorderTheTracersDrawTheSame)
{
    const TestPlane plane = TestPlane::Telescope();
    const auto installed = plane.Install();
    scatter.setChecked(true);
    TraceMainRay(200, 300, 0.6, 0.8, 1, 2);
    // A deep copy, so that clearing and redrawing the layer cannot change the picture kept for
    // comparison.
    const QImage unrecorded = layer.Picture->Bitmap()->Image().copy();
    // Without this the second trace would be drawn over the first, and pixels it failed to draw
    // would go unnoticed.
    layer.ClearPicture();
    {
        StepRecorder recorder(rays);
        TraceMainRay(200, 300, 0.6, 0.8, 1, 2);
    }
    EXPECT_EQ(layer.Picture->Bitmap()->Image(), unrecorded);
    // Shows that the recorder was really at work during the second trace; otherwise equal pictures
    // would prove nothing.
    EXPECT_GT(rays.size(), 1u);
}
