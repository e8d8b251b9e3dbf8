// A press on the scene layer: pick the start point or give an end point, and launch the rays.
#include "window/app/Unit1.h"
#include "window/app/toolkit/MessageBox.h"
#include "window/app/toolkit/TCanvas.h"
#include "document/model/Document.h"
#include "window/trace/TracerTarget.h"
#include "window/trace/Tracers.h"
#include "window/ui/Readout.h"
#include "window/ui/StartPoint.h"
#include "window/ui/WindowChoices.h"

#include <QCoreApplication>

#include <utility>

void TForm1::Image2MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    // The first press is also the drawing layer's first use: it turns the layer white.
    Image1->Canvas()->Brush->Color = clBlack;

    const PressInput press{X, Y, ChosenRole(*this), ChosenKind(*this)};
    const TStartPoint startBefore = StartPoint;
    // The rays the press fires, traced before anything is shown; a press outside the picture (the
    // mouse is captured while a button is held) is not free space.
    const auto scene = TracerScene();
    TracedPress traced = TracePress(scene->Plane(), scene->primary, scene->reflectance, press, StartPoint);

    if (RadioButton4->Checked()) {
        if (!traced.startRefused) {
            Label1->SetCaption(Readout(kStartPrefix, X, Y));
            StartPoint = traced.startAfter;
        } else {
            ShowMessage(QCoreApplication::translate("Form1", "白い場所をクリックしてください"));
        }
        RadioButton5->SetChecked(true);
    }

    if (RadioButton5->Checked()) {
        Label2->SetCaption(Readout(kEndPrefix, X, Y));
        Label1->SetCaption(Readout(kStartPrefix, StartPoint.x, StartPoint.y));
        DrawTracedRays(*Image1->Canvas(), traced.rays);
    }
    // Recorded in the document's history, which keeps the rays drawn rather than tracing them again.
    if (Tracers.document)
        Tracers.document->Commands().Pressed(press, startBefore, std::move(traced));
}
