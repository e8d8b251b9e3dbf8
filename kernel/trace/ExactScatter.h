// The light a wall point scatters into the eyepiece, over every direction rather than the fan's 126.
#pragma once

#include "kernel/scene/ScenePrimary.h"
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/EyepieceView.h"
#include "kernel/trace/FanWeights.h"

#include <functional>
#include <span>
#include <vector>

class ScatterShareCache;

// Shares of the light of the ray the wall absorbed.
struct ScatterShare {
    double eyepiece = 0; // scattered onto the eyepiece
    double accepted = 0; // of that, what arrives within its cone
    friend bool operator==(const ScatterShare&, const ScatterShare&) = default;
};

// Marches rays[i] into out[i] as the secondary tracer does: MarchRay or MarchBatch, bit for bit.
using MarchMany = std::function<void(std::span<const BatchRay> rays, std::span<BatchOutcome> out)>;

// MarchRay one ray after the other on `plane` (RayPos and RayPixel are left as they were).
MarchMany MarchOnPlane(ScenePlane plane, const ScenePrimary& primary);
// MarchBatch on `plane`, which may be shared by many threads.
MarchMany MarchOnBytes(const MaterialBytes& plane, const ScenePrimary& primary);

// The directions from a scatter point whose march (vertex cap 50, as a fan ray's) ends on the
// eyepiece form intervals of angle. Their edges are found by marching a fine even pass over the
// half-plane the wall faces, together with the directions aimed at points of the eyepiece's
// rectangle (so that a small eyepiece seen straight is never missed), and by bisecting each change
// of fate to kEdgeTolerance. Each interval carries rho * (sin t2 - sin t1) / 2 by Lambert's law in
// two dimensions, t measured from the wall's normal: all of them add up to rho. An interval narrower
// than the fine pass's spacing that no aimed direction hits can be missed; paths straight at the
// eyepiece cannot.
class ExactScatter {
public:
    static constexpr int kFinePass = 720;           // even directions over the half-plane
    static constexpr double kEdgeTolerance = 1e-7;   // radian
    static constexpr int kMaxAimed = 128;            // points of the rectangle aimed at

    // With `cache` (of this plane and view, outliving this) OfFan keeps and reuses its shares.
    ExactScatter(MarchMany march, EyepieceView view, ScatterShareCache* cache = nullptr);

    // The share a wall pixel scatters where a ray's step (dx, dy) took it to (qx, qy): from the
    // centre of the pixel of the fan's start (qx - dx, qy - dy, truncated) with steps of one pixel,
    // about `normal`, reflecting rho. The drawn fan starts anywhere in that pixel, with the ray's
    // step; the share is the wall point's own, so that rays landing on one wall pixel from one
    // side share it, and it can be kept.
    ScatterShare OfFan(double qx, double qy, double dx, double dy, WallNormal normal, double rho);
    // From (x, y) with steps of `length`.
    ScatterShare From(double x, double y, double length, WallNormal normal, double rho);

    const EyepieceView& View() const { return view_; }

private:
    struct Edge {
        double lo, hi;
        int fateLo, fateHi;
    };
    void MarchAt(double x, double y, double length, double normalAngle, std::span<const double> ts, std::vector<int>& fates);

    MarchMany march_;
    EyepieceView view_;
    ScatterShareCache* cache_;
    std::vector<double> aimed_; // offsets of the points aimed at, x then y, from the rectangle's corner
    std::vector<double> ts_, wanted_;
    std::vector<int> fates_, wantedFates_;
    std::vector<std::size_t> order_;
    std::vector<Edge> edges_;
    std::vector<BatchRay> rays_;
    std::vector<BatchOutcome> out_;
};
