// How fast the stray-light study runs: the batch march and the study against the one-ray march
// on the same rays, measured in one run and printed as ratios; and the default sweep's time.
#include "window/app/toolkit/TBitmap.h"
#include "window/scene/DecodeScene.h"
#include "kernel/scene/SceneRegions.h"
#include "window/scene/ScenePicture.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/trace/BatchMarch.h"
#include "kernel/trace/ExactScatter.h"
#include "kernel/trace/FanWeights.h"
#include "kernel/trace/RayFate.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/ScatterFan.h"
#include "kernel/trace/ScatterFanTable.h"

#include "bench/TelescopePlane.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <thread>
#include <vector>

namespace {

const MaterialBytes& TelescopeBytes()
{
    static const MaterialBytes bytes(TelescopePlane());
    return bytes;
}

// The rays compared: every 2.5° from -15° to +15°, a seventh of the default sweep's work.
std::vector<double> SampleAngles()
{
    std::vector<double> angles;
    for (int i = 0; i <= 12; ++i)
        angles.push_back(-15 + 2.5 * i);
    return angles;
}

void PerStep(benchmark::State& state, long steps)
{
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The study's work done ray by ray with MarchRay, as the window's tracers march: the reference.
void OneRayStudy(benchmark::State& state)
{
    const ScenePlane plane = TelescopePlane();
    const std::vector<double> angles = SampleAngles();
    long steps = 0;
    for (auto _ : state) {
        long long eyepiece = 0;
        for (double angle : angles)
            for (int row = kBuiltInEntrance.top; row <= kBuiltInEntrance.bottom; ++row) {
                const auto ray = StudyMainRay(kBuiltInEntrance, row, angle);
                if (!ray)
                    continue;
                RayPath path;
                const MarchResult main = MarchRay(plane, kBuiltInPrimary, ray->x, ray->y, ray->dx, ray->dy, kMainVertexCap, path);
                steps += main.steps;
                const RayFate fate = FateOf(main, LastVertex(main, path), kBuiltInEyepiece);
                if (fate.kind != FateKind::Absorbed)
                    continue;
                ForEachFanRay(main.x, main.y, main.dx, main.dy, [&](double x, double y, double fx, double fy) {
                    RayPath fanPath;
                    const MarchResult fan = MarchRay(plane, kBuiltInPrimary, x, y, fx, fy, kSecondaryVertexCap, fanPath);
                    steps += fan.steps;
                    eyepiece += FateOf(fan, LastVertex(fan, fanPath), kBuiltInEyepiece).kind == FateKind::Eyepiece;
                });
            }
        benchmark::DoNotOptimize(eyepiece);
    }
    PerStep(state, steps);
}
BENCHMARK(OneRayStudy)->Name("study/one_ray_march")->UseRealTime()->Unit(benchmark::kMillisecond);

void Study(benchmark::State& state)
{
    const std::vector<double> angles = SampleAngles();
    const StudyScene scene{TelescopeBytes(), kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    for (auto _ : state)
        benchmark::DoNotOptimize(RunStudy(scene, angles, {.threads = static_cast<int>(state.range(0))}));
}
BENCHMARK(Study)->Name("study/batch_march_one_core")->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Study)
    ->Name("study/all_cores")
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same sweep on one core with the fans' weights and with the counts alone: what weighing costs.
void WeighedStudy(benchmark::State& state)
{
    const std::vector<double> angles = SampleAngles();
    const StudyScene scene{TelescopeBytes(), kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    for (auto _ : state)
        benchmark::DoNotOptimize(RunStudy(scene, angles, {.threads = 1, .weigh = state.range(0) != 0}));
}
BENCHMARK(WeighedStudy)->Name("study/counts_only_one_core")->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WeighedStudy)->Name("study/weighed_one_core")->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The weighed sweep on one core that also sums where the scattered light came from.
void SourcesStudy(benchmark::State& state)
{
    const std::vector<double> angles = SampleAngles();
    const StudyScene scene{TelescopeBytes(), kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    WallSources sources;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunStudy(scene, angles, {.threads = 1, .sources = &sources}));
        benchmark::DoNotOptimize(sources.pixels.data());
    }
}
BENCHMARK(SourcesStudy)->Name("study/sources_one_core")->UseRealTime()->Unit(benchmark::kMillisecond);

// The same sweep on one core with one bounce and with two: what following the second bounce costs.
void BouncesStudy(benchmark::State& state)
{
    const std::vector<double> angles = SampleAngles();
    const StudyScene scene{TelescopeBytes(), kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    for (auto _ : state)
        benchmark::DoNotOptimize(RunStudy(scene, angles, {.threads = 1, .bounces = static_cast<int>(state.range(0))}));
}
BENCHMARK(BouncesStudy)->Name("study/one_bounce_one_core")->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BouncesStudy)->Name("study/two_bounces_one_core")->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void DefaultSweep(benchmark::State& state)
{
    const std::vector<double> angles = DefaultStudyAngles();
    const StudyScene scene{TelescopeBytes(), kBuiltInPrimary, kBuiltInEyepiece, kBuiltInEntrance};
    for (auto _ : state)
        benchmark::DoNotOptimize(RunStudy(scene, angles));
}
BENCHMARK(DefaultSweep)->Name("study/default_sweep_all_cores")->UseRealTime()->Unit(benchmark::kMillisecond);

// The march alone on the tube rows and a click's fan: one ray at a time, then in lanes.
std::vector<BatchRay> MarchRays(int which)
{
    std::vector<BatchRay> rays;
    if (which == 0) {
        for (int y = 236; y <= 474; ++y)
            rays.push_back({200, static_cast<double>(y), 1, 0, kMainVertexCap});
        return rays;
    }
    RayPath path;
    const MarchResult main = MarchRay(TelescopePlane(), kBuiltInPrimary, 200, 300, 0, 1, kMainVertexCap, path);
    ForEachFanRay(main.x, main.y, main.dx, main.dy,
                  [&](double x, double y, double fx, double fy) { rays.push_back({x, y, fx, fy, kSecondaryVertexCap}); });
    return rays;
}

void OneRayMarch(benchmark::State& state)
{
    const ScenePlane plane = TelescopePlane();
    const std::vector<BatchRay> rays = MarchRays(static_cast<int>(state.range(0)));
    long steps = 0;
    for (auto _ : state)
        for (const BatchRay& r : rays) {
            RayPath path;
            steps += MarchRay(plane, kBuiltInPrimary, r.x, r.y, r.dx, r.dy, r.vertexCap, path).steps;
            benchmark::DoNotOptimize(path);
        }
    PerStep(state, steps);
}
BENCHMARK(OneRayMarch)->Name("march/one_ray/tube_rows")->Arg(0)->UseRealTime();
BENCHMARK(OneRayMarch)->Name("march/one_ray/click_fan")->Arg(1)->UseRealTime();

void LaneMarch(benchmark::State& state)
{
    const std::vector<BatchRay> rays = MarchRays(static_cast<int>(state.range(0)));
    const BatchLanes lanes = state.range(1) ? BatchLanes::Best : BatchLanes::Portable;
    std::vector<BatchOutcome> out(rays.size());
    long steps = 0;
    for (auto _ : state) {
        MarchBatch(TelescopeBytes(), kBuiltInPrimary, rays, out, nullptr, lanes);
        for (const BatchOutcome& o : out)
            steps += o.march.steps;
        benchmark::DoNotOptimize(out.data());
    }
    PerStep(state, steps);
}
BENCHMARK(LaneMarch)->Name("march/lanes/tube_rows")->Args({0, 1})->UseRealTime();
BENCHMARK(LaneMarch)->Name("march/lanes/click_fan")->Args({1, 1})->UseRealTime();
BENCHMARK(LaneMarch)->Name("march/portable_lanes/tube_rows")->Args({0, 0})->UseRealTime();

// The batch march of a default study's main rays, by the built-in rule and by a scene's own
// primary of the same shape (a sphere, a paraboloid): the rule's choice must not slow the march.
// CPU time per step, which a shared machine disturbs least.
void LanePrimaryMarch(benchmark::State& state)
{
    const ScenePrimary primaries[] = {kBuiltInPrimary, ScenePrimary::Sphere(-739, 350, 1675),
                                      ScenePrimary::Paraboloid(936, 350, 837.5)};
    const ScenePrimary& primary = primaries[state.range(0)];
    std::vector<BatchRay> rays;
    for (double angle : DefaultStudyAngles())
        for (int row = kBuiltInEntrance.top; row <= kBuiltInEntrance.bottom; ++row)
            if (const auto ray = StudyMainRay(kBuiltInEntrance, row, angle))
                rays.push_back({ray->x, ray->y, ray->dx, ray->dy, kMainVertexCap});
    std::vector<BatchOutcome> out(rays.size());
    long steps = 0;
    for (auto _ : state) {
        MarchBatch(TelescopeBytes(), primary, rays, out, nullptr, BatchLanes::Best);
        for (const BatchOutcome& o : out)
            steps += o.march.steps;
        benchmark::DoNotOptimize(out.data());
    }
    PerStep(state, steps);
}
BENCHMARK(LanePrimaryMarch)->Name("march/lanes/study_mains/built_in")->Arg(0);
BENCHMARK(LanePrimaryMarch)->Name("march/lanes/study_mains/own_sphere")->Arg(1);
BENCHMARK(LanePrimaryMarch)->Name("march/lanes/study_mains/own_paraboloid")->Arg(2);

// Prints the ratios once everything has run (wall-clock medians when repeated).
// The wall points that scatter at a few angles of the sweep: where main rays ended on a wall other
// than the eyepiece, with the normal and reflectance their fans are weighed by.
struct ScatterPoint {
    MarchResult main;
    WallNormal normal;
};

const std::vector<ScatterPoint>& ScatterPoints()
{
    static const std::vector<ScatterPoint> points = [] {
        std::vector<ScatterPoint> found;
        for (double angle : {-10.0, -2.5, 0.0, 5.0, 12.5})
            for (int row = kBuiltInEntrance.top; row <= kBuiltInEntrance.bottom; row += 4) {
                const auto ray = StudyMainRay(kBuiltInEntrance, row, angle);
                if (!ray)
                    continue;
                const BatchRay main{ray->x, ray->y, ray->dx, ray->dy, kMainVertexCap};
                BatchOutcome out{};
                MarchBatch(TelescopeBytes(), kBuiltInPrimary, std::span(&main, 1), std::span(&out, 1));
                if (FateOf(out.march, out.last, kBuiltInEyepiece).kind != FateKind::Absorbed)
                    continue;
                const MarchResult& m = out.march;
                const WallNormal normal = EstimateWallNormal(m.x, m.y, m.dx, m.dy, [](int x, int y) { return TelescopeBytes().at(x, y) == mcFree; });
                found.push_back({m, normal});
            }
        return found;
    }();
    return points;
}

// The drawn fan's cost: its 126 rays marched by the lanes and weighed, for every point.
void FanShare(benchmark::State& state)
{
    const ScatterFanTable fan;
    std::vector<BatchRay> rays;
    std::vector<BatchOutcome> out;
    for (auto _ : state) {
        double share = 0;
        for (const ScatterPoint& p : ScatterPoints()) {
            rays.clear();
            fan.ForEachRay(p.main.x, p.main.y, p.main.dx, p.main.dy,
                           [&](double x, double y, double fx, double fy) { rays.push_back({x, y, fx, fy, kSecondaryVertexCap}); });
            out.resize(rays.size());
            MarchBatch(TelescopeBytes(), kBuiltInPrimary, rays, out);
            const auto w = FanWeights(fan, 0.05, p.normal, p.main.dx, p.main.dy);
            for (std::size_t i = 0; i < out.size(); ++i)
                if (FateOf(out[i].march, out[i].last, kBuiltInEyepiece).kind == FateKind::Eyepiece)
                    share += w[i];
        }
        benchmark::DoNotOptimize(share);
    }
    state.counters["points"] = static_cast<double>(ScatterPoints().size());
}
BENCHMARK(FanShare)->Name("scatter/fan")->UseRealTime()->Unit(benchmark::kMillisecond);

// The exact share over every direction for the same points, by the same lanes.
void ExactShare(benchmark::State& state)
{
    ExactScatter exact(MarchOnBytes(TelescopeBytes(), kBuiltInPrimary), kBuiltInEyepiece);
    for (auto _ : state) {
        double share = 0;
        for (const ScatterPoint& p : ScatterPoints())
            share += exact.OfFan(p.main.x, p.main.y, p.main.dx, p.main.dy, p.normal, 0.05).eyepiece;
        benchmark::DoNotOptimize(share);
    }
}
BENCHMARK(ExactShare)->Name("scatter/exact")->UseRealTime()->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuSeconds_[run.run_name.function_name] = run.GetAdjustedCPUTime();
                if (const auto perStep = run.counters.find("ns_per_step"); perStep != run.counters.end())
                    nsPerStep_[run.run_name.function_name] = perStep->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("AVX2 lanes: %s; %u cores\n", Avx2LanesAvailable() ? "yes" : "no (portable lanes)",
                    std::thread::hardware_concurrency());
        // One thread each: CPU time is steadier on a shared machine, wall-clock time is given too.
        Ratio("batch march, one core", "study/one_ray_march", "study/batch_march_one_core", true);
        CostRatio("the weighed study", "study/counts_only_one_core", "study/weighed_one_core");
        CostRatio("the study with its sources", "study/weighed_one_core", "study/sources_one_core", "the weighed study");
        CostRatio("the exact scattered share", "scatter/fan", "scatter/exact", "the drawn fan's march and weights");
        Ratio("lanes on the tube rows", "march/one_ray/tube_rows", "march/lanes/tube_rows", true);
        Ratio("lanes on a click's fan", "march/one_ray/click_fan", "march/lanes/click_fan", true);
        Ratio("portable lanes on the tube rows", "march/one_ray/tube_rows", "march/portable_lanes/tube_rows", true);
        PerStepRatio("own sphere", "march/lanes/study_mains/built_in", "march/lanes/study_mains/own_sphere");
        PerStepRatio("own paraboloid", "march/lanes/study_mains/built_in", "march/lanes/study_mains/own_paraboloid");
        // Many threads: only wall-clock time says what they bring.
        Ratio("study, all cores", "study/one_ray_march", "study/all_cores", false);
    }

