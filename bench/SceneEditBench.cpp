// How long an edit of the scene takes with a drawing on it: painting a baffle, then tracing the
// session's 100 scatter clicks again on the edited scene.
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "window/sceneswitch/CurrentScene.h"
#include "window/session/Session.h"
#include "window/trace/TracerTarget.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"

#include <benchmark/benchmark.h>

namespace {

void RetraceAfterEdit(benchmark::State& state)
{
    static TForm1* form = [] {
        MakeForm(Form1, Application);
        return Form1;
    }();
    // The other benchmarks' windows may have been made since; this one is traced on.
    Tracers.drawingLayer = form->Image1;
    form->RadioButton4->SetChecked(true);
    form->RadioButton2->SetChecked(true);
    Document document(BuiltInScene());
    Session session(*form, document);
    CurrentScene scene(*form, document);
    session.Press(200, 300);
    for (int i = 0; i < 100; ++i)
        session.Press(20 + (i * 37) % 960, 20 + (i * 53) % 660);
    std::size_t rays = 0;
    for (auto _ : state) {
        scene.Paint({560, 236, 562, 300}, kMaterials.front());
        state.PauseTiming();
        rays = session.Steps().Rays(session.Done() - 1).size();
        session.Undo();
        state.ResumeTiming();
    }
    state.counters["rays"] = static_cast<double>(rays);
}
BENCHMARK(RetraceAfterEdit)->Name("scene/edit_and_retrace_100_scatter_clicks")->Unit(benchmark::kMillisecond);

} // namespace
