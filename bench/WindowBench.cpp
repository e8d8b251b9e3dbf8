// What the real main window costs per event: presses and pointer moves on the scene layer sent as
// mouse events, each followed by the repaint it causes, on the offscreen platform.
#include "window/app/Unit1.h"
#include "window/app/toolkit/TApplication.h"
#include "window/app/toolkit/TControls.h"
#include "bench/WindowBench.h"
#include "window/trace/TracerTarget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// One window for every benchmark of the run: made once, shown, and its first paint done.
TForm1& Window()
{
    static TForm1* window = [] {
        MakeForm(Form1, Application);
        Form1->show();
        QApplication::processEvents();
        return Form1;
    }();
    return *window;
}

void Send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

void ClickInWindow(TForm1& window, QPoint at)
{
    Send(window.Image2, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(window.Image2, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

namespace {

// Picks the start point at (200, 300) and chooses the kind, so that every further click aims from there.
void Prepare(TForm1& window, TRadioButton* kind)
{
    Tracers = {window.Image1}; // the in-process click benchmark borrows it
    kind->SetChecked(true);
    window.RadioButton4->SetChecked(true);
    ClickInWindow(window, QPoint(200, 300));
}

void ScatterClickInWindow(benchmark::State& state)
{
    TForm1& window = Window();
    Prepare(window, window.RadioButton2);
    for (auto _ : state)
        ClickInWindow(window, QPoint(200, 600)); // straight down into the lower wall: 126 fan rays
}
BENCHMARK(ScatterClickInWindow)->Name(kWindowScatterClick);

void SingleClickInWindow(benchmark::State& state)
{
    TForm1& window = Window();
    Prepare(window, window.RadioButton1);
    for (auto _ : state)
        ClickInWindow(window, QPoint(200, 600));
}
BENCHMARK(SingleClickInWindow)->Name("window/single_click");

void PointerMoveInWindow(benchmark::State& state)
{
    TForm1& window = Window();
    int x = 100;
    for (auto _ : state) {
        // A new position each time, so the read-out really changes.
        x = x == 900 ? 100 : x + 1;
        Send(window.Image2, QEvent::MouseMove, QPoint(x, 350), Qt::NoButton, Qt::NoButton);
        QApplication::processEvents();
    }
}
BENCHMARK(PointerMoveInWindow)->Name("window/pointer_move");

} // namespace
