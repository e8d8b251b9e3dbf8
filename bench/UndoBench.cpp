// How long an undo takes in a long session: redrawing from the start against restoring a kept
// layer and drawing the few presses after it again, at any depth of the history.
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "window/session/DrawingLayer.h"
#include "window/session/Session.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One window for every benchmark here: made once, its plane kept, as in the program.
TForm1& Window()
{
    static TForm1* form = [] {
        MakeForm(Form1, Application);
        return Form1;
    }();
    return *form;
}

// A session over a document of its own.
struct ScatterRun {
    std::unique_ptr<Document> document;
    std::unique_ptr<Session> session;
    Session* operator->() const { return session.get(); }
};

// A start in the tube, then scatter clicks aimed all over the picture (walls, mirrors, the open end).
ScatterRun ScatterSession(int clicks, std::size_t snapshotInterval)
{
    TForm1& form = Window();
    form.RadioButton4->SetChecked(true);
    form.RadioButton2->SetChecked(true);
    ScatterRun run{std::make_unique<Document>(BuiltInScene()), nullptr};
    run.session = std::make_unique<Session>(form, *run.document, snapshotInterval);
    run->Press(200, 300);
    for (int i = 0; i < clicks; ++i)
        run->Press(20 + (i * 37) % 960, 20 + (i * 53) % 660);
    return run;
}

// range(0): clicks; range(1): snapshot interval (0: none); range(2): steps undone before the one
// measured; range(3): 1 to go on undoing to the next step that needs the most redrawing.
void UndoInLongSession(benchmark::State& state)
{
    const auto interval = static_cast<std::size_t>(state.range(1));
    auto session = ScatterSession(static_cast<int>(state.range(0)), interval);
    for (auto undone = state.range(2); undone > 0; --undone)
        session->Undo();
    if (state.range(3) != 0 && interval > 0)
        while ((session->Done() - 1) % interval != interval - 1)
            session->Undo();
    for (auto _ : state) {
        session->Undo();
        state.PauseTiming();
        session->Redo();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(session->Done());
}
BENCHMARK(UndoInLongSession)
    ->Name("session/undo_scatter_clicks")
    ->ArgNames({"clicks", "snapshot_every", "undone", "worst"})
    ->Args({1000, 0, 0, 0})
    ->Args({10000, Session::kDefaultSnapshotInterval, 0, 0})
    ->Args({10000, Session::kDefaultSnapshotInterval, 0, 1})
    ->Args({10000, Session::kDefaultSnapshotInterval, 5000, 1})
    ->Args({10000, Session::kDefaultSnapshotInterval, 9990, 0})
    ->Unit(benchmark::kMillisecond);

void RedoInLongSession(benchmark::State& state)
{
    auto session = ScatterSession(static_cast<int>(state.range(0)), Session::kDefaultSnapshotInterval);
    for (auto _ : state) {
        state.PauseTiming();
        session->Undo();
        state.ResumeTiming();
        session->Redo();
    }
}
BENCHMARK(RedoInLongSession)->Name("session/redo_scatter_clicks")->Arg(10000)->Unit(benchmark::kMillisecond);

// Packing the layer as the session keeps it every few dozen presses, after range(0) scatter clicks.
void KeepLayer(benchmark::State& state)
{
    const auto session = ScatterSession(static_cast<int>(state.range(0)), 0);
    LayerState kept;
    for (auto _ : state)
        benchmark::DoNotOptimize(kept = CaptureLayer(*Window().Image1));
    state.counters["packed_KiB"] = static_cast<double>(kept.pixels.size()) / 1024.0;
}
BENCHMARK(KeepLayer)->Name("session/keep_layer_after_scatter_clicks")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
