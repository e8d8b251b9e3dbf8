// 表示 > 接眼部に届く光: the rays that end in the eyepiece marked over a dimmed drawing, the scene
// still above it.
#pragma once

#include "document/arrivals/SessionArrivals.h"

#include <QImage>
#include <QWidget>

class Document;
class Session;
class TForm1;

class ArrivalsView : public QWidget {
public:
    // Follows the session from now on; hidden until shown.
    ArrivalsView(TForm1& form, const Document& document, Session& session);

    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // What lies above the marks, undimmed (the aim preview's picture); null for nothing.
    void SetAbove(const QImage* above);
    // The veil and the marks as shown: marked when asked for (shown, saved), not on every press,
    // so that in the ordinary view a press costs nothing here.
    const ArrivalsPicture& Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    // Marks what changed and asks for a repaint of its pixels, in widget pixels.
    void UpdateChanged();

    const Document& document_;
    Session& session_;
    mutable SessionArrivals arrivals_;
    const QImage* above_ = nullptr;
    bool shown_ = false;
};
