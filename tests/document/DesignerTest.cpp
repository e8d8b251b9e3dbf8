// The Newtonian designer: figures against hand-worked values, the scene's pixels and metadata
// against the optics they stand for, the keys, and the designs it must refuse.
#include "document/designer/DesignKeys.h"
#include "document/designer/Designer.h"
#include "document/samples/DesignedSamples.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/Materials.h"
#include "document/scenefile/SaveScene.h"
#include "document/scenefile/FocusAfterFold.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include "document/scenefile/PrimaryText.h"

#include <gtest/gtest.h>

namespace {

int CodeAt(const Scene& scene, int x, int y) { return qBlue(scene.picture.pixel(x, y)); }

DesignedTelescope Design(const QString& keys)
{
    const auto design = ParseDesignKeys(keys);
    if (const QString* error = std::get_if<QString>(&design)) {
        ADD_FAILURE() << error->toStdString();
        return {};
    }
    auto designed = DesignTelescope(std::get<TelescopeDesign>(design));
    if (const QString* refusal = std::get_if<QString>(&designed)) {
        ADD_FAILURE() << keys.toStdString() << ": " << refusal->toStdString();
        return {};
    }
    return std::get<DesignedTelescope>(designed);
}

// The primary as the metadata says, read back from its text alone.
struct PrimaryValue {
    QString shape;
    double a, b, c;
};
PrimaryValue ReadPrimary(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(sphere|paraboloid) ([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)$"));
    const auto match = form.match(text);
    EXPECT_TRUE(match.hasMatch()) << text.toStdString();
    return {match.captured(1), match.captured(2).toDouble(), match.captured(3).toDouble(), match.captured(4).toDouble()};
}

TelescopeDesign Made(double aperture, double focalLength, double tube, double focuserHeight, double diagonal)
{
    TelescopeDesign d;
    d.aperture = aperture;
    d.focalLength = focalLength;
    d.tube = tube;
    d.focuserHeight = focuserHeight;
    d.diagonal = diagonal;
    return d;
}

} // namespace

TEST(DesignFigures, MatchTheMakersFormulasWorkedByHand)
{
    struct Case {
        TelescopeDesign design;
        double ratio, toFocus, field, byDiameter, byArea, offset;
    };
    const Case cases[] = {
        // L = 240/2 + 60 = 180; F = (50*900 - 180*200) / (900 - 180) = 9000 / 720.
        {Made(200, 900, 240, 60, 50), 4.5, 180, 12.5, 0.25, 0.0625, 50 / 18.0},
        // L = 90 + 50 = 140; F = (35*1200 - 140*150) / 1060 = 21000 / 1060.
        {Made(150, 1200, 180, 50, 35), 8, 140, 21000 / 1060.0, 35 / 150.0, 49 / 900.0, 35 / 32.0},
        // Too small a diagonal lights not even the field's centre fully: 40*800 < 180*200.
        {Made(200, 800, 240, 60, 40), 4, 180, 0, 0.2, 0.04, 2.5},
    };
    for (const Case& c : cases) {
        const DesignFigures f = FiguresOf(ResolveDesign(c.design));
        EXPECT_DOUBLE_EQ(f.focalRatio, c.ratio);
        EXPECT_DOUBLE_EQ(f.diagonalToFocus, c.toFocus);
        EXPECT_NEAR(f.illuminatedField, c.field, 1e-12);
        EXPECT_DOUBLE_EQ(f.obstructionByDiameter, c.byDiameter);
        EXPECT_NEAR(f.obstructionByArea, c.byArea, 1e-15);
        EXPECT_DOUBLE_EQ(f.diagonalOffset, c.offset);
    }
}

TEST(DesignFigures, TheDefaultDiagonalIsTheSmallestWholeMillimetreThatLightsHalfAnInch)
{
    // Tube 1.15*200 + 10 = 240, L = 180: d = 12.7 + 180 * (200 - 12.7) / 900 = 50.16, so 51.
    TelescopeDesign given;
    given.aperture = 200;
    given.focalLength = 900;
    const ResolvedDesign d = ResolveDesign(given);
    EXPECT_DOUBLE_EQ(d.tube, 240);
    EXPECT_DOUBLE_EQ(d.diagonal, 51);
    EXPECT_GE(FiguresOf(d).illuminatedField, kDefaultIlluminatedField);
    ResolvedDesign smaller = d;
    smaller.diagonal = 50;
    EXPECT_LT(FiguresOf(smaller).illuminatedField, kDefaultIlluminatedField);
}

// The scenes of a few designs, checked against their own metadata and millimetres.
class DesignedScene : public testing::TestWithParam<const char*> {};

TEST_P(DesignedScene, FocusFoldsOntoTheEyepieceThroughTheDrawnDiagonal)
{
    const DesignedTelescope t = Design(QString::fromUtf8(GetParam()));
    const Scene& s = t.scene;
    ASSERT_FALSE(s.picture.isNull());
    const PrimaryValue p = ReadPrimary(PrimaryText(s.metadata.primary));
    const bool sphere = p.shape == QLatin1String("sphere");
    EXPECT_EQ(sphere, t.design.primary == PrimaryShape::Sphere);
    // The focus of parallel light along the axis, before the fold: F in front of the vertex.
    const double axisY = p.b;
    const double focal = sphere ? p.c / 2 : p.c;
    const double vertexX = sphere ? p.a + p.c : p.a;
    EXPECT_NEAR(focal, t.design.focalLength * t.layout.scale, 1e-9);
    const double focusX = vertexX - focal;

    // The diagonal as drawn: in the axis row its silver face is the last silver pixel from the left.
    const int row = static_cast<int>(axisY);
    ASSERT_EQ(row, axisY);
    int face = -1;
    for (int x = 0; x < 1000; ++x)
        if (CodeAt(s, x, row) == mcDiagonalMirror)
            face = x;
    ASSERT_GT(face, 0);
    // Upper left to lower right at 45°, silver towards the primary, black behind it.
    for (int y = t.layout.diagonalTop; y <= t.layout.diagonalBottom; ++y) {
        const int expected = face + (y - row);
        EXPECT_EQ(CodeAt(s, expected, y), mcDiagonalMirror) << y;
        EXPECT_EQ(CodeAt(s, expected + 1, y), mcFree) << y;
        EXPECT_EQ(CodeAt(s, expected - 5, y), mcAbsorber) << y;
    }
    // Folded about the line x - face = y - row, the focus (focusX, row) goes to (face, row + focusX - face).
    const double foldedX = face;
    const double foldedY = row + (focusX - face);
    ASSERT_TRUE(s.metadata.eyepiece);
    const PixelRect e = *s.metadata.eyepiece;
    EXPECT_LE(e.left, foldedX);
    EXPECT_GE(e.right, foldedX);
    EXPECT_NEAR(foldedY, e.top, 0.5);
    EXPECT_EQ(e.top, e.bottom);
    // The eyepiece is the underside of the drawtube's cover, the drawtube free below it, and the
    // field stop as wide as asked.
    for (int x = e.left; x <= e.right; ++x) {
        EXPECT_EQ(CodeAt(s, x, e.top), mcAbsorber) << x;
        EXPECT_EQ(CodeAt(s, x, e.top + 1), mcFree) << x;
    }
    EXPECT_NEAR(e.right - e.left, t.design.fieldStop * t.layout.scale, 1.01);
}

TEST_P(DesignedScene, ThePrimarysFaceIsTheCurveItsMetadataNames)
{
    const DesignedTelescope t = Design(QString::fromUtf8(GetParam()));
    const Scene& s = t.scene;
    const PrimaryValue p = ReadPrimary(PrimaryText(s.metadata.primary));
    int rows = 0;
    for (int y = 0; y < 700; ++y) {
        int first = -1;
        for (int x = 999; x >= 0; --x)
            if (CodeAt(s, x, y) == mcConcaveMirror)
                first = x;
        if (first < 0)
            continue;
        ++rows;
        const double dy = y - p.b;
        const double curve = p.shape == QLatin1String("sphere") ? p.a + std::sqrt(p.c * p.c - dy * dy) : p.a - dy * dy / (4 * p.c);
        EXPECT_LE(std::abs(first - curve), 0.5) << y;
        // Black behind the face: the mirror's body, closed by the end wall.
        EXPECT_EQ(CodeAt(s, first + kWallPixels, y), mcAbsorber) << y;
    }
    EXPECT_NEAR(rows, t.design.aperture * t.layout.scale, 2);
}

TEST_P(DesignedScene, TheEntranceIsTheOpenEndBetweenWalls)
{
    const DesignedTelescope t = Design(QString::fromUtf8(GetParam()));
    const Scene& s = t.scene;
    ASSERT_TRUE(s.metadata.entrance);
    const Entrance e = *s.metadata.entrance;
    EXPECT_EQ(CodeAt(s, e.x, e.top - 1), mcAbsorber);
    EXPECT_EQ(CodeAt(s, e.x, e.bottom + 1), mcAbsorber);
    EXPECT_EQ(CodeAt(s, e.x - 1, e.top - 1), mcFree); // nothing in front of the open end
    for (int y = e.top; y <= e.bottom; ++y)
        EXPECT_EQ(CodeAt(s, e.x, y), mcFree) << y;
    EXPECT_EQ(CodeAt(s, 0, 699), mcFree);
    EXPECT_FALSE(CheckScenePicture(s.picture, QStringLiteral("designed")));
}

// In the picture's section the diagonal stops light by its diameter: of the rows the primary takes
// in, those the diagonal (face and back) covers never reach it along the axis.
TEST_P(DesignedScene, AxialRowsReachThePrimaryExceptThoseTheDiagonalCovers)
{
    const DesignedTelescope t = Design(QString::fromUtf8(GetParam()));
    const Scene& s = t.scene;
    const Entrance e = *s.metadata.entrance;
    int reaching = 0, blockedByDiagonal = 0;
    for (int y = e.top; y <= e.bottom; ++y) {
        int x = e.x;
        while (x < 999 && CodeAt(s, x, y) == mcFree)
            ++x;
        reaching += CodeAt(s, x, y) == mcConcaveMirror;
        blockedByDiagonal += CodeAt(s, x, y) == mcDiagonalMirror || (CodeAt(s, x, y) == mcAbsorber && CodeAt(s, x + 5, y) == mcDiagonalMirror);
    }
    const double aperturePx = t.design.aperture * t.layout.scale;
    const double diagonalPx = t.design.diagonal * t.layout.scale;
    EXPECT_NEAR(blockedByDiagonal, diagonalPx, 2);
    EXPECT_NEAR(reaching / aperturePx, 1 - t.figures.obstructionByDiameter, 3 / aperturePx);
}

// The drawn pixels' bounds: left, top, right, bottom.
PixelRect DrawnExtent(const Scene& scene)
{
    PixelRect r{1000, 700, -1, -1};
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x)
            if (CodeAt(scene, x, y) != mcFree)
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
    return r;
}

