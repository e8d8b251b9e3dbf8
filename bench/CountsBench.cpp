// What counting the rays' fates and updating the light density add to a scatter click: the same
// clicks through a session with and without them, in one run.
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "document/counts/CountsText.h"
#include "document/density/SessionDensity.h"
#include "window/session/Session.h"
#include "document/model/Document.h"
#include "document/scenefile/BuiltInScene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Erased every so many clicks, as a lesson would, so that the history stays the size a user's does.
constexpr int kClicksBetweenErases = 20;

TForm1& Window()
{
    static TForm1* form = [] {
        MakeForm(Form1, Application);
        return Form1;
    }();
    return *form;
}

template <class After>
void ScatterClicks(benchmark::State& state, After&& after)
{
    TForm1& form = Window();
    form.RadioButton2->SetChecked(true);
    Document document(BuiltInScene());
    Session session(form, document);
    form.RadioButton4->SetChecked(true);
    session.Press(200, 300);
    form.RadioButton5->SetChecked(true);
    int clicks = 0;
    for (auto _ : state) {
        session.Press(450, 500); // 126 fan rays, two of them into the eyepiece
        after(session);
        if (++clicks % kClicksBetweenErases == 0) {
            state.PauseTiming();
            session.Erase();
            after(session);
            state.ResumeTiming();
        }
    }
}

void ScatterClick(benchmark::State& state)
{
    ScatterClicks(state, [](const Session&) {});
}
BENCHMARK(ScatterClick)->Name("counts/scatter_click")->Unit(benchmark::kMicrosecond);

void ScatterClickCounted(benchmark::State& state)
{
    SessionDensity density;
    ScatterClicks(state, [&](const Session& session) {
        const StepCounts counts = CountSteps(session.Steps(), session.Done(), kBuiltInEyepiece);
        benchmark::DoNotOptimize(CountsText(counts, CountsLanguage::Japanese));
        benchmark::DoNotOptimize(CountsText(counts, CountsLanguage::English));
        density.Follow(session.Steps(), session.Done());
    });
}
BENCHMARK(ScatterClickCounted)->Name("counts/scatter_click_counted_with_density")->Unit(benchmark::kMicrosecond);

// The two parts alone, to tell which of them costs what.
void ScatterClickCountedOnly(benchmark::State& state)
{
    ScatterClicks(state, [&](const Session& session) {
        const StepCounts counts = CountSteps(session.Steps(), session.Done(), kBuiltInEyepiece);
        benchmark::DoNotOptimize(CountsText(counts, CountsLanguage::Japanese));
        benchmark::DoNotOptimize(CountsText(counts, CountsLanguage::English));
    });
}
BENCHMARK(ScatterClickCountedOnly)->Name("counts/scatter_click_counted")->Unit(benchmark::kMicrosecond);

void ScatterClickDensityOnly(benchmark::State& state)
{
    SessionDensity density;
    ScatterClicks(state, [&](const Session& session) { density.Follow(session.Steps(), session.Done()); });
}
BENCHMARK(ScatterClickDensityOnly)->Name("counts/scatter_click_with_density")->Unit(benchmark::kMicrosecond);

} // namespace
