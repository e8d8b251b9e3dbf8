// libFuzzer target for the ray march: any start near the picture, any step vector up to four
// pixels long, either vertex cap, on the built-in telescope and on planes tiled from the input,
// the concave mirror by the built-in rule or as a sphere or paraboloid of the input's own.
// Address and undefined-behaviour sanitizers watch the march itself; the harness checks that it
// reads only plane elements, takes at most 3000 steps, keeps its path within the vertex cap
// and leaves a path and a position that fit how it says the ray ended. The batch march must
// give every ray the same result and path as the march, bit for bit, on both kinds of lanes.
#include "kernel/trace/Unit1Initialization.h"
#include "window/app/toolkit/TBitmap.h"
#include "fuzz/GuardedPlane.h"
#include "fuzz/MarchInput.h"
#include "window/scene/DecodeScene.h"
#include "window/scene/ScenePicture.h"
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/RayState.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

GuardedPlane* Telescope = nullptr;
GuardedPlane* Tiles = nullptr;
MaterialBytes* TelescopeBytes = nullptr;
RayPath* Path = nullptr;

// The march is compiled with every load reported (see CMakeLists.txt); the loads of plane
// elements made during one march are counted here. Each step reads at most one element.
const GuardedPlane* Watched = nullptr;
long ElementReads = 0;

void CountLoad(const void* address)
{
    if (Watched && Watched->HoldsElement(address))
        ++ElementReads;
}

} // namespace

extern "C" {
void __sanitizer_cov_load1(std::uint8_t* address) { CountLoad(address); }
void __sanitizer_cov_load2(std::uint16_t* address) { CountLoad(address); }
void __sanitizer_cov_load4(std::uint32_t* address) { CountLoad(address); }
void __sanitizer_cov_load8(std::uint64_t* address) { CountLoad(address); }
void __sanitizer_cov_load16(__int128* address) { CountLoad(address); }
}

