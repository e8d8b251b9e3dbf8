// The study's chart: per run a direct and a scattered curve, in % on a log axis against the angle,
// and for a run whose scene names the eyepiece's cone the parts of both within it.
#pragma once

#include "kernel/study/StrayLightStudy.h"
#include "kernel/study/WallSources.h"

#include <QString>
#include <span>
#include <vector>

class QChart;

// A finished run: what the legend and the CSV call it, its scene, its numbers per angle, how many
// times its light scattered, where its scattered light came from, and whether its scene names the
// eyepiece's cone (then the chart shows the light within it too).
struct FinishedRun {
    QString name;
    QString scene;
    std::vector<AngleCounts> counts;
    int bounces = 1;
    WallSources sources = {};
    bool accepted = false;
};

// The shares of the light sent in that reach the eyepiece, in %, as the CSV's direct_share and
// scattered_share (the light scattered in over every direction) give them; 0 without rays.
double DirectPercent(const AngleCounts& c);
double ScatteredPercent(const AngleCounts& c);
// The parts of those within the eyepiece's cone, as accepted_direct_share and accepted_scattered_share.
double AcceptedDirectPercent(const AngleCounts& c);
double AcceptedScatteredPercent(const AngleCounts& c);

// Which run and which light a curve of the chart shows.
inline constexpr const char* kRunProperty = "run";
inline constexpr const char* kScatteredProperty = "scattered";
inline constexpr const char* kAcceptedProperty = "accepted";

// Puts `runs` into `chart` in place of what it showed: its title, an angle axis that fits the runs'
// angles, a log axis of % from the decade below the smallest share drawn to the decade above the
// largest, and two curves per run in the run's colour, direct solid, scattered dashed; a run whose
// scene names the eyepiece's cone has two more, accepted direct dotted, accepted scattered dash-dotted,
// and then the title names them too. A log axis
// has no place for zero, so a curve leaves out the angles where its share is zero. `scale` widens
// the lines and markers, for a chart drawn larger than on screen.
void FillStudyChart(QChart& chart, std::span<const FinishedRun> runs, double scale = 1);
