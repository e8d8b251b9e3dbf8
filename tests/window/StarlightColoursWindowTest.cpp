// Two starlights over the real window: each in its colour, the first's cone into the drawtube
// whole where the second's fans cross it, named in the status line and the legend, kept through
// undo and redo and in an SVG export; and starlight by the ray kind, in the window and on the
// command line.
#include "document/counts/StepCounts.h"
#include "document/drawing/PaintRays.h"
#include "document/drawing/PictureFormats.h"
#include "document/drawing/StarlightPalette.h"
#include "window/export/WindowContent.h"
#include "window/overlays/StarlightLegend.h"
#include "window/statusline/StatusLine.h"
#include "window/workbench/Workbench.h"
#include "kernel/scene/ScenePlane.h"
#include "tests/support/BenchFixture.h"
#include "tests/support/ProgramRun.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

class StarlightColoursWindow : public BenchTest {};

QImage Layer() { return Form1->Image1->Picture->Bitmap()->Image().convertToFormat(QImage::Format_RGB32); }

// The pixels `rays` would paint of those `which` picks, each alone on a white layer.
QImage PixelsOf(const TracedRays& rays, const std::function<bool(const TracedRay&)>& which)
{
    TracedRays picked;
    for (const TracedRay& ray : rays)
        if (which(ray))
            picked.push_back(ray);
    QImage alone(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    alone.fill(Qt::white);
    PaintRays(alone, picked);
    return alone;
}

bool Painted(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }

int CountOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

StarlightLegend& Legend() { return *Form1->Image2->findChild<StarlightLegend*>(QStringLiteral("starlightlegend")); }

} // namespace

TEST_F(StarlightColoursWindow, TheFirstsConeIntoTheDrawtubeStaysWhereTheSecondsFansCrossIt)
{
    bench->Doc().SetKind(RayKind::Scatter);
    bench->Starlight({0, 12});
    const QImage one = Layer();
    bench->Starlight({2, 12});
    const QImage two = Layer();
    const History& steps = bench->Doc().Steps();
    const std::optional<PixelRect> eyepiece = bench->Doc().Eyepiece();
    ASSERT_TRUE(eyepiece);

    // The first's mains that reach the eyepiece: its cone into the drawtube.
    const QImage cone = PixelsOf(steps.Rays(steps.Done() - 2), [&](const TracedRay& ray) {
        return ray.source == RaySource::StarlightMain && FateOf(ray, eyepiece).kind == FateKind::Eyepiece;
    });
    const QImage fans = PixelsOf(steps.Rays(steps.Done() - 1), [](const TracedRay& ray) { return ray.source == RaySource::StarlightFan; });
    const QRgb first = StarlightColoursOf(0).main & 0xFFFFFF, second = StarlightColoursOf(1).main & 0xFFFFFF;
    int crossed = 0, intact = 0;
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x)
            if (Painted(cone, x, y) && Painted(fans, x, y)) {
                ++crossed;
                const QRgb shown = two.pixel(x, y) & 0xFFFFFF;
                intact += shown == first || shown == second;
            }
    ASSERT_GT(crossed, 100) << "the second's fans cross the first's cone";
    EXPECT_EQ(intact, crossed) << "every crossed pixel of the cone shows a main ray, none a fan";

    // Each starlight's colour and tint on the layer.
    for (const QRgb colour : {StarlightColoursOf(0).main, StarlightColoursOf(0).fan, StarlightColoursOf(1).main, StarlightColoursOf(1).fan})
        EXPECT_GT(CountOf(two, colour), 0) << std::hex << colour;

    // Named in the status line and the legend, each in its colour.
    const QString names = bench->Status().StarlightsText();
    EXPECT_TRUE(names.contains(QStringLiteral("color:#d55e00\">0°"))) << names.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("color:#009e73\">2°"))) << names.toStdString();
    EXPECT_EQ(Legend().Names(), (QStringList{"0°", "2°"}));
    EXPECT_FALSE(Legend().isHidden());

    // Undo takes the second away, redo brings back the same pixels and names.
    bench->Undo();
    EXPECT_EQ(Layer(), one);
    EXPECT_EQ(Legend().Names(), (QStringList{"0°"}));
    EXPECT_FALSE(bench->Status().StarlightsText().contains(QStringLiteral("#009e73")));
    bench->Redo();
    EXPECT_EQ(Layer(), two);
    EXPECT_EQ(Legend().Names(), (QStringList{"0°", "2°"}));
    EXPECT_EQ(bench->Status().StarlightsText(), names);

    // An erase: no starlight left to name.
    bench->Erase();
    EXPECT_TRUE(Legend().isHidden());
    EXPECT_TRUE(bench->Status().StarlightsText().isEmpty());
}

