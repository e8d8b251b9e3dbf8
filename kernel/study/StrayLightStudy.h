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
};

struct AngleCounts {
    double angleDeg;
    long long rays;           // main rays sent: entrance rows whose start lies in the picture
    long long directEyepiece; // main rays that reached the eyepiece
    long long fanRays;        // fan rays sent where walls other than the eyepiece absorbed a main ray
    long long fanEyepiece;    // fan rays that reached the eyepiece
    double fanEyepieceWeight; // what they carried, summed: each its share of a main ray's light
                              // (with two bounces, the second generation's share too)
    // With two bounces: the second generation, sent where walls other than the eyepiece absorbed
    // a fan ray that carried light; how many reached the eyepiece and what they carried (a part
    // of fanEyepieceWeight). All 0 with one bounce.
    long long secondRays = 0;
    long long secondEyepiece = 0;
    double secondEyepieceWeight = 0;
    friend bool operator==(const AngleCounts&, const AngleCounts&) = default;
};

// More threads than this only queue for the same few cores; a larger request is cut down to it.
constexpr int kMaxStudyThreads = 64;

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
    // fan gets the weights of its rays that reached the eyepiece, summed over all angles, and the
    // light that entered is every main ray's (one each). The fans are weighed for it even without
    // `weigh`. Cleared when the study is cancelled.
    WallSources* sources = nullptr;
    // 1: light scatters once, off the wall that absorbs a main ray. 2: the fan rays that walls
    // other than the eyepiece absorb scatter again by the same law (only with weigh: without
    // weights a second fan would carry nothing).
    int bounces = 1;
};

// For each angle (degrees, positive is light travelling downwards on screen) one main ray per
// entrance row y_e, from (0, y_e - entrance.x * tan a) by (cos a, sin a), marched with the vertex
// cap 90; where a wall other than the eyepiece absorbs it, the scatter fan, each ray with the
// vertex cap 50. A main ray reaching the eyepiece is direct light and sends no fan. A start
// outside the picture (its pixel, by truncation, off the picture) sends no ray.
// Each fan ray carries its FanWeights share of the absorbing wall pixel's reflectance. With
// options.bounces 2 every fan ray carrying light that a wall other than the eyepiece absorbs
// sends a fan again, exactly, in the same way (see SecondBounce).
// The result, one entry per angle in order, does not depend on the number of threads.
std::vector<AngleCounts> RunStudy(const StudyScene& scene, std::span<const double> anglesDeg,
                                  const StudyOptions& options = {});

// The main ray for entrance row `row` at `angleDeg`, or nothing when it starts outside the picture.
struct StudyRay {
    double x, y, dx, dy;
};
std::optional<StudyRay> StudyMainRay(const Entrance& entrance, int row, double angleDeg);

// Every angle from -15 to +15 degrees in steps of 0.5.
std::vector<double> DefaultStudyAngles();
