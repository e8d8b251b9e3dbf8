// How much memory the history holds after a long session: heap in use with the session alive,
// against before it began, for scatter clicks and for erases of an already white layer.
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "window/session/Session.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

TForm1& Window()
{
    static TForm1* form = [] {
        MakeForm(Form1, Application);
        return Form1;
    }();
    return *form;
}

double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// scatter: a start, then scatter clicks aimed all over the picture; otherwise erases.
void HistoryMemory(benchmark::State& state, bool scatter)
{
    const int steps = static_cast<int>(state.range(0));
    TForm1& form = Window();
    double held = 0;
    for (auto _ : state) {
        form.RadioButton4->SetChecked(true);
        form.RadioButton2->SetChecked(true);
        form.BitBtn1Click(form.BitBtn1);
        const double before = HeapInUse();
        Document document(BuiltInScene());
        Session session(form, document);
        if (scatter) {
            session.Press(200, 300);
            for (int i = 0; i < steps; ++i)
                session.Press(20 + (i * 37) % 960, 20 + (i * 53) % 660);
        } else {
            for (int i = 0; i < steps; ++i)
                session.Erase();
        }
        held = HeapInUse() - before;
    }
    state.counters["history_MiB"] = held / (1024.0 * 1024.0);
    state.counters["bytes_per_step"] = held / steps;
}

BENCHMARK_CAPTURE(HistoryMemory, scatter, true)
    ->Name("session/memory_scatter_clicks")
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HistoryMemory, erase, false)
    ->Name("session/memory_erases")
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