bool WithinMargin(const PixelRect& r)
{
    return r.left >= kLayoutMargin - 1 && r.top >= kLayoutMargin - 1 && r.right <= 999 - kLayoutMargin + 1 &&
           r.bottom <= 699 - kLayoutMargin + 1;
}

TEST_P(DesignedScene, TheDefaultScaleIsTheLargestThatFitsWithTheMargin)
{
    const QString keys = QString::fromUtf8(GetParam());
    if (keys.contains(QLatin1String("scale=")))
        GTEST_SKIP() << "a scale of its own";
    const DesignedTelescope t = Design(keys);
    EXPECT_TRUE(WithinMargin(DrawnExtent(t.scene)));
    // A little larger reaches into the margin, or out of the picture.
    auto design = std::get<TelescopeDesign>(ParseDesignKeys(keys));
    design.scale = t.layout.scale * 1.02;
    const auto larger = DesignTelescope(design);
    if (const auto* built = std::get_if<DesignedTelescope>(&larger)) {
        EXPECT_FALSE(WithinMargin(DrawnExtent(built->scene)));
    }
}

TEST_P(DesignedScene, SavedFileCarriesThePrimaryAndOpensAgain)
{
    const DesignedTelescope t = Design(QString::fromUtf8(GetParam()));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("designed.png"));
    ASSERT_FALSE(SaveSceneFile(path, t.scene));
    QImageReader reader(path);
    EXPECT_EQ(reader.text(QLatin1String(kPrimaryKey)), PrimaryText(t.scene.metadata.primary));
    const SceneLoad load = LoadSceneFile(path);
    ASSERT_TRUE(std::holds_alternative<LoadedScene>(load));
    const Scene& opened = std::get<LoadedScene>(load).scene;
    EXPECT_EQ(opened.metadata.eyepiece, t.scene.metadata.eyepiece);
    EXPECT_EQ(opened.metadata.entrance, t.scene.metadata.entrance);
    EXPECT_EQ(opened.picture, t.scene.picture);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignedScene,
                         testing::Values("aperture=200,focal-length=900", "aperture=150,focal-length=1200,primary=sphere",
                                         "aperture=100,focal-length=300,primary=sphere,dew-shield=150,baffles=40:8+250:10",
                                         "aperture=250,focal-length=1250,tube=300,focuser-diameter=50.8,focuser-height=80,"
                                         "diagonal=63,field-stop=46,front=320,diagonal-offset=off",
                                         "aperture=200,focal-length=1000,scale=0.6"));