namespace {

const char* EndName(RayEnd end)
{
    switch (end) {
    case RayEnd::LeftPicture: return "left the picture";
    case RayEnd::Absorbed: return "absorbed";
    case RayEnd::VertexCapPassed: return "vertex cap passed";
    case RayEnd::StepCapReached: return "step cap reached";
    }
    return "?";
}

[[noreturn]] void Fail(const char* what, const MarchCase& c, const MarchResult& r, long steps)
{
    std::fprintf(stderr,
                 "march property broken: %s\n"
                 "  start (%.17g, %.17g) step (%.17g, %.17g) vertex cap %d plane %d\n"
                 "  primary %d (%.17g, %.17g, %.17g)\n"
                 "  ended: %s, segments %d, at (%.17g, %.17g) step (%.17g, %.17g), %ld steps\n"
                 "  RayPos (%.17g, %.17g) RayPixel (%d, %d)\n",
                 what, c.x, c.y, c.dx, c.dy, c.vertexCap, static_cast<int>(c.plane), static_cast<int>(c.primary.shape),
                 c.primary.x, c.primary.y, c.primary.length, EndName(r.end), r.segments, r.x,
                 r.y, r.dx, r.dy, steps, RayPos.x, RayPos.y, RayPixel.x, RayPixel.y);
    std::abort();
}

#define REQUIRE(condition)                                                                                    \
    do {                                                                                                      \
        if (!(condition))                                                                                     \
            Fail(#condition, c, r, steps);                                                                    \
    } while (false)

void FillTiles(const MarchCase& c)
{
    // One column per pattern column, copied into every plane column that shows it.
    static std::vector<std::int32_t> columns(kMaxPatternSide * kPlaneHeight);
    for (int cx = 0; cx < c.patternWidth; ++cx)
        for (int y = 0; y < kPlaneHeight; ++y)
            columns[static_cast<std::size_t>(cx * kPlaneHeight + y)] =
                c.PatternAt(cx, ((y + c.offsetY) / c.cellHeight) % c.patternHeight);
    const ScenePlane plane = Tiles->Plane();
    for (int x = 0; x < kPlaneWidth; ++x) {
        const int cx = ((x + c.offsetX) / c.cellWidth) % c.patternWidth;
        std::memcpy(plane[x], &columns[static_cast<std::size_t>(cx * kPlaneHeight)], sizeof(std::int32_t) * kPlaneHeight);
    }
}

bool IsMirror(std::int32_t material)
{
    return material == mcHorizontalMirror || material == mcConcaveMirror || material == mcDiagonalMirror;
}

// The pixel a position falls on, or false for a position no 32-bit pixel can hold.
bool PixelOf(double x, double y, int& px, int& py)
{
    if (!(std::fabs(x) < 2147483647.0 && std::fabs(y) < 2147483647.0))
        return false;
    px = static_cast<int>(x);
    py = static_cast<int>(y);
    return true;
}

bool IsWholePixel(double v) { return std::trunc(v) == v && std::fabs(v) < 2147483647.0; }

// Marches the case and checks everything the caller of the march relies on.
void Check(const MarchCase& c, const GuardedPlane& planeHolder)
{
    const ScenePlane plane = planeHolder.Plane();

    // Places 0 .. vertexCap hold the vertices; nothing past them may be written, so they are poisoned.
    ASAN_UNPOISON_MEMORY_REGION(Path, sizeof(RayPath));
    const std::size_t tail = std::size(Path->xs) - static_cast<std::size_t>(c.vertexCap) - 1;
    ASAN_POISON_MEMORY_REGION(Path->xs + c.vertexCap + 1, tail * sizeof(double));
    ASAN_POISON_MEMORY_REGION(Path->ys + c.vertexCap + 1, tail * sizeof(double));

    // Stale values from an earlier ray must not pass for this one's.
    RayPos = {-12345.5, -12345.5};
    RayPixel = {-12345, -12345};
    Watched = &planeHolder;
    ElementReads = 0;
    const MarchResult r = MarchRay(plane, c.primary, c.x, c.y, c.dx, c.dy, c.vertexCap, *Path);
    Watched = nullptr;

    // Every step but a last one that stops before reading (border, vertex cap) reads one element.
    const bool lastStepRead = r.end == RayEnd::Absorbed || r.end == RayEnd::StepCapReached;
    const long steps = ElementReads + (lastStepRead ? 0 : 1);
    REQUIRE(steps >= 1);
    REQUIRE(steps <= kStepCap);
    REQUIRE(r.end != RayEnd::StepCapReached || steps == kStepCap);

    REQUIRE(Path->xs[0] == c.x && Path->ys[0] == c.y);
    REQUIRE(RayPos.x == r.x && RayPos.y == r.y);
    if (r.Drawn()) {
        REQUIRE(r.segments >= 1 && r.segments <= c.vertexCap);
    } else if (r.end == RayEnd::VertexCapPassed) {
        REQUIRE(r.segments == c.vertexCap + 1);
    } else {
        REQUIRE(r.segments >= 1 && r.segments <= c.vertexCap + 1);
    }

    // Vertices 1 .. segments - 1 are the mirror pixels the ray turned on, one per step at most.
    const int mirrors = r.segments - 1;
    REQUIRE(mirrors <= steps);
    for (int i = 1; i <= mirrors; ++i) {
        REQUIRE(IsWholePixel(Path->xs[i]) && IsWholePixel(Path->ys[i]));
        const int vx = static_cast<int>(Path->xs[i]);
        const int vy = static_cast<int>(Path->ys[i]);
        REQUIRE(InsidePlane(vx, vy));
        REQUIRE(IsMirror(plane[vx][vy]));
    }

    // A drawn ray ends on the pixel of its last step: a wall inside, or outside the picture.
    if (r.Drawn() || r.end == RayEnd::VertexCapPassed) {
        int px = 0, py = 0;
        REQUIRE(PixelOf(r.x, r.y, px, py));
        REQUIRE(RayPixel.x == px && RayPixel.y == py);
    }
    if (r.Drawn()) {
        REQUIRE(Path->xs[r.segments] == RayPixel.x && Path->ys[r.segments] == RayPixel.y);
        if (r.end == RayEnd::Absorbed) {
            REQUIRE(InsidePlane(RayPixel.x, RayPixel.y));
            REQUIRE(plane[RayPixel.x][RayPixel.y] == mcAbsorber);
        } else {
            REQUIRE(!InsidePlane(RayPixel.x, RayPixel.y));
        }
    }

    // Where nothing turns or stops a ray, it flies straight: after k steps it stands at the start
    // plus k step vectors, and it ends on the first step that leaves the picture, or on step 3000.
    if (c.plane == PlaneKind::PassThrough) {
        double x = c.x, y = c.y;
        long k = 0;
        bool left = false;
        while (k < kStepCap && !left) {
            x = x + c.dx;
            y = y + c.dy;
            ++k;
            int px = 0, py = 0;
            left = !PixelOf(x, y, px, py) || !InsidePlane(px, py);
        }
        REQUIRE(r.end == (left ? RayEnd::LeftPicture : RayEnd::StepCapReached));
        REQUIRE(steps == k);
        REQUIRE(r.x == x && r.y == y);
        REQUIRE(r.dx == c.dx && r.dy == c.dy);
        REQUIRE(r.segments == 1);
    }
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The case's ray among three others made from it (turned, reversed, the other cap), in one batch
// of five so that lanes are refilled, each compared with its own march.
void CheckBatch(const MarchCase& c, ScenePlane plane, const MaterialBytes& bytes)
{
    const int otherCap = c.vertexCap == kMainVertexCap ? kSecondaryVertexCap : kMainVertexCap;
    const BatchRay rays[] = {
        {c.x, c.y, c.dx, c.dy, c.vertexCap}, {c.x, c.y, c.dy, c.dx, c.vertexCap},   {c.x, c.y, -c.dx, -c.dy, c.vertexCap},
        {c.x, c.y, c.dx, c.dy, otherCap},    {c.x, c.y, -c.dy, c.dx, c.vertexCap},
    };
    constexpr std::size_t kRays = std::size(rays);
    MarchResult expected[kRays];
    static RayPath expectedPaths[kRays], paths[kRays];
    for (std::size_t i = 0; i < kRays; ++i)
        expected[i] = MarchRay(plane, c.primary, rays[i].x, rays[i].y, rays[i].dx, rays[i].dy, rays[i].vertexCap, expectedPaths[i]);
    for (BatchLanes lanes : {BatchLanes::Portable, BatchLanes::Avx2}) {
        BatchOutcome out[kRays];
        MarchBatch(bytes, c.primary, rays, out, paths, lanes);
        for (std::size_t i = 0; i < kRays; ++i) {
            const MarchResult& e = expected[i];
            const MarchResult& b = out[i].march;
            bool same = b.end == e.end && b.segments == e.segments && b.steps == e.steps && SameBits(b.x, e.x) &&
                        SameBits(b.y, e.y) && SameBits(b.dx, e.dx) && SameBits(b.dy, e.dy);
            const int written = e.Drawn() ? e.segments + 1 : e.segments;
            for (int p = 0; same && p < written; ++p)
                same = SameBits(paths[i].xs[p], expectedPaths[i].xs[p]) && SameBits(paths[i].ys[p], expectedPaths[i].ys[p]);
            same = same && (!e.Drawn() || out[i].last == LastVertex(e, expectedPaths[i]));
            if (!same) {
                std::fprintf(stderr,
                             "batch march (%s lanes) differs from the march for ray %zu of the batch:\n"
                             "  start (%.17g, %.17g) step (%.17g, %.17g) vertex cap %d plane %d\n"
                             "  primary %d (%.17g, %.17g, %.17g)\n"
                             "  march: %s, segments %d, at (%.17g, %.17g) step (%.17g, %.17g), %d steps\n"
                             "  batch: %s, segments %d, at (%.17g, %.17g) step (%.17g, %.17g), %d steps\n",
                             lanes == BatchLanes::Avx2 && Avx2LanesAvailable() ? "AVX2" : "portable", i, rays[i].x,
                             rays[i].y, rays[i].dx, rays[i].dy, rays[i].vertexCap, static_cast<int>(c.plane),
                             static_cast<int>(c.primary.shape), c.primary.x, c.primary.y, c.primary.length,
                             EndName(e.end), e.segments, e.x, e.y, e.dx, e.dy, e.steps, EndName(b.end), b.segments,
                             b.x, b.y, b.dx, b.dy, b.steps);
                std::abort();
            }
        }
    }
}

// The built-in scene must really be there, or every telescope case would test an empty plane.
void RequireTelescope(ScenePlane plane)
{
    long counts[256] = {};
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y) {
            const std::int32_t v = plane[x][y];
            if (v < 0 || v > 255) {
                std::fprintf(stderr, "telescope plane holds %d at [%d][%d]\n", v, x, y);
                std::abort();
            }
            ++counts[v];
        }
    if (!counts[mcAbsorber] || !counts[mcConcaveMirror] || !counts[mcDiagonalMirror] || !counts[mcFree]) {
        std::fprintf(stderr, "telescope plane lacks a material: %ld walls, %ld concave, %ld diagonal, %ld free\n",
                     counts[mcAbsorber], counts[mcConcaveMirror], counts[mcDiagonalMirror], counts[mcFree]);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Sin45 comes from Unit1's initialisation section, linked with the march. Its entry sets the
    // value on the first call only, so calling it here is harmless if the section already ran.
    // Without it the diagonal mirror's normal would be zero and stop every ray it turns.
    Unit1Initialization();
    if (Sin45 != std::sin(0.785398158845)) {
        std::fprintf(stderr, "Sin45 is %.17g, not set by Unit1's initialisation\n", Sin45);
        std::abort();
    }

    // Drawing the scene needs only QImage and QPainter on it, no application object.
    Telescope = new GuardedPlane;
    {
        TBitmap picture;
        DrawTelescopeScene(picture);
        DecodeScene(picture, Telescope->Plane());
    }
    RequireTelescope(Telescope->Plane());
    TelescopeBytes = new MaterialBytes(Telescope->Plane());
    Tiles = new GuardedPlane;
    Path = new RayPath;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MarchCase c = ReadMarchCase(data, size);
    if (c.plane == PlaneKind::Telescope) {
        Check(c, *Telescope);
        CheckBatch(c, Telescope->Plane(), *TelescopeBytes);
    } else {
        FillTiles(c);
        Check(c, *Tiles);
        CheckBatch(c, Tiles->Plane(), MaterialBytes(Tiles->Plane()));
    }
    return 0;
}
