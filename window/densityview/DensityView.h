// 表示 > 光の密度: the density picture shown in place of the drawing layer, the scene still above it.
#pragma once

#include "document/density/SessionDensity.h"

#include <QImage>
#include <QWidget>
#include <map>

class Session;
class TForm1;

class DensityView : public QWidget {
public:
    // Follows the session from now on; hidden until shown.
    DensityView(TForm1& form, Session& session);

    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    // The picture as shown, legend included.
    QImage Picture() const;
    // Counted when asked for (shown, saved), not on every press: in the ordinary view a press
    // costs nothing here.
    const DensityMap& Map() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    // Asks for a repaint of what the map changed since the last one, in widget pixels.
    void UpdateChanged();

    Session& session_;
    mutable SessionDensity density_;
    // The legend of each scale's top painted so far: an erase brings the same tops back, and
    // writing a legend's text costs more than repainting the rays' box.
    std::map<std::uint32_t, QImage> legends_;
    // The scale's top when a repaint was last asked for.
    std::uint32_t updatedTop_ = 0;
    bool shown_ = false;
};
