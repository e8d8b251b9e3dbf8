// The sample scenes do what they are for: rays meet the baffles, the longer tube and the
// mirror walls where the built-in tube lets them pass or absorbs them; the palette lists the
// material colours.
#include "document/scenefile/BuiltInScene.h"
#include "document/samples/DesignedSamples.h"
#include "document/samples/GimpPalette.h"
#include "document/samples/SampleScenes.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/SaveScene.h"
#include "tests/support/ScenePlanes.h"
#include "tests/support/TestPlane.h"
#include "kernel/trace/RayMarch.h"
#include "window/workbench/SampleNames.h"

#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>

namespace {

const SampleScene& Sample(const char* fileName)
{
    for (const SampleScene& s : SampleScenes())
        if (std::strcmp(s.fileName, fileName) == 0)
            return s;
    ADD_FAILURE() << "no sample " << fileName;
    return SampleScenes().front();
}

// A plane holding the flattened values, for the march.
struct Plane {
    TestPlane cells;
    explicit Plane(const std::vector<std::int32_t>& values)
    {
        for (int x = 0; x < kPlaneWidth; ++x)
            for (int y = 0; y < kPlaneHeight; ++y)
                cells.Set(x, y, values[static_cast<std::size_t>(x * kPlaneHeight + y)]);
    }
};

} // namespace

TEST(SampleScenes, EachRayMeetsWhatTheSampleAddsToTheTube)
{
    struct Case {
        const char* sample;
        double x, y, dx, dy;
        RayEnd builtInEnd, sampleEnd;
        int builtInX, sampleX, builtInY, sampleY; // the pixel of the first vertex after the start
    };
    const Case cases[] = {
        // Along the upper wall: the built-in tube lets it reach the closed end; a baffle stops it.
        {"baffles.png", 200, 240, 1, 0, RayEnd::Absorbed, RayEnd::Absorbed, 951, 260, 240, 240},
        {"baffles.png", 200, 470, 1, 0, RayEnd::Absorbed, RayEnd::Absorbed, 951, 260, 470, 470},
        // Along the axis the baffles leave the light free: onto the back of the diagonal.
        {"baffles.png", 100, 350, 1, 0, RayEnd::Absorbed, RayEnd::Absorbed, 352, 352, 350, 350},
        // Level with the wall's rows: the dew shield takes it at x = 40 instead of 198.
        {"dew-shield.png", 10, 234, 1, 0, RayEnd::Absorbed, RayEnd::Absorbed, 198, 40, 234, 234},
        // Up and to the right onto the upper wall: absorbed there, or turned back down by the mirror.
        {"mirror-walls.png", 600, 300, 1, -1, RayEnd::Absorbed, RayEnd::Absorbed, 665, 665, 235, 235},
    };
    const Plane builtIn(BuiltInPlane());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        const Plane sample(DecodedPlane(MakeSampleScene(Sample(c.sample), BuiltInScene().picture).picture));
        RayPath path{};
        const MarchResult before = MarchRay(builtIn.cells.cells(), kBuiltInPrimary, c.x, c.y, c.dx, c.dy, kMainVertexCap, path);
        EXPECT_EQ(before.end, c.builtInEnd);
        EXPECT_EQ(path.xs[1], c.builtInX);
        EXPECT_EQ(path.ys[1], c.builtInY);
        const MarchResult after = MarchRay(sample.cells.cells(), kBuiltInPrimary, c.x, c.y, c.dx, c.dy, kMainVertexCap, path);
        EXPECT_EQ(after.end, c.sampleEnd);
        EXPECT_EQ(path.xs[1], c.sampleX);
        EXPECT_EQ(path.ys[1], c.sampleY);
    }
}

TEST(SampleScenes, AMirrorWallTurnsTheRayThatTheBlackWallAbsorbs)
{
    const Plane builtIn(BuiltInPlane());
    const Plane mirrors(DecodedPlane(MakeSampleScene(Sample("mirror-walls.png"), BuiltInScene().picture).picture));
    RayPath path{};
    const MarchResult black = MarchRay(builtIn.cells.cells(), kBuiltInPrimary, 600, 300, 1, -1, kMainVertexCap, path);
    EXPECT_EQ(black.segments, 1) << "absorbed where it meets the wall";
    const MarchResult mirrored = MarchRay(mirrors.cells.cells(), kBuiltInPrimary, 600, 300, 1, -1, kMainVertexCap, path);
    ASSERT_GE(mirrored.segments, 2);
    EXPECT_EQ(path.ys[1], 235);
    EXPECT_GT(path.ys[2], 235) << "goes on downwards from the mirror";
}

TEST(SampleScenes, TheTelescopeSampleIsTheBuiltInSceneAndEverySampleOpens)
{
    EXPECT_EQ(FirstDifference(BuiltInPlane(), DecodedPlane(MakeSampleScene(Sample("telescope.png"), BuiltInScene().picture).picture)), "");
    for (const SampleScene& s : SampleScenes()) {
        SCOPED_TRACE(s.fileName);
        const Scene scene = MakeSampleScene(s, BuiltInScene().picture);
        const QByteArray png = EncodeScenePng(scene);
        EXPECT_EQ(png, EncodeScenePng(MakeSampleScene(s, BuiltInScene().picture))) << "made the same way every time";
        EXPECT_LT(png.size(), 16 * 1024);
        const SceneLoad load = LoadSceneBytes(png, QString::fromUtf8(s.fileName));
        const auto* loaded = std::get_if<LoadedScene>(&load);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->scene.metadata, scene.metadata);
        EXPECT_EQ(loaded->scene.metadata.eyepiece, kBuiltInEyepiece);
        EXPECT_FALSE(loaded->scene.metadata.title.isEmpty());
    }
    EXPECT_EQ(MakeSampleScene(Sample("dew-shield.png"), BuiltInScene().picture).metadata.entrance, (Entrance{40, 236, 474}));
}

TEST(SampleScenes, ThePaletteListsEachMaterialColourWithItsNames)
{
    const QList<QByteArray> lines = GimpPalette().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "GIMP Palette");
    int entries = 0;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (line.isEmpty() || line.startsWith('#') || columns.size() < 4 || !line.contains('\t'))
            continue;
        const int r = columns[0].toInt(), g = columns[1].toInt(), b = columns[2].toInt();
        ASSERT_LT(entries, static_cast<int>(kEditorMaterials.size())) << line.toStdString();
        // The editor's materials in its order, the wall finishes with their red bytes.
        const Material& m = *kEditorMaterials[static_cast<std::size_t>(entries)];
        EXPECT_EQ(b, m.code) << line.toStdString();
        EXPECT_EQ(qRgb(r, g, b), m.Colour());
        EXPECT_TRUE(line.contains(m.japanese) && line.contains(m.english)) << line.toStdString();
        ++entries;
    }
    EXPECT_EQ(entries, static_cast<int>(kEditorMaterials.size()));
}

// Every sample the build makes has a name and a description for the menu, and no name is left for
// a sample that is no longer made.
TEST(SampleScenes, EverySampleMadeIsNamedInTheMenuAndOnlyThose)
{
    std::multiset<std::string> made, named;
    for (const SampleScene& sample : SampleScenes())
        made.insert(sample.fileName);
    for (const DesignedSample& sample : DesignedSamples())
        made.insert(sample.fileName);
    for (const SampleName& sample : SampleNames()) {
        named.insert(sample.fileName);
        EXPECT_TRUE(*sample.name && *sample.description) << sample.fileName;
    }
    EXPECT_EQ(named, made);
}
