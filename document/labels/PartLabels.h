// The names of a scene's parts placed beside them: where each name's box goes and the pixel of its
// part that it points at, worked out from the scene alone so that the window and every export agree.
#pragma once

#include "document/scenefile/Scene.h"

#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

enum class Part { Focus, Eyepiece, Diagonal, Entrance, Primary, Tube };

// Each part with its name (translated in the context "Labels"), in the order the names are placed:
// the parts that lie close together first, so that they get the places nearest to them.
struct PartName {
    Part part;
    const char* name;
};
extern const std::array<PartName, 6> kPartNames;

// The names in the language in use, in the order of kPartNames.
std::array<QString, 6> PartNamesInUse();

struct PartLabel {
    Part part;
    QString text;
    QPoint anchor; // a pixel of the part
    QRectF box;    // the name's box, in picture pixels: inside the picture, over none of the part's pixels
};

struct PlacedLabels {
    QFont font; // the names' font, its size in picture pixels
    std::vector<PartLabel> labels; // empty: none shown
};

// Whether the picture's pixel (x, y) belongs to `part` of `scene`: its material for the mirrors and
// the tube's walls, the eyepiece's rectangle, the entrance's column, the focus's pixel.
class PartPixels {
public:
    explicit PartPixels(const Scene& scene);
    bool On(Part part, int x, int y) const;
    // The pixel the part's name points at; none for a part the scene lacks.
    std::optional<QPoint> Anchor(Part part) const;

private:
    int Code(int x, int y) const;
    const Scene& scene_;
    PixelRect eyepiece_;
    Entrance entrance_;
    std::optional<QPoint> focus_;
};

// The names of `names` (in the order of kPartNames) placed for `scene` in `font`; a part the scene
// lacks goes without its name.
PlacedLabels PlaceLabels(const Scene& scene, const QFont& font, const std::array<QString, 6>& names);

// The font the names are drawn in, from the window's own: bold, 14 pixels high whatever the screen.
QFont LabelFont(QFont base);
