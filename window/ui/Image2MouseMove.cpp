// Pointer movement over the scene layer: the read-out of the point the next press picks follows it.
#include "window/app/Unit1.h"
#include "window/ui/Readout.h"

void TForm1::Image2MouseMove(TObject*, TShiftState, int X, int Y)
{
    if (RadioButton5->Checked())
        Label2->SetCaption(Readout(kEndPrefix, X, Y));
    if (RadioButton4->Checked())
        Label1->SetCaption(Readout(kStartPrefix, X, Y));
}
