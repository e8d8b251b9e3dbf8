// A press on the scene layer: pick the start point or give an end point, and launch the rays.
#include "app/Unit1.h"
#include "app/toolkit/MessageBox.h"
#include "app/toolkit/TCanvas.h"
#include "scene/ScenePlane.h"
#include "trace/Tracers.h"
#include "ui/ParallelBeam.h"
#include "ui/Readout.h"
#include "ui/StartPoint.h"

#include <cmath>

void TForm1::Image2MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    // The first press is also the drawing layer's first use: it turns the layer white.
    Image1->Canvas()->Brush->Color = clBlack;

    if (RadioButton4->Checked()) {
        // A press outside the picture (the mouse is captured while a button is held) is not free space.
        if (InsidePlane(X, Y) && PlaneB[X][Y] == mcFree) {
            Label1->SetCaption(Readout(kStartPrefix, X, Y));
            StartPoint = {static_cast<double>(X), static_cast<double>(Y)};
        } else {
            ShowMessage(QStringLiteral("白い場所をクリックしてください"));
        }
        RadioButton5->SetChecked(true);
    }

    if (RadioButton5->Checked()) {
        Label2->SetCaption(Readout(kEndPrefix, X, Y));
        Label1->SetCaption(Readout(kStartPrefix, StartPoint.x, StartPoint.y));
        double dx = X - StartPoint.x;
        double dy = Y - StartPoint.y;
        if (X == StartPoint.x && Y == StartPoint.y)
            return;
        const double length = std::sqrt(dx * dx + dy * dy);
        dx = dx / length;
        dy = dy / length;
        TraceMainRay(StartPoint.x, StartPoint.y, dx, dy, 1, 2);
        if (RadioButton3->Checked())
            ParallelBeam(StartPoint.x, StartPoint.y, dx, dy);
    }
}