TEST(DesignedScene, BafflesAndDewShieldAreWhereTheirMillimetresSay)
{
    const DesignedTelescope t = Design(QStringLiteral("aperture=100,focal-length=300,dew-shield=150,baffles=40:8+250:10"));
    const Scene& s = t.scene;
    const TelescopeLayout& l = t.layout;
    EXPECT_NEAR(l.openX - l.mouthX, 150 * l.scale, 0.5);
    // The sleeve's wall lies outside the tube's, from its mouth on.
    EXPECT_EQ(CodeAt(s, l.mouthX, l.insideTop - kWallPixels - 1), mcAbsorber);
    EXPECT_EQ(CodeAt(s, l.mouthX, l.insideTop - 1), mcFree);
    const std::pair<double, double> baffles[] = {{40, 8}, {250, 10}};
    for (const auto& [position, height] : baffles) {
        const int x = l.openX + static_cast<int>(std::lround(position * l.scale));
        const int reach = static_cast<int>(std::lround(height * l.scale));
        EXPECT_EQ(CodeAt(s, x, l.insideTop + reach - 1), mcAbsorber) << position;
        EXPECT_EQ(CodeAt(s, x, l.insideTop + reach), mcFree) << position;
        EXPECT_EQ(CodeAt(s, x, l.insideBottom - reach + 1), mcAbsorber) << position;
        EXPECT_EQ(CodeAt(s, x, l.insideBottom - reach), mcFree) << position;
        EXPECT_EQ(CodeAt(s, x - 1, l.insideTop), mcFree) << position;
    }
}

