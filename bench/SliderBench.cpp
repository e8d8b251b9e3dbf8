// How long one step of the starlight dialog's slider takes: the drag's last position undone and
// the last starlight moved to the next, traced again with the drawing since the erase and drawn,
// as the window does at each position of the drag.
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "window/scene/ScenePicture.h"
#include "window/session/Session.h"
#include "document/model/Document.h"
#include "kernel/study/Starlight.h"

#include <benchmark/benchmark.h>

namespace {

TForm1& SliderWindow()
{
    static TForm1* form = [] {
        if (!Form1)
            MakeForm(Form1, Application);
        return Form1;
    }();
    return *form;
}

// Arguments: how many starlights are drawn (the slider moves the last), their rows' spacing, and
// whether a drag before moved it already (a second opening of the dialog: the position undone is
// then a moved starlight too).
void SliderStep(benchmark::State& state)
{
    const int starlights = static_cast<int>(state.range(0));
    const int every = static_cast<int>(state.range(1));
    Document document(BuiltInScene());
    Session session(SliderWindow(), document);
    for (int i = 0; i < starlights; ++i)
        session.Starlight({-2.0 + 2.0 * i, every});
    if (state.range(2))
        session.MoveStarlight({0.5, every});
    session.MoveStarlight({1.0, every});
    int position = 0;
    for (auto _ : state) {
        session.Undo();
        session.MoveStarlight({1.0 + 0.1 * (++position % 2), every});
    }
    state.counters["steps"] = static_cast<double>(session.Steps().size());
}
BENCHMARK(SliderStep)
    ->Name("starlight/slider_step")
    ->ArgNames({"starlights", "every", "moved"})
    ->Args({1, 8, 0})
    ->Args({3, 8, 0})
    ->Args({1, 1, 0})
    ->Args({3, 1, 0})
    ->Args({1, 8, 1})
    ->Args({3, 8, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
