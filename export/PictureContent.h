// What a saved, copied or printed picture holds: the scene, the drawing layer, the rays it shows.
#pragma once

#include "session/Step.h"

#include <QImage>
#include <optional>
#include <vector>

class Session;
class TForm1;

struct PictureContent {
    QImage scene;                // the scene picture; its bottom-left colour is left out
    std::optional<QImage> layer; // the drawing layer's pixels; none before its first use
    QImage beneath;              // what shows through free space before that: the panel's face
    std::vector<const RecordedRay*> rays; // the drawn rays the layer shows, in drawing order
    std::optional<QImage> density; // the density view, shown instead of the layer and its rays
};

// The window's picture now. The rays belong to the session and live as long as its steps.
PictureContent ContentOf(TForm1& form, const Session& session);

// The 1000 x 700 picture as the window shows it at 100 %: the scene over the drawing layer.
QImage RasterPicture(const PictureContent& content);
