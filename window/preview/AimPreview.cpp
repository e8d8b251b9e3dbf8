// The preview's controller: the latest pointer position traced once the queue is drained, drawn on
// the drawing layer's overlay.
#include "window/preview/AimPreview.h"

#include "window/app/Unit1.h"
#include "document/model/Document.h"
#include "kernel/scene/ScenePlane.h"
#include "window/session/Session.h"
#include "window/ui/StartPoint.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>

// Shows the rays a press at the pointer would fire, without making the press. Pointer moves,
// choices and session changes lead to Refresh, which either hides the preview or schedules one
// trace through the event queue; Trace then draws into picture_, counts the fates and tells the
// listeners. pointer_ holds the last aim, and counts_ is set just while rays are shown.
AimPreview::AimPreview(TForm1& form, Document& document, Session& session, std::function<bool()> blocked)
    : layer_(form.Image1), scene_(form.Image2), document_(document), blocked_(std::move(blocked))
{
    form.Image2->setMouseTracking(true);
    form.Image2->installEventFilter(this);
    document.OnChoicesChanged([this] { Refresh(); });
    session.OnChange([this] { Refresh(); });
}

// The layer was given a pointer to the image inside picture_, so it must let go before that member
// is destroyed. layer_ is null if the widget went first.
AimPreview::~AimPreview()
{
    if (layer_)
        layer_->SetOverlay(nullptr);
}

void AimPreview::SetOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (layer_)
        layer_->SetOverlay(on ? &picture_.Image() : nullptr);
    Refresh();
}

void AimPreview::SetMarkArrivals(bool mark)
{
    markArrivals_ = mark;
    Refresh();
}

bool AimPreview::Wanted() const
{
    // A missing blocked_ counts as not blocked. The pointer is tested for presence here, which is
    // what lets Trace dereference it.
    return on_ && pointer_ && document_.Role() == MouseRole::End && !(blocked_ && blocked_()) &&
           !QApplication::activeModalWidget();
}

void AimPreview::Refresh()
{
    if (Wanted())
        Schedule();
    else
        Hide();
}

void AimPreview::Schedule()
{
    // One queued call serves all the moves that arrive before it runs, as Trace reads pointer_
    // only then. The call is bound to this object and is dropped if the object is destroyed first.
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, [this] { Trace(); }, Qt::QueuedConnection);
}

void AimPreview::Trace()
{
    // Cleared first, so that a later move can schedule again even when this trace ends in Hide.
    // The conditions are tested anew because role, pointer or mode may have changed while the call
    // was queued.
    scheduled_ = false;
    if (!Wanted() || !layer_)
        return Hide();
    ++traces_;
    const TraceScene& scene = *document_.SceneToTrace();
    const TracedPress traced = TracePress(scene.Plane(), scene.primary, scene.reflectance, {pointer_->x(), pointer_->y(), MouseRole::End, document_.Kind()}, StartPoint);
    const QPoint start(static_cast<int>(StartPoint.x), static_cast<int>(StartPoint.y));
    layer_->OverlayChanged(picture_.Show(traced.rays, &start, markArrivals_ ? &document_.Eyepiece() : nullptr));
    FateCounts counts;
    // With several rays only the secondary ones count: a main ray with 20 secondaries gives 20
    // fates. A lone main ray is counted itself.
    const bool secondary = traced.rays.size() > 1;
    for (const TracedRay& ray : traced.rays)
        if (secondary == (ray.role == RayRole::Secondary))
            counts.Add(FateOf(ray, document_.Eyepiece()).kind);
    counts_ = counts;
    Changed();
}

void AimPreview::Hide()
{
    if (!picture_.Empty()) {
        const QRect cleared = picture_.Clear();
        if (layer_)
            layer_->OverlayChanged(cleared);
    }
    // Listeners hear only of a real change; hiding what is already hidden is silent.
    if (counts_) {
        counts_.reset();
        Changed();
    }
}

void AimPreview::Changed()
{
    for (const auto& listener : listeners_)
        listener();
}

bool AimPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != scene_.data())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPointF at = static_cast<QMouseEvent*>(event)->position() / static_cast<TImage*>(watched)->ViewScale();
        // floor, not a plain cast, which would turn -0.4 into 0 and take a point just off the
        // picture for its first pixel.
        const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
        pointer_ = InsidePlane(pixel.x(), pixel.y()) ? std::optional<QPoint>(pixel) : std::nullopt;
        if (on_)
            Refresh();
        break;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Gone with the pointer; after a press, which draws its own rays, back with the next move.
        pointer_.reset();
        // Refresh would hide at once, inside the event; Schedule leaves that to Trace, which finds
        // no pointer and hides from the event loop.
        if (on_)
            Schedule();
        break;
    default: break;
    }
    return false;
}
