// Expected scene and ray paths from the program's libraries, and the screenshot checks.
#include "Expectations.h"

#include "window/app/toolkit/TBitmap.h"
#include "window/scene/DecodeScene.h"
#include "window/scene/ScenePicture.h"
#include "kernel/trace/RayPath.h"
#include "kernel/trace/ScatterFan.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace e2e {

namespace {

const char* EndName(RayEnd end)
{
    switch (end) {
    case RayEnd::LeftPicture: return "left the picture";
    case RayEnd::Absorbed: return "absorbed";
    case RayEnd::VertexCapPassed: return "abandoned at the vertex cap";
    case RayEnd::StepCapReached: return "abandoned at the step cap";
    }
    return "?";
}

std::string Hex(QRgb colour)
{
    std::ostringstream out;
    out << "#" << std::hex;
    out.width(6);
    out.fill('0');
    out << colour;
    return out.str();
}

double DistanceToSegment(double px, double py, QPoint a, QPoint b)
{
    const double vx = b.x() - a.x(), vy = b.y() - a.y();
    const double wx = px - a.x(), wy = py - a.y();
    const double length2 = vx * vx + vy * vy;
    double t = length2 > 0 ? (wx * vx + wy * vy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(wx - t * vx, wy - t * vy);
}

} // namespace

const BuiltInScene& Scene()
{
    static const BuiltInScene scene = [] {
        BuiltInScene made;
        TBitmap bitmap;
        DrawTelescopeScene(bitmap);
        made.picture = bitmap.Image().convertToFormat(QImage::Format_RGB32);
        AllocMatrix(kPlaneWidth, kPlaneHeight, &made.plane);
        if (made.plane)
            DecodeScene(bitmap, made.plane);
        return made;
    }();
    return scene;
}

TracedRay TraceRay(double x, double y, double dx, double dy, int vertexCap)
{
    TracedRay ray;
    RayPath path;
    ray.march = MarchRay(Scene().plane, kBuiltInPrimary, x, y, dx, dy, vertexCap, path);
    if (ray.Drawn())
        for (int j = 0; j <= ray.march.segments; ++j)
            ray.vertices.emplace_back(static_cast<int>(path.xs[j]), static_cast<int>(path.ys[j]));
    return ray;
}

std::vector<TracedRay> ScatterFanOf(const TracedRay& main)
{
    std::vector<TracedRay> fan;
    ForEachFanRay(main.march.x, main.march.y, main.march.dx, main.march.dy,
                  [&](double x, double y, double fx, double fy) {
                      fan.push_back(TraceRay(x, y, fx, fy, kSecondaryVertexCap));
                  });
    return fan;
}

std::vector<TracedRay> ParallelBeamOf(double x, double y, double dx, double dy)
{
    std::vector<TracedRay> beam;
    for (int k = -50; k < 50; k += 10) {
        const double bx = x + k * dy;
        const double by = y - k * dx;
        if (bx >= 0 && by >= 0 && bx < kPlaneWidth && by < kPlaneHeight)
            beam.push_back(TraceRay(bx, by, dx, dy, kSecondaryVertexCap));
    }
    return beam;
}

void UnitDirection(QPoint from, QPoint to, double& dx, double& dy)
{
    dx = to.x() - static_cast<double>(from.x());
    dy = to.y() - static_cast<double>(from.y());
    const double length = std::sqrt(dx * dx + dy * dy);
    dx = dx / length;
    dy = dy / length;
}

std::vector<QPoint> SceneMismatches(const QImage& shot, FreeSpace freeSpace, const std::vector<int>& rows)
{
    std::vector<QPoint> mismatches;
    const BuiltInScene& scene = Scene();
    if (shot.width() < kPlaneWidth || shot.height() < 721 || shot.format() != QImage::Format_RGB32) {
        mismatches.emplace_back(-1, -1);
        return mismatches;
    }
    // The panel's bevel, lit at its top and left, shaded at its right, as the strip below shows it.
    const QRgb lit = ColourAt(shot, 0, 720);
    const QRgb shaded = ColourAt(shot, kPlaneWidth - 1, 720);
    std::vector<int> all;
    if (rows.empty())
        for (int y = 0; y < kPlaneHeight; ++y)
            all.push_back(y);
    for (const int y : rows.empty() ? all : rows) {
        const auto* drawnRow = reinterpret_cast<const QRgb*>(scene.picture.constScanLine(y));
        const auto* gotRow = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < kPlaneWidth; ++x) {
            const QRgb drawn = drawnRow[x] & 0xFFFFFFu;
            const QRgb got = gotRow[x] & 0xFFFFFFu;
            bool good;
            if (drawn != kWhite || freeSpace == FreeSpace::Erased)
                good = got == drawn;
            else if (x == kPlaneWidth - 1 && y == 0)
                good = got == lit || got == shaded;
            else if (x == 0 || y == 0)
                good = got == lit;
            else if (x == kPlaneWidth - 1)
                good = got == shaded;
            else
                good = got == kFace;
            if (!good)
                mismatches.emplace_back(x, y);
        }
    }
    return mismatches;
}

