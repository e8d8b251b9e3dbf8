// Aim by looking: in the end-point role, the rays a press at the pointer would fire, shown over
// the drawing layer as the pointer moves, and never drawn, recorded or counted.
#pragma once

#include "document/counts/StepCounts.h"
#include "window/preview/PreviewPicture.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class Document;
class Session;
class TForm1;
class TImage;

class AimPreview : public QObject {
public:
    // Watches the scene layer's pointer; off until SetOn(true). `blocked` tells when another mode
    // (the scene editor) has the pointer. Lives no longer than the document and the session.
    AimPreview(TForm1& form, Document& document, Session& session, std::function<bool()> blocked);
    ~AimPreview() override;

    bool On() const { return on_; }
    void SetOn(bool on);
    // Whether the rays that end in the eyepiece are marked as the arrivals view marks them.
    void SetMarkArrivals(bool mark);

    // Whether rays are shown now, and how many of them reached the eyepiece (the fan's or the beam's,
    // else the main ray's).
    bool Shown() const { return counts_.has_value(); }
    const std::optional<FateCounts>& Counts() const { return counts_; }
    // How many times the preview was traced: moves that come faster than they are traced are traced once.
    int Traces() const { return traces_; }
    const QImage& Picture() const { return picture_.Image(); }

    // Called whenever the preview appears, changes or goes.
    void OnChange(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    // Traces again at the last pointer position (after the start, the scene or the kind changed).
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Wanted() const;
    // Asks for a trace once the events already queued are handled; moves meanwhile only move the aim.
    void Schedule();
    void Trace();
    void Hide();
    void Changed();

    // The drawing layer, which shows the picture, and the scene layer, which takes the pointer. The
    // window's layers go before the preview does, and the scene layer may hear of events while its
    // siblings are on their way out: it is only compared with, and the layer is only reached from
    // the event loop (Trace), never from an event.
    QPointer<TImage> layer_;
    QPointer<QObject> scene_;
    Document& document_;
    std::function<bool()> blocked_;
    PreviewPicture picture_;
    bool on_ = false;
    bool markArrivals_ = false;
    bool scheduled_ = false;
    std::optional<QPoint> pointer_; // in picture pixels; none while the pointer is off the picture
    std::optional<FateCounts> counts_;
    int traces_ = 0;
    std::vector<std::function<void()>> listeners_;
};
