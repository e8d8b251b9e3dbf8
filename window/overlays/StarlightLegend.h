// A small legend over the picture: each starlight the layer shows, a stroke of its colour and its
// angle. It lies on a layer of its own, which no export, count or drawing sees.
#pragma once

#include "kernel/study/Starlight.h"

#include <QWidget>
#include <vector>

class Session;
class TImage;

class StarlightLegend : public QWidget {
public:
    // Over the top right corner of `picture`, letting the mouse through; shown while the layer
    // shows a starlight, following the session's steps, undo and redo.
    StarlightLegend(TImage& picture, Session& session);

    // The angles it names, as the status line writes them, oldest first.
    QStringList Names() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Update();
    void Place();

    TImage& picture_;
    Session& session_;
    // The starlights the layer shows, read off the steps once a change of the history, not at
    // every placing and painting.
    std::vector<StarlightInput> shown_;
};