TEST_F(StarlightColoursWindow, AnSvgExportPaintsEveryFanBeneathEveryMainInTheStarlightsColours)
{
    bench->Doc().SetKind(RayKind::Scatter);
    bench->Starlight({0, 24});
    bench->Starlight({2, 24});
    QByteArray svg;
    QBuffer device(&svg);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    QString error;
    ASSERT_TRUE(FormatOfFile(QStringLiteral("a.svg"))->write(ContentOf(*Form1, bench->History()), device, error));
    const QString text = QString::fromUtf8(svg);
    const auto stroke = [](QRgb colour) { return QStringLiteral("stroke=\"%1\"").arg(QColor::fromRgb(colour).name()); };
    qsizetype lastFan = -1, firstMain = text.size();
    for (int k = 0; k < 2; ++k) {
        const QString fan = stroke(StarlightColoursOf(k).fan), main = stroke(StarlightColoursOf(k).main);
        ASSERT_TRUE(text.contains(fan)) << k;
        ASSERT_TRUE(text.contains(main)) << k;
        lastFan = std::max(lastFan, text.lastIndexOf(fan));
        firstMain = std::min(firstMain, text.indexOf(main));
    }
    EXPECT_LT(lastFan, firstMain) << "the fans first, beneath";
    // Of the fans, the second's first: the first's over it, as on the layer.
    EXPECT_LT(text.lastIndexOf(stroke(StarlightColoursOf(1).fan)), text.indexOf(stroke(StarlightColoursOf(0).fan)));
}

TEST_F(StarlightColoursWindow, OnlyTheScatterKindSendsFansAndTheShareStaysTheSame)
{
    struct Case {
        RayKind kind;
        bool fans;
    };
    std::optional<EyepieceShare> share;
    std::optional<TracedRays> mains;
    for (const Case c : {Case{RayKind::Scatter, true}, Case{RayKind::Single, false}, Case{RayKind::Parallel, false}}) {
        bench->Erase();
        bench->Doc().SetKind(c.kind);
        bench->Starlight({1, 6});
        const History& steps = bench->Doc().Steps();
        EXPECT_EQ(steps.back().starlight.kind, c.kind);
        const TracedRays rays = steps.Rays(steps.Done() - 1);
        TracedRays theirMains;
        int fans = 0;
        for (const TracedRay& ray : rays) {
            fans += ray.source == RaySource::StarlightFan;
            if (ray.source == RaySource::StarlightMain)
                theirMains.push_back(ray);
        }
        EXPECT_EQ(fans > 0, c.fans) << static_cast<int>(c.kind);
        EXPECT_EQ(CountOf(Layer(), StarlightColoursOf(0).fan) > 0, c.fans) << static_cast<int>(c.kind);
        const StepCounts counts = CountSteps(steps, steps.Done(), bench->Doc().Eyepiece());
        ASSERT_TRUE(counts.share);
        EXPECT_EQ(counts.secondary.has_value(), c.fans);
        if (!share) {
            share = counts.share;
            mains = theirMains;
            continue;
        }
        // The same mains, and the same exact share of the light the eyepiece takes.
        EXPECT_EQ(counts.share->scattered, share->scattered) << static_cast<int>(c.kind);
        EXPECT_EQ(counts.share->Total(), share->Total()) << static_cast<int>(c.kind);
        ASSERT_EQ(theirMains.size(), mains->size());
        for (std::size_t i = 0; i < theirMains.size(); ++i) {
            EXPECT_EQ(theirMains[i].vertices.size(), (*mains)[i].vertices.size()) << i;
            EXPECT_EQ(theirMains[i].scattered.eyepiece, (*mains)[i].scattered.eyepiece) << i;
        }
    }
}

// The real program: --kind single and --kind scatter draw different starlight, and report the same share.
TEST(StarlightByKind, TheCommandLinesKindChoosesTheFansAndNotTheShare)
{
    QTemporaryDir folder;
    QImage pictures[2];
    double shares[2];
    const char* kinds[] = {"single", "scatter"};
    for (int i = 0; i < 2; ++i) {
        const QString png = QStringLiteral("%1.png").arg(kinds[i]), json = QStringLiteral("%1.json").arg(kinds[i]);
        const ProgramRun run = RunProgram({"--render", png, "--report", json, "--kind", kinds[i], "--starlight", "0,12"}, folder.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        pictures[i] = QImage(folder.filePath(png)).convertToFormat(QImage::Format_RGB32);
        QFile file(folder.filePath(json));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject action = QJsonDocument::fromJson(file.readAll()).object()["actions"].toArray()[0].toObject();
        shares[i] = action["eyepiece_share"].toDouble();
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_EQ(CountOf(pictures[0], StarlightColoursOf(0).fan), 0);
    EXPECT_GT(CountOf(pictures[1], StarlightColoursOf(0).fan), 0);
    EXPECT_EQ(shares[0], shares[1]);
    EXPECT_GT(shares[0], 0);
}
