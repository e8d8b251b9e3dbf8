// What a screenshot of the window should show, worked out from the program's own libraries: the
// scene picture and plane, and the paths the tracers take; and the checks that hold a screenshot
// against them.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "kernel/trace/RayMarch.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <initializer_list>
#include <string>
#include <vector>

namespace e2e {

// Screen colours as QImage gives them, alpha left out (0xRRGGBB).
constexpr QRgb kFace = 0xF0F0F0;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x808080;
constexpr QRgb kSilver = 0xC0C0C0;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;
// The aim preview's orange and its dark edge (both opaque) and the start cross's green as they show
// over the white of free space.
constexpr QRgb kPreviewOnWhite = 0xFF8C00;
constexpr QRgb kPreviewEdge = 0x281400;
constexpr QRgb kStartOnWhite = 0x19A919;

inline QRgb ColourAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }
inline QRgb ColourAt(const QImage& image, QPoint p) { return ColourAt(image, p.x(), p.y()); }

// The scene area of the window's client area.
constexpr QRect kSceneRect(0, 0, kPlaneWidth, kPlaneHeight);

struct BuiltInScene {
    QImage picture; // the scene picture, RGB32, 1000 x 700
    ScenePlane plane = nullptr;
    bool Free(int x, int y) const { return InsidePlane(x, y) && plane[x][y] == mcFree; }
};
// Drawn and decoded once, the way the window's constructor does it.
const BuiltInScene& Scene();

// A ray as the drawing layer receives it: the march's result and its vertices cut to whole pixels.
struct TracedRay {
    MarchResult march{};
    std::vector<QPoint> vertices;
    bool Drawn() const { return march.Drawn(); }
};
TracedRay TraceRay(double x, double y, double dx, double dy, int vertexCap);
inline TracedRay TraceMainRay(double x, double y, double dx, double dy)
{
    return TraceRay(x, y, dx, dy, kMainVertexCap);
}
// The fan a wall sends out where it absorbs `main`.
std::vector<TracedRay> ScatterFanOf(const TracedRay& main);
// The ten parallel rays beside a main ray from (x, y) with unit direction (dx, dy): offsets -50 .. 40
// across the direction, those starting outside the picture left out.
std::vector<TracedRay> ParallelBeamOf(double x, double y, double dx, double dy);
// The unit vector from one pixel towards another, computed as a click computes it.
void UnitDirection(QPoint from, QPoint to, double& dx, double& dy);

// How the free space of the scene should look.
enum class FreeSpace {
    BeforeFirstUse, // the panel beneath, its face colour, with its one-pixel bevel at the scene's edge
    Erased,         // the drawing layer, white
};
// Scene pixels of `shot` (client coordinates, RGB32) that differ from the scene drawn over that
// free space; only in the given rows when there are any.
std::vector<QPoint> SceneMismatches(const QImage& shot, FreeSpace freeSpace, const std::vector<int>& rows = {});
std::string DescribeMismatches(const QImage& shot, const std::vector<QPoint>& mismatches);

// Of the points along a ray's drawn segments whose neighbourhood is free space (where the scene
// does not hide the ray), how many have a pixel of one of `colours` within one pixel.
struct Coverage {
    int eligible = 0;
    int hit = 0;
    double Ratio() const { return eligible ? static_cast<double>(hit) / eligible : 0.0; }
};
Coverage RayCoverage(const QImage& shot, const TracedRay& ray, std::initializer_list<QRgb> colours);
// Scene pixels of `colour` that lie farther than `tolerance` from every segment of `rays`.
std::vector<QPoint> StrayPixels(const QImage& shot, QRgb colour, const std::vector<const TracedRay*>& rays,
                                double tolerance);
int CountColour(const QImage& shot, QRgb colour, QRect area = kSceneRect);
// Whether the scene areas of a grab and a rendered picture hold the same colours.
bool SameScene(const QImage& a, const QImage& b);

std::string DescribeRay(const TracedRay& ray);

} // namespace e2e
