// What the density view adds to a scatter click in the real window: the same clicks, as mouse events
// with the repaint they cause, with the ordinary drawing shown and with the density view shown, in one run.
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "window/app/toolkit/TControls.h"
#include "bench/WindowBench.h"
#include "window/trace/TracerTarget.h"
#include "window/workbench/Workbench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Erased every so many clicks, as a lesson would, so that the counts stay the size a user's do.
constexpr int kClicksBetweenErases = 20;

struct Window {
    TForm1* form;
    Workbench* bench;
};

Window& TheWindow()
{
    static Window window = [] {
        // The window's constructor reads the global form, as made by the program entry.
        MakeForm(Form1, Application);
        TForm1* form = Form1;
        Workbench& bench = AttachWorkbench(*form);
        form->show();
        QApplication::processEvents();
        return Window{form, &bench};
    }();
    return window;
}

// The window in the view asked for, erased, its start point picked at (200, 300) and scatter
// clicks chosen, so that every further click aims a fan from there.
Window& PreparedWindow(bool densityShown)
{
    Window& window = TheWindow();
    TForm1& form = *window.form;
    Tracers = {form.Image1}; // other benchmarks of the run have windows of their own
    if (window.bench->Density().Shown() != densityShown)
        window.bench->ToggleDensity();
    window.bench->Erase();
    form.RadioButton2->SetChecked(true);
    form.RadioButton4->SetChecked(true);
    ClickInWindow(form, QPoint(200, 300));
    form.RadioButton5->SetChecked(true);
    return window;
}

void ScatterClicks(benchmark::State& state, bool densityShown)
{
    Window& window = PreparedWindow(densityShown);
    TForm1& form = *window.form;
    int clicks = 0;
    for (auto _ : state) {
        ClickInWindow(form, QPoint(450, 500)); // 126 fan rays, two of them into the eyepiece
        if (++clicks % kClicksBetweenErases == 0) {
            state.PauseTiming();
            window.bench->Erase();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

void OrdinaryView(benchmark::State& state) { ScatterClicks(state, false); }
BENCHMARK(OrdinaryView)->Name("density/scatter_click_in_window")->Unit(benchmark::kMicrosecond);

void DensityShown(benchmark::State& state) { ScatterClicks(state, true); }
BENCHMARK(DensityShown)->Name("density/scatter_click_in_window_density_shown")->Unit(benchmark::kMicrosecond);

// Switching the view off after 100 scatter clicks made with it shown: the drawing layer it covered
// is drawn again from the history, with the repaint that follows.
void SwitchingBack(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Window& window = PreparedWindow(true);
        TForm1& form = *window.form;
        for (int i = 0; i < 100; ++i)
            ClickInWindow(form, QPoint(450 + i % 10, 500));
        state.ResumeTiming();
        window.bench->ToggleDensity();
        QApplication::processEvents();
    }
}
BENCHMARK(SwitchingBack)->Name("density/switching_back_after_100_clicks")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
