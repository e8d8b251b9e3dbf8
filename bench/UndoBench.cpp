// How long an undo takes in a long session: redrawing recorded strokes from the start against
// restoring a kept layer and redrawing the few steps after it.
#include "app/Unit1.h"
#include "app/toolkit/TApplication.h"
#include "session/Session.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kClicks = 1000;

// One window for every benchmark here: made once, its plane kept, as in the program.
TForm1& Window()
{
    static TForm1* form = [] {
        MakeForm(Form1, Application);
        return Form1;
    }();
    return *form;
}

// A start in the tube, then scatter clicks aimed all over the picture (walls, mirrors, the open end).
std::unique_ptr<Session> ScatterSession(std::size_t snapshotInterval)
{
    TForm1& form = Window();
    form.RadioButton4->SetChecked(true);
    form.RadioButton2->SetChecked(true);
    auto session = std::make_unique<Session>(form, snapshotInterval);
    session->Press(200, 300);
    for (int i = 0; i < kClicks; ++i)
        session->Press(20 + (i * 37) % 960, 20 + (i * 53) % 660);
    return session;
}

// range(0): snapshot interval (0: none); range(1): 1 to undo the step that needs the most redrawing.
void UndoInLongSession(benchmark::State& state)
{
    const auto interval = static_cast<std::size_t>(state.range(0));
    const bool worst = state.range(1) != 0;
    auto session = ScatterSession(interval);
    if (worst && interval > 0)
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
    ->Name("session/undo_1000_scatter_clicks")
    ->ArgNames({"snapshot_every", "worst"})
    ->Args({0, 0})
    ->Args({Session::kDefaultSnapshotInterval, 0})
    ->Args({Session::kDefaultSnapshotInterval, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond);

void RedoInLongSession(benchmark::State& state)
{
    auto session = ScatterSession(Session::kDefaultSnapshotInterval);
    for (auto _ : state) {
        state.PauseTiming();
        session->Undo();
        state.ResumeTiming();
        session->Redo();
    }
}
BENCHMARK(RedoInLongSession)->Name("session/redo_1000_scatter_clicks")->Unit(benchmark::kMillisecond);

} // namespace