std::string DescribeMismatches(const QImage& shot, const std::vector<QPoint>& mismatches)
{
    std::ostringstream out;
    out << mismatches.size() << " scene pixels differ";
    const std::size_t shown = std::min<std::size_t>(mismatches.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) {
        const QPoint p = mismatches[i];
        if (!shot.rect().contains(p)) {
            out << "; the screenshot is " << shot.width() << "x" << shot.height();
            break;
        }
        out << "; (" << p.x() << "," << p.y() << ") shows " << Hex(ColourAt(shot, p)) << ", scene "
            << Hex(ColourAt(Scene().picture, p));
    }
    return out.str();
}

Coverage RayCoverage(const QImage& shot, const TracedRay& ray, std::initializer_list<QRgb> colours)
{
    Coverage coverage;
    const BuiltInScene& scene = Scene();
    for (std::size_t j = 1; j < ray.vertices.size(); ++j) {
        const QPoint a = ray.vertices[j - 1], b = ray.vertices[j];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (length == 0)
            continue;
        const int samples = static_cast<int>(std::ceil(length / 0.5));
        for (int i = 0; i < samples; ++i) {
            const double t = static_cast<double>(i) / samples;
            const int qx = static_cast<int>(std::lround(a.x() + (b.x() - a.x()) * t));
            const int qy = static_cast<int>(std::lround(a.y() + (b.y() - a.y()) * t));
            bool open = true, inked = false;
            for (int ny = qy - 1; ny <= qy + 1 && open; ++ny)
                for (int nx = qx - 1; nx <= qx + 1 && open; ++nx) {
                    open = scene.Free(nx, ny);
                    if (open) {
                        const QRgb got = ColourAt(shot, nx, ny);
                        inked = inked || std::find(colours.begin(), colours.end(), got) != colours.end();
                    }
                }
            if (!open)
                continue;
            ++coverage.eligible;
            if (inked)
                ++coverage.hit;
        }
    }
    return coverage;
}

std::vector<QPoint> StrayPixels(const QImage& shot, QRgb colour, const std::vector<const TracedRay*>& rays,
                                double tolerance)
{
    std::vector<bool> near(static_cast<std::size_t>(kPlaneWidth) * kPlaneHeight, false);
    const int reach = static_cast<int>(std::ceil(tolerance)) + 1;
    for (const TracedRay* ray : rays)
        for (std::size_t j = 1; j < ray->vertices.size(); ++j) {
            const QPoint a = ray->vertices[j - 1], b = ray->vertices[j];
            const int x0 = std::max(std::min(a.x(), b.x()) - reach, 0);
            const int x1 = std::min(std::max(a.x(), b.x()) + reach, kPlaneWidth - 1);
            const int y0 = std::max(std::min(a.y(), b.y()) - reach, 0);
            const int y1 = std::min(std::max(a.y(), b.y()) + reach, kPlaneHeight - 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (DistanceToSegment(x, y, a, b) <= tolerance)
                        near[static_cast<std::size_t>(y) * kPlaneWidth + x] = true;
        }
    std::vector<QPoint> strays;
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x)
            if (ColourAt(shot, x, y) == colour && !near[static_cast<std::size_t>(y) * kPlaneWidth + x])
                strays.emplace_back(x, y);
    return strays;
}

int CountColour(const QImage& shot, QRgb colour, QRect area)
{
    int count = 0;
    area &= shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += ColourAt(shot, x, y) == colour;
    return count;
}

bool SameScene(const QImage& a, const QImage& b)
{
    for (int y = 0; y < kPlaneHeight; ++y)
        for (int x = 0; x < kPlaneWidth; ++x)
            if (ColourAt(a, x, y) != ColourAt(b, x, y))
                return false;
    return true;
}

std::string DescribeRay(const TracedRay& ray)
{
    std::ostringstream out;
    out << EndName(ray.march.end) << " after " << ray.march.segments << " segments:";
    for (const QPoint& v : ray.vertices)
        out << " (" << v.x() << "," << v.y() << ")";
    return out.str();
}

} // namespace e2e