private:
    void Ratio(const char* what, const char* reference, const char* measured, bool oneThread)
    {
        const auto r = seconds_.find(reference), m = seconds_.find(measured);
        if (r == seconds_.end() || m == seconds_.end())
            return;
        std::printf("%s: %.2f x the one-ray march on one core (wall clock)", what, r->second / m->second);
        if (oneThread)
            std::printf(", %.2f x (CPU time)", cpuSeconds_[reference] / cpuSeconds_[measured]);
        std::printf("\n");
    }
    // The time of `measured` over that of `reference`, both on one core.
    void CostRatio(const char* what, const char* reference, const char* measured, const char* of = "the counts alone")
    {
        const auto r = seconds_.find(reference), m = seconds_.find(measured);
        if (r == seconds_.end() || m == seconds_.end())
            return;
        std::printf("%s: %.3f x the time of %s on one core (wall clock), %.3f x (CPU time)\n", what, m->second / r->second, of,
                    cpuSeconds_[measured] / cpuSeconds_[reference]);
    }
    // The time a step takes with a scene's own primary against the built-in rule's.
    void PerStepRatio(const char* what, const char* builtIn, const char* own)
    {
        const auto b = nsPerStep_.find(builtIn), o = nsPerStep_.find(own);
        if (b == nsPerStep_.end() || o == nsPerStep_.end() || b->second <= 0)
            return;
        std::printf("batch march with the scene's %s: %.3f x the built-in rule's time per step\n", what,
                    o->second / b->second);
    }
    std::map<std::string, double> seconds_, cpuSeconds_, nsPerStep_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
