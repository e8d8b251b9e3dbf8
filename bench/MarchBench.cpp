// How fast rays are marched and drawn: the march alone, a scatter click's march, the full click.
#include "window/app/toolkit/TApplication.h"
#include "window/app/toolkit/TCanvas.h"
#include "window/app/toolkit/TControls.h"
#include "window/app/toolkit/TImage.h"
#include "window/app/toolkit/TBitmap.h"
#include "bench/WindowBench.h"
#include "window/scene/DecodeScene.h"
#include "window/scene/ScenePicture.h"
#include "kernel/trace/RayMarch.h"
#include "kernel/trace/ScatterFan.h"
#include "window/trace/TracerTarget.h"
#include "window/trace/Tracers.h"

#include "bench/TelescopePlane.h"

#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// A scatter click aimed straight down from (200, 300): absorbed by the lower wall, 126 fan rays.
constexpr double kClickX = 200, kClickY = 300, kClickDx = 0, kClickDy = 1;

void TubeRows(benchmark::State& state)
{
    const ScenePlane plane = TelescopePlane();
    long steps = 0;
    for (auto _ : state) {
        for (int y = 236; y <= 474; ++y) {
            RayPath path;
            const MarchResult ray = MarchRay(plane, kBuiltInPrimary, 200, y, 1, 0, kMainVertexCap, path);
            benchmark::DoNotOptimize(path);
            steps += ray.steps;
        }
    }
    state.counters["ns_per_step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate |
                                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(TubeRows)->Name("march/239_tube_rows");

void ScatterClickMarch(benchmark::State& state)
{
    const ScenePlane plane = TelescopePlane();
    long steps = 0;
    for (auto _ : state) {
        RayPath path;
        const MarchResult main = MarchRay(plane, kBuiltInPrimary, kClickX, kClickY, kClickDx, kClickDy, kMainVertexCap, path);
        steps += main.steps;
        ForEachFanRay(main.x, main.y, main.dx, main.dy, [&](double x, double y, double fx, double fy) {
            RayPath fan;
            steps += MarchRay(plane, kBuiltInPrimary, x, y, fx, fy, kSecondaryVertexCap, fan).steps;
            benchmark::DoNotOptimize(fan);
        });
    }
    state.counters["ns_per_step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate |
                                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(ScatterClickMarch)->Name("march/scatter_click");

void ScatterClickFull(benchmark::State& state)
{
    const ScenePlane saved = PlaneB;
    PlaneB = TelescopePlane();
    TImage layer(nullptr);
    layer.resize(1000, 700);
    layer.show(); // a shown layer, so that marking it for repainting costs what it costs on screen
    Tracers = {&layer};
    layer.Canvas();
    for (auto _ : state)
        TraceMainRay(kClickX, kClickY, kClickDx, kClickDy, 1, 2, true);
    Tracers = {};
    PlaneB = saved;
}
BENCHMARK(ScatterClickFull)->Name("click/scatter_full");

// Prints the full click against its march alone once both have run (CPU time: steadier on a busy machine).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                nanoseconds_[run.run_name.str()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto march = nanoseconds_.find("march/scatter_click");
        const auto full = nanoseconds_.find("click/scatter_full");
        const auto window = nanoseconds_.find(kWindowScatterClick);
        if (march != nanoseconds_.end() && full != nanoseconds_.end())
            std::printf("full scatter click / its march alone (CPU time): %.2f\n", full->second / march->second);
        if (window != nanoseconds_.end() && full != nanoseconds_.end())
            std::printf("scatter click in the window / full scatter click (CPU time): %.2f\n",
                        window->second / full->second);
    }

private:
    std::map<std::string, double> nanoseconds_;
};

} // namespace

// One offscreen screen with room for the window at 100 %: on a smaller one it would open fitted.
constexpr const char* kScreen = R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 2560, "height": 1600}]})";

int main(int argc, char** argv)
{
    QTemporaryFile screen;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (screen.open() && screen.write(kScreen) > 0 && screen.flush())
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
        else
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
