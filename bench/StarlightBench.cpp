// How fast a whole-entrance starlight is traced, drawn and reported: the batch march on one core and
// on all of them against the press's tracer ray by ray, in one run; the drawing of its rays on the
// window's layer; the whole step as the window takes it; and the report's JSON of it.
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "window/scene/ScenePicture.h"
#include "window/session/Session.h"
#include "window/trace/Tracers.h"
#include "document/counts/CountsReport.h"
#include "document/model/Document.h"
#include "kernel/study/Starlight.h"

#include "bench/TelescopePlane.h"

#include <benchmark/benchmark.h>

namespace {

const StarlightInput kWholeEntrance{0, 1};

// The built-in telescope's eyepiece taking light from every direction, as the window's view of it.
TracedRays TraceOn(int threads)
{
    const ScenePlane plane = TelescopePlane();
    return threads < 0 ? TraceStarlightRayByRay(plane, kBuiltInPrimary, {}, kBuiltInEntrance, kBuiltInEyepiece, kWholeEntrance)
                       : TraceStarlightOn(plane, kBuiltInPrimary, {}, kBuiltInEntrance, kBuiltInEyepiece, kWholeEntrance, threads);
}

void Trace(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    std::size_t rays = 0;
    for (auto _ : state)
        rays = TraceOn(threads).size();
    state.counters["rays"] = static_cast<double>(rays);
}
// -1: ray by ray with MarchRay, the plain way; 1: the batch march on one core; 0: on every core.
BENCHMARK(Trace)->Name("starlight/trace")->ArgName("threads")->Arg(-1)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

TForm1& Window()
{
    static TForm1* form = [] {
        MakeForm(Form1, Application);
        return Form1;
    }();
    return *form;
}

// The starlight's rays drawn onto the window's layer as the session draws a step: pens and paths.
void Draw(benchmark::State& state)
{
    const TracedRays rays = TraceOn(0);
    TCanvas& canvas = *Window().Image1->Canvas();
    canvas.Brush->Color = clBlack;
    for (auto _ : state) {
        DrawTracedRays(canvas, rays);
    }
}
BENCHMARK(Draw)->Name("starlight/draw")->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole step as 解析 > 星の光… takes it: traced, drawn on the layer and recorded.
void Step(benchmark::State& state)
{
    TForm1& form = Window();
    Document document(BuiltInScene());
    Session session(form, document);
    int steps = 0;
    for (auto _ : state) {
        session.Starlight(kWholeEntrance);
        if (++steps % 20 == 0) {
            state.PauseTiming();
            session.Erase();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(Step)->Name("starlight/step")->UseRealTime()->Unit(benchmark::kMillisecond);

// The report of one starlight written out, its rays traced again as the report does.
void Report(benchmark::State& state)
{
    TForm1& form = Window();
    Document document(BuiltInScene());
    Session session(form, document);
    session.Starlight(kWholeEntrance);
    qsizetype bytes = 0;
    // The pieces are counted and their last byte read, as a file's write would take them.
    for (auto _ : state) {
        bytes = 0;
        const bool written = WriteCountsReport(session.Steps(), session.Done(), document.ReportName(), document.Eyepiece(), {},
                                               [&](QByteArrayView piece) {
                                                   bytes += piece.size();
                                                   benchmark::DoNotOptimize(piece.back());
                                                   return true;
                                               });
        benchmark::DoNotOptimize(written);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Report)->Name("starlight/report")->UseRealTime()->Unit(benchmark::kMillisecond);

// The report as it was made before: the whole document of Qt's JSON values, then its text.
void ReportWhole(benchmark::State& state)
{
    TForm1& form = Window();
    Document document(BuiltInScene());
    Session session(form, document);
    session.Starlight(kWholeEntrance);
    for (auto _ : state) {
        const QByteArray json = CountsReport(session.Steps(), session.Done(), document.ReportName(), document.Eyepiece())
                                    .toJson(QJsonDocument::Indented);
        benchmark::DoNotOptimize(json.size());
    }
}
BENCHMARK(ReportWhole)->Name("starlight/report_whole_document")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
