// The window's drawing layer under the document's commands, and the read-outs following them.
#include "window/session/Session.h"

#include "window/app/Unit1.h"
#include "document/model/Document.h"
#include "window/trace/TracerTarget.h"
#include "window/trace/Tracers.h"
#include "window/ui/Readout.h"
#include "window/ui/StartPoint.h"
#include "window/ui/WindowChoices.h"

Session::Session(TForm1& form, Document& document, std::size_t snapshotInterval, WhenMemoryRunsOut whenMemoryRunsOut)
    : form_(form), document_(document), commands_(document.Commands()), layer_(form)
{
    // The window's handler traces on the document's scene and hands it what it drew.
    Tracers.document = &document;
    commands_.DrawOn(&layer_, &layer_, snapshotInterval);
    commands_.SetWhenMemoryRunsOut(whenMemoryRunsOut);
    // Before any other view's, so that they find the window as the change left it.
    OnChange([this] { Follow(); });
}

Session::~Session()
{
    for (const std::size_t listener : listeners_)
        commands_.Unlisten(listener);
    commands_.DrawOn(nullptr, nullptr);
    Tracers.document = nullptr;
}

void Session::Press(int x, int y) { form_.Image2->OnMouseDown(form_.Image2, mbLeft, ssLeft, x, y); }

void Session::Erase() { form_.BitBtn1->OnClick(form_.BitBtn1); }

void Session::Layer::Draw(const TracedRays& rays)
{
    // As the press handler: the layer's first use turns it white, then the rays in their pens.
    TCanvas& canvas = *form_.Image1->Canvas();
    canvas.Brush->Color = clBlack;
    DrawTracedRays(canvas, rays);
}

void Session::Layer::Erase() { form_.BitBtn1Click(form_.BitBtn1); }

void Session::Layer::Blank() { RestoreLayer(*form_.Image1, {}); }

bool Session::Layer::Keep(std::uint64_t id)
{
    if (held)
        return false;
    kept_[id] = CaptureLayer(*form_.Image1);
    return true;
}

void Session::Layer::PutBack(std::uint64_t id) { RestoreLayer(*form_.Image1, kept_.at(id)); }

void Session::Layer::Forget(std::uint64_t id) { kept_.erase(id); }

void Session::Follow()
{
    StartPoint = commands_.Start();
    // A step is drawn and recorded at once: a held layer owes it.
    if (layer_.held)
        layerOwed_ = true;
    // After a press the handler has shown it; after an undo, a redo or a scene step, in the
    // end-point role the start read-out shows the start the next ray is aimed from.
    if (commands_.LastChange() != HistoryChange::Recorded && ChosenRole(form_) == MouseRole::End)
        form_.Label1->SetCaption(Readout(kStartPrefix, StartPoint.x, StartPoint.y));
}

void Session::HoldLayer(bool held)
{
    if (held == layer_.held)
        return;
    layer_.held = held;
    form_.Image1->HoldDrawing(held);
    if (!held && layerOwed_)
        RedrawHeldLayer();
}

void Session::RedrawHeldLayer()
{
    layerOwed_ = false;
    // Whether there is a picture, and the canvas's pen and brush, followed the steps while held:
    // only the pixels are owed.
    if (form_.Image1->Picture->Empty())
        return;
    const TCanvas& live = *form_.Image1->Canvas();
    const TPen pen = *live.Pen;
    const TBrush brush = *live.Brush;
    // The kept layers the held steps went without are taken on the way.
    commands_.DrawAgain();
    TCanvas& canvas = *form_.Image1->Canvas();
    *canvas.Pen = pen;
    *canvas.Brush = brush;
}
