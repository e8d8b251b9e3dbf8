// The stray-light study: parallel light at a sweep of angles into the tube's open end, counted
// where it reaches the eyepiece directly and after scattering off a wall.
#pragma once

#include "kernel/scene/ScenePrimary.h"
#include "kernel/scene/SceneReflectance.h"
#include "kernel/scene/SceneRegions.h"
#include "kernel/study/WallSources.h"
#include "kernel/trace/MaterialBytes.h"

#include <atomic>
#include <functional>
#include <numbers>
#include <optional>
#include <span>
#include <thread>
#include <vector>

struct StudyScene {
    const MaterialBytes& plane;
    ScenePrimary primary; // what the plane's concave-mirror pixels reflect by
    std::optional<PixelRect> eyepiece; // without one nothing reaches it and every wall scatters
    Entrance entrance;
    SceneReflectance reflectance = {}; // what its walls scatter: each fan ray carries its share of it
    // Half-angle (radians) of the cone about the drawtube's axis within which the eyepiece takes
    // light; pi/2 takes all. The axis is found from the plane (FindDrawtubeAxis).
    double acceptance = std::numbers::pi / 2;
};

struct AngleCounts {
    double angleDeg;
    long long rays;           // main rays sent: one per entrance row (StudyMainRay)
    long long directEyepiece; // main rays that reached the eyepiece
    long long fanRays;        // fan rays sent where walls other than the eyepiece absorbed a main ray
    long long fanEyepiece;    // fan rays that reached the eyepiece
    double fanEyepieceWeight; // the light the walls scattered into the eyepiece, over every direction
                              // (ExactScatter), in main rays' light (with two bounces, the second
                              // generation's share too)
    // With two bounces: the second generation, sent where walls other than the eyepiece absorbed
    // a fan ray that carried light; how many reached the eyepiece and what they carried (a part
    // of fanEyepieceWeight). All 0 with one bounce.
    long long secondRays = 0;
    long long secondEyepiece = 0;
    double secondEyepieceWeight = 0;
    // Of the light on the eyepiece, what arrived within its cone: main rays, and scattered light
    // as fanEyepieceWeight counts it.
    long long directAccepted = 0;
    double acceptedWeight = 0;
    friend bool operator==(const AngleCounts&, const AngleCounts&) = default;
};

// More threads than this only queue for the same few cores; a larger request is cut down to it.
constexpr int kMaxStudyThreads = 64;

// What the sources map held at most while the sweep ran: pieces whose contributions waited to be
// summed (a piece waits only for earlier pieces still being marched), their contributions, and
// the wall pixels summed into. None of it grows with the number of angles.
struct SourcesMemory {
    std::size_t peakWaitingPieces = 0;
    std::size_t peakWaitingEntries = 0;
    std::size_t pixels = 0;
};

// A thread takes a piece at most this many pieces per thread ahead of the first piece whose
// sources are not yet summed, so at most that many pieces' contributions wait at any time.
constexpr int kSourcesPiecesAheadPerThread = 16;

struct StudyOptions {
    int threads = 0; // 0: one per core; at most kMaxStudyThreads are used
    // Polled between pieces of work; once set the study stops and returns nothing.
    const std::atomic<bool>* cancel = nullptr;
    // Called after each piece of work with the share done (0 .. 1], from the working threads.
    std::function<void(double)> progress = {};
    // Starts one helper thread (std::jthread's own start when empty). One that cannot be started
    // (std::system_error) leaves the sweep to the threads already running.
    std::function<std::jthread(std::function<void()>)> startThread = {};
    // False: the counts alone, every fanEyepieceWeight 0 (what the study cost before the weights).
    bool weigh = true;
    // When set, filled with where the scattered light came from: each wall pixel that scattered a
    // fan gets the light it scattered into the eyepiece, summed over all angles, and the
    // light that entered is every main ray's (one each). The fans are weighed for it even without
    // `weigh`. Cleared when the study is cancelled. Each piece's contributions are summed into the
    // wall pixels as soon as every earlier piece's are, in the sweep's order, so the map's memory
    // is bounded by the scene (its wall pixels and a few pieces per thread), not by the sweep.
    WallSources* sources = nullptr;
    // When set with `sources`, filled with what the sources map held at most.
    SourcesMemory* sourcesMemory = nullptr;
    // 1: light scatters once, off the wall that absorbs a main ray. 2: the fan rays that walls
    // other than the eyepiece absorb scatter again by the same law (only with weigh: without
    // weights a second fan would carry nothing).
    int bounces = 1;
};

// For each angle (degrees, positive is light travelling downwards on screen) one main ray per
// entrance row y_e, started as StudyMainRay says, by (cos a, sin a), marched with the vertex
// cap 90; where a wall other than the eyepiece absorbs it, the scatter fan, each ray with the
// vertex cap 50. A main ray reaching the eyepiece is direct light and sends no fan.
// The fans are counted ray by ray; the light scattered into the eyepiece is the exact share over
// every direction (ExactScatter) of the absorbing wall pixel's reflectance, averaged over the
// row's kSubRows main rays (RowShare): the counts are those of the row's first, bit for bit.
// Each scatter start's share is worked out once for the whole sweep (ScatterShareCache). With options.bounces 2
// every fan ray carrying light (its FanWeights share) that a wall other than the eyepiece absorbs
// sends a fan again, counted in the same way, and its exact share times that light (see SecondBounce).
// The result, one entry per angle in order, does not depend on the number of threads.
std::vector<AngleCounts> RunStudy(const StudyScene& scene, std::span<const double> anglesDeg,
                                  const StudyOptions& options = {});

// The main ray for entrance row `row` at `angleDeg` (above -90, below 90), on the line through
// (entrance.x, row) (a row between two whole ones for a sub-row, see RowShare): from the picture's left edge, (0, row - entrance.x * tan a), where that
// start's pixel (by truncation) lies in the picture; for steeper light from where the line meets
// the picture's top edge (y 0, light travelling down) or bottom edge (y 700, up), so that every
// row of the entrance is filled at any angle. Nothing only for a row off the picture.
struct StudyRay {
    double x, y, dx, dy;
};
std::optional<StudyRay> StudyMainRay(const Entrance& entrance, double row, double angleDeg);

// Every angle from -15 to +15 degrees in steps of 0.5.
std::vector<double> DefaultStudyAngles();
