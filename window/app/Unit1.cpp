/*
 * Brings the main window to life: the constructor builds the controls, points the tracers at the
 * drawing layer and decodes the scene picture into the plane. The picture must be drawn by
 * LoadForm1 before it can be decoded.
 */
#include "window/app/Unit1.h"

#include "window/app/Form1Description.h"
#include "window/app/toolkit/MessageBox.h"
#include "window/app/toolkit/TCanvas.h"
#include "document/model/Document.h"
#include "window/scene/DecodeScene.h"
#include "kernel/scene/ScenePlane.h"
#include "window/trace/TracerTarget.h"

#include <QCoreApplication>

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    LoadForm1(*this);
    Tracers = {Image1};
    // Replaces the handler LoadForm1 installed, so that a click also reports the erasure once a
    // document is attached.
    BitBtn1->OnClick = [this](TObject* sender) {
        BitBtn1Click(sender);
        if (Tracers.document)
            Tracers.document->Commands().Erased();
    };

    // DecodeScene's picture is reached through the global Form1, which must already point to this
    // window.
    AllocMatrix(kPlaneWidth, kPlaneHeight, &PlaneB);
    // Without a plane there is nothing to fill; start-up notices and ends the program.
    if (PlaneB)
        DecodeScene(*Form1->Image2->Picture->Bitmap(), PlaneB);
}

void TForm1::BitBtn1Click(TObject*)
{
    TCanvas& canvas = *Image1->Canvas();
    // Pen and brush are both white so the outline is cleared too; they stay white afterwards.
    canvas.Pen->Color = clWhite;
    canvas.Brush->Color = clWhite;
    canvas.Rectangle(0, 0, 1000, 700);
}

void TForm1::FormClose(TObject*, TCloseAction&)
{
    ShowMessage(QCoreApplication::translate("Form1", "Photonwalk\n"
                                                     "Copyright (C) 2010 the Photonwalk authors. All rights reserved.\n"
                                                     "Written by the Photonwalk developers."));
}