TEST(Designer, RefusesWhatCannotBeBuilt)
{
    struct Case {
        const char* keys;
        const char* said; // a part of the refusal that names the trouble
    };
    const Case cases[] = {
        {"aperture=200,focal-length=900,tube=180", "180"},
        {"aperture=200,focal-length=900,diagonal=260", "260"},
        {"aperture=200,focal-length=900,diagonal=200,tube=400", "200"},
        {"aperture=200,focal-length=900,focuser-height=0.5", "focuser-height"},
        {"aperture=200,focal-length=150,diagonal=50", "150"},
        {"aperture=200,focal-length=900,field-stop=40", "40"},
        {"aperture=200,focal-length=900,front=10", "10 mm"},
        {"aperture=200,focal-length=900,scale=3", "3"},
        {"aperture=200,focal-length=900,baffles=300:150", "150"},
        {"aperture=200,focal-length=900,baffles=240:10", "列"},
        {"aperture=200,focal-length=900,baffles=2000:10", "2000"},
        {"aperture=200,focal-length=900,baffles=1e300:10", "1e+300"},
        {"aperture=200,focal-length=1e300,scale=1000", "1000"},
        {"aperture=200,focal-length=900,dew-shield=1e300", "20"},
        {"aperture=10,focal-length=50000,diagonal=3", "20"},
    };
    for (const Case& c : cases) {
        const auto design = ParseDesignKeys(QString::fromLatin1(c.keys));
        ASSERT_TRUE(std::holds_alternative<TelescopeDesign>(design)) << c.keys;
        const auto designed = DesignTelescope(std::get<TelescopeDesign>(design));
        ASSERT_TRUE(std::holds_alternative<QString>(designed)) << c.keys;
        EXPECT_TRUE(std::get<QString>(designed).contains(QString::fromUtf8(c.said))) << c.keys << ": " << std::get<QString>(designed).toStdString();
    }
}

