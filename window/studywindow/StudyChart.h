// The study's chart: per run a direct and a scattered curve, in % on a log axis against the angle.
#pragma once

#include "kernel/study/StrayLightStudy.h"
#include "kernel/study/WallSources.h"

#include <QString>
#include <span>
#include <vector>

class QChart;

// A finished run: what the legend and the CSV call it, its scene, its numbers per angle, how many
// times its light scattered, and where its scattered light came from.
struct FinishedRun {
    QString name;
    QString scene;
    std::vector<AngleCounts> counts;
    int bounces = 1;
    WallSources sources = {};
};

// The shares of the light sent in that reach the eyepiece, in %, as the CSV's direct_share and
// scattered_share (the light scattered in over every direction) give them; 0 without rays.
double DirectPercent(const AngleCounts& c);
double ScatteredPercent(const AngleCounts& c);

// Which run and which light a curve of the chart shows.
inline constexpr const char* kRunProperty = "run";
inline constexpr const char* kScatteredProperty = "scattered";

// Puts `runs` into `chart` in place of what it showed: its title, an angle axis that fits the runs'
// angles, a log axis of % from the decade below the smallest share drawn to the decade above the
// largest, and two curves per run in the run's colour, direct solid, scattered dashed. A log axis
// has no place for zero, so a curve leaves out the angles where its share is zero. `scale` widens
// the lines and markers, for a chart drawn larger than on screen.
void FillStudyChart(QChart& chart, std::span<const FinishedRun> runs, double scale = 1);
