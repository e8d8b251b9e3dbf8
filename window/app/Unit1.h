// The main window: the scene layer over the drawing layer, and the strip of controls below.
#pragma once

#include "window/app/toolkit/Events.h"
#include "window/app/toolkit/TControls.h"
#include "window/app/toolkit/TForm.h"
#include "window/app/toolkit/TImage.h"
#include "kernel/trace/TracePress.h"
#include "kernel/trace/Unit1Initialization.h"

class TForm1 : public TForm {
public:
    // Made from the form description; the window owns and destroys them.
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr; // the drawing layer: every ray is drawn here
    TBitBtn* BitBtn1 = nullptr;
    TImage* Image2 = nullptr; // the scene layer, white shown as transparent; takes the mouse
    TLabel* Label3 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TRadioButton* RadioButton1 = nullptr; // single line
    TRadioButton* RadioButton3 = nullptr; // parallel lines
    TRadioButton* RadioButton2 = nullptr; // scatter
    TGroupBox* GroupBox2 = nullptr;
    TLabel* Label1 = nullptr; // start-point read-out
    TLabel* Label2 = nullptr; // end-point read-out
    TGroupBox* GroupBox3 = nullptr;
    TRadioButton* RadioButton4 = nullptr; // role: click the start point
    TRadioButton* RadioButton5 = nullptr; // role: click the end point
    TImage* Image3 = nullptr;             // the logo

    void BitBtn1Click(TObject* Sender);
    void Image2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Image2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    explicit TForm1(TComponent* Owner);
};

// The one main window; set by form creation before the constructor runs.
extern TForm1* Form1;