TEST(DesignKeys, ReadsEveryKeyAndWritesItBack)
{
    const QString text = QStringLiteral("aperture=203.2, focal-length=1200,primary=sphere,tube=230,front=250,focuser-diameter=50.8,"
                                         "focuser-height=70,diagonal=44,diagonal-offset=off,field-stop=27,baffles=300:20+500:15,"
                                         "dew-shield=100,scale=0.5");
    const auto parsed = ParseDesignKeys(text);
    ASSERT_TRUE(std::holds_alternative<TelescopeDesign>(parsed)) << std::get<QString>(parsed).toStdString();
    const TelescopeDesign& d = std::get<TelescopeDesign>(parsed);
    EXPECT_DOUBLE_EQ(d.aperture, 203.2);
    EXPECT_DOUBLE_EQ(d.focalLength, 1200);
    EXPECT_EQ(d.primary, PrimaryShape::Sphere);
    EXPECT_EQ(d.tube, 230);
    EXPECT_EQ(d.front, 250);
    EXPECT_EQ(d.focuserDiameter, 50.8);
    EXPECT_EQ(d.focuserHeight, 70);
    EXPECT_EQ(d.diagonal, 44);
    EXPECT_FALSE(d.diagonalOffset);
    EXPECT_EQ(d.fieldStop, 27);
    EXPECT_EQ(d.baffles, (std::vector<Baffle>{{300, 20}, {500, 15}}));
    EXPECT_EQ(d.dewShield, 100);
    EXPECT_EQ(d.scale, 0.5);
    QStringList written;
    for (const DesignKey& key : DesignKeys())
        if (!key.text(d).isEmpty())
            written << QLatin1String(key.key) + u'=' + key.text(d);
    const auto again = ParseDesignKeys(written.join(u','));
    ASSERT_TRUE(std::holds_alternative<TelescopeDesign>(again));
    const TelescopeDesign& e = std::get<TelescopeDesign>(again);
    EXPECT_EQ(e.aperture, d.aperture);
    EXPECT_EQ(e.baffles, d.baffles);
    EXPECT_EQ(e.focuserDiameter, d.focuserDiameter);
    EXPECT_EQ(e.diagonalOffset, d.diagonalOffset);
    EXPECT_EQ(e.scale, d.scale);
    EXPECT_EQ(e.primary, d.primary);
}

TEST(DesignKeys, RefusesBadKeysAndValues)
{
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"aperture=200", "focal-length"},
        {"focal-length=900", "aperture"},
        {"aperture=200,focal-length=900,colour=red", "colour"},
        {"aperture=200,focal-length=900,aperture=150", "aperture"},
        {"aperture=200,focal-length", "focal-length"},
        {"aperture=200,focal-length=", "focal-length"},
        {"aperture=2OO,focal-length=900", "2OO"},
        {"aperture=-200,focal-length=900", "-200"},
        {"aperture=200,focal-length=900,tube=0", "tube"},
        {"aperture=200,focal-length=900,primary=hyperboloid", "hyperboloid"},
        {"aperture=200,focal-length=900,baffles=300", "300"},
        {"aperture=200,focal-length=900,baffles=300:20+", "baffles"},
        {"aperture=200,focal-length=900,dew-shield=-1", "-1"},
        {"aperture=200,focal-length=900,diagonal-offset=maybe", "maybe"},
        {"aperture=200,focal-length=900,scale=nan", "nan"},
        {"aperture=inf,focal-length=900", "inf"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseDesignKeys(QString::fromLatin1(c.text));
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c.text;
        EXPECT_TRUE(std::get<QString>(parsed).contains(QLatin1String(c.said))) << c.text << ": " << std::get<QString>(parsed).toStdString();
    }
    // dew-shield may be 0: none.
    EXPECT_TRUE(std::holds_alternative<TelescopeDesign>(ParseDesignKeys(QStringLiteral("aperture=200,focal-length=900,dew-shield=0"))));
}

TEST(DesignedSamples, EachDesignsAndTheFastPairDiffersOnlyInItsPrimary)
{
    std::map<QString, DesignedTelescope> made;
    for (const DesignedSample& sample : DesignedSamples()) {
        SCOPED_TRACE(sample.fileName);
        made[QString::fromLatin1(sample.fileName)] = Design(QString::fromLatin1(sample.keys));
        EXPECT_FALSE(made[QString::fromLatin1(sample.fileName)].scene.picture.isNull());
    }
    const DesignedTelescope& sphere = made.at("fast-150-f3-sphere.png");
    const DesignedTelescope& paraboloid = made.at("fast-150-f3-paraboloid.png");
    EXPECT_DOUBLE_EQ(sphere.figures.focalRatio, 3);
    EXPECT_EQ(sphere.scene.metadata.eyepiece, paraboloid.scene.metadata.eyepiece);
    EXPECT_EQ(sphere.scene.metadata.entrance, paraboloid.scene.metadata.entrance);
    const PrimaryValue s = ReadPrimary(PrimaryText(sphere.scene.metadata.primary));
    const PrimaryValue p = ReadPrimary(PrimaryText(paraboloid.scene.metadata.primary));
    EXPECT_EQ(s.shape, "sphere");
    EXPECT_EQ(p.shape, "paraboloid");
    // The same vertex and axis, the sphere's radius twice the paraboloid's focal length.
    EXPECT_DOUBLE_EQ(s.a + s.c, p.a);
    EXPECT_EQ(s.b, p.b);
    EXPECT_DOUBLE_EQ(s.c, 2 * p.c);
    EXPECT_DOUBLE_EQ(made.at("newtonian-200-f4.5.png").figures.focalRatio, 4.5);
    EXPECT_DOUBLE_EQ(made.at("newtonian-150-f8-sphere.png").figures.focalRatio, 8);
}

TEST(DesignFigures, TheFieldIsWhatTheDiagonalOrTheDrawtubeLetsThroughWhicheverIsLess)
{
    struct Case {
        TelescopeDesign design;
        double diagonalField, drawtubeField;
        FieldLimit limit;
    };
    // The drawtube's bore b = 31.75 mm, h = 60 mm long from the tube's wall to the focal plane:
    // F = (b f - h D) / (f - h).
    const Case cases[] = {
        // L = 180. Diagonal: (60*1000 - 180*200) / 820 = 29.27; drawtube: (31750 - 12000) / 940 = 21.01.
        {Made(200, 1000, 240, 60, 60), 24000 / 820.0, 19750 / 940.0, FieldLimit::Drawtube},
        // Diagonal: (50*900 - 180*200) / 720 = 12.5; drawtube: (28575 - 12000) / 840 = 19.73.
        {Made(200, 900, 240, 60, 50), 12.5, 16575 / 840.0, FieldLimit::Diagonal},
        // A 400 mm f/3 with a 40 mm high focuser: L = 250 + 40 = 290; diagonal
        // (130*1200 - 290*400) / 910 = 43.96; drawtube (31.75*1200 - 40*400) / 1160 = 19.05.
        {Made(400, 1200, 500, 40, 130), 40000 / 910.0, 22100 / 1160.0, FieldLimit::Drawtube},
    };
    for (const Case& c : cases) {
        const DesignFigures f = FiguresOf(ResolveDesign(c.design));
        EXPECT_NEAR(f.diagonalField, c.diagonalField, 1e-12);
        EXPECT_NEAR(f.drawtubeField, c.drawtubeField, 1e-12);
        EXPECT_EQ(f.fieldLimitedBy, c.limit);
        EXPECT_DOUBLE_EQ(f.illuminatedField, std::min(c.diagonalField, c.drawtubeField));
    }
}

TEST(DesignFigures, TheSpheresWavefrontAndStrehlWorkedByHand)
{
    struct Case {
        double aperture, focalLength;
        PrimaryShape primary;
        double pv, rms, strehl; // waves of 550 nm
    };
    // P-V = D / (2048 N^3) mm, over 0.00055 mm a wave; RMS = P-V / 3.354; Strehl exp(-(2 pi RMS)^2).
    const Case cases[] = {
        // 114/900: N = 7.8947, N^3 = 492.05; 114 / (2048 * 492.05) = 1.1313e-4 mm = 0.2057 waves;
        // RMS 0.06133; (2 pi 0.06133)^2 = 0.14849, Strehl 0.8620: just diffraction limited.
        {114, 900, PrimaryShape::Sphere, 0.2057, 0.06133, 0.8620},
        // 150/450: N = 3; 150 / (2048 * 27) = 2.7127e-3 mm = 4.932 waves; RMS 1.4705; Strehl ~ 0.
        {150, 450, PrimaryShape::Sphere, 4.932, 1.4705, 0},
        // 200/1200: N = 6; 200 / (2048 * 216) = 4.521e-4 mm = 0.8220 waves; RMS 0.2451;
        // (2 pi 0.2451)^2 = 2.3716, Strehl 0.0933.
        {200, 1200, PrimaryShape::Sphere, 0.8220, 0.2451, 0.0933},
        {150, 450, PrimaryShape::Paraboloid, 0, 0, 1},
    };
    for (const Case& c : cases) {
        TelescopeDesign d;
        d.aperture = c.aperture;
        d.focalLength = c.focalLength;
        d.primary = c.primary;
        const DesignFigures f = FiguresOf(ResolveDesign(d));
        EXPECT_NEAR(f.wavefrontPeakToValley, c.pv, 5e-4 * std::max(1.0, c.pv)) << c.aperture << "/" << c.focalLength;
        EXPECT_NEAR(f.wavefrontRms, c.rms, 1e-4 * std::max(1.0, c.rms)) << c.aperture << "/" << c.focalLength;
        EXPECT_NEAR(f.strehl, c.strehl, 2e-4) << c.aperture << "/" << c.focalLength;
    }
}

TEST(DesignWarnings, EachWarnsOfItsFaultAndTheDesignIsStillBuilt)
{
    struct Case {
        const char* keys;
        std::vector<const char*> codes;
        const char* said; // a figure its text gives
    };
    const Case cases[] = {
        {"aperture=200,focal-length=1000", {}, ""},
        // 30 * 1000 < 180 * 200: not even the centre; the section's loss worked in DesignedLightTest.
        {"aperture=200,focal-length=1000,diagonal=30", {"diagonal-undersized"}, "20.6 %"},
        // 250/1250: tube 297.5, 23.75 mm beside the beam; 40 mm cuts 2 * 16.25 of 250 - 53 mm.
        {"aperture=250,focal-length=1250,baffles=500:40", {"baffle-in-beam"}, "16.5 %"},
        // 20 mm leaves 3.75 mm beside the axial beam, but the edge of the 13.5 mm field comes in
        // 1288.75 mm from the primary at 6.7525 / 1250 rad, 6.96 mm further out: 3.21 of 197 mm, 1.6 %.
        {"aperture=250,focal-length=1250,baffles=50:20", {"baffle-in-beam"}, "1.6 %"},
        {"aperture=250,focal-length=1250,baffles=50:15", {}, ""},
        // A 12 mm drawtube: the axial cone is 200 * 60 / 800 = 15 mm wide at the tube's wall.
        {"aperture=200,focal-length=800,focuser-diameter=12", {"drawtube-undersized"}, "15.0 mm"},
        // Strehl 0.862 and 0.0933 above: only the second is below 0.8.
        {"aperture=114,focal-length=900,primary=sphere", {}, ""},
        {"aperture=200,focal-length=1200,primary=sphere", {"sphere-aberration"}, "0.09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const DesignedTelescope t = Design(QString::fromLatin1(c.keys));
        ASSERT_FALSE(t.scene.picture.isNull()) << "warned, and built all the same";
        ASSERT_EQ(t.warnings.size(), c.codes.size());
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_STREQ(t.warnings[i].code, c.codes[i]);
        if (!c.codes.empty())
            EXPECT_TRUE(t.warnings[0].text.contains(QString::fromUtf8(c.said))) << t.warnings[0].text.toStdString();
    }
}

TEST(DesignedScene, CarriesTheEyepiecesAcceptanceInDegrees)
{
    // atan((D + F) / (2f)) = atan((200 + 21.0106) / 2000) = atan(0.110505):
    // 0.110505 - 0.110505^3 / 3 + 0.110505^5 / 5 = 0.110059 rad = 6.3059°.
    const DesignedTelescope t = Design(QStringLiteral("aperture=200,focal-length=1000,diagonal=60"));
    QBuffer buffer;
    buffer.setData(EncodeScenePng(t.scene));
    QImageReader reader(&buffer, "png");
    bool number = false;
    EXPECT_NEAR(reader.text(QLatin1String(kAcceptanceKey)).toDouble(&number), 6.3059, 1e-4);
    EXPECT_TRUE(number);
    EXPECT_STREQ(kAcceptanceKey, "Photonwalk-Acceptance");
    // A scene that says nothing of it writes nothing.
    Scene plain = t.scene;
    plain.metadata.acceptanceDeg.reset();
    QBuffer again;
    again.setData(EncodeScenePng(plain));
    EXPECT_TRUE(QImageReader(&again, "png").text(QLatin1String(kAcceptanceKey)).isNull());
}

TEST(Designer, RefusalsNameTheCauseNotAKeyNeverGiven)
{
    struct Case {
        const char* keys;
        const char* said;
        const char* notSaid;
    };
    const Case cases[] = {
        // f/1: the default 182 mm diagonal fits the 240 mm tube; moved by 182 / 4 = 45.5 mm it does not.
        {"aperture=200,focal-length=200", "45.5", "に収まりません"},
        {"aperture=1e300,focal-length=900", "1e+300", "diagonal"},
        {"aperture=1e300,focal-length=900", "900", "field-stop"},
    };
    for (const Case& c : cases) {
        const auto designed = DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(QString::fromLatin1(c.keys))));
        ASSERT_TRUE(std::holds_alternative<QString>(designed)) << c.keys;
        const QString& said = std::get<QString>(designed);
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_FALSE(said.contains(QString::fromUtf8(c.notSaid))) << said.toStdString();
    }
    // Without the offset the same diagonal goes in; what stops an f/1 then is the drawtube.
    const auto unmoved = DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(QStringLiteral("aperture=200,focal-length=200,diagonal-offset=off"))));
    ASSERT_TRUE(std::holds_alternative<QString>(unmoved));
    EXPECT_FALSE(std::get<QString>(unmoved).contains(QStringLiteral("斜鏡"))) << std::get<QString>(unmoved).toStdString();
}

TEST(FocusAfterFold, WhereTheAxisLightMeetsBeyondTheDiagonal)
{
    // Designed: the diagonal's face crosses the axis in the drawtube's column, L before the focus,
    // so the focus lands L above the axis: on the focal plane, the eyepiece's row.
    for (const char* keys : {"aperture=200,focal-length=1000", "aperture=150,focal-length=450,primary=sphere"}) {
        const DesignedTelescope t = Design(QString::fromLatin1(keys));
        const auto folded = FocusAfterFold(t.scene);
        ASSERT_TRUE(folded) << keys;
        EXPECT_NEAR(folded->x, t.layout.focuserX, 1e-9) << keys;
        EXPECT_NEAR(folded->y, t.layout.focalRow, 1e-9) << keys;
        EXPECT_NEAR(folded->y, t.scene.metadata.eyepiece->top, 1e-9) << keys;
    }
    // Without a diagonal on the axis there is nothing to fold.
    Scene bare = Design(QStringLiteral("aperture=200,focal-length=1000")).scene;
    for (int y = 0; y < bare.picture.height(); ++y)
        for (int x = 0; x < bare.picture.width(); ++x)
            if (CodeAt(bare, x, y) == mcDiagonalMirror)
                bare.picture.setPixel(x, y, MaterialOf(mcFree)->Colour());
    EXPECT_FALSE(FocusAfterFold(bare));
}
