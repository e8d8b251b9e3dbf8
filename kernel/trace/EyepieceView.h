// What the eye takes: the eyepiece's rectangle, and the cone about the drawtube's axis within which
// light that lands on it is accepted.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "kernel/scene/SceneRegions.h"

#include <numbers>
#include <optional>

struct EyepieceView {
    EyepieceView() = default;
    // The rectangle alone takes light from every direction, so a rectangle stands for a view.
    EyepieceView(std::optional<PixelRect> eyepiece, double cone = std::numbers::pi / 2, double x = 0, double y = -1)
        : rect(eyepiece), acceptance(cone), axisX(x), axisY(y)
    {
    }
    EyepieceView(const PixelRect& eyepiece) : rect(eyepiece) {}

    std::optional<PixelRect> rect; // without one nothing reaches the eyepiece
    // Half-angle of the accepted cone, radians; pi/2 or more takes light from every direction.
    double acceptance = std::numbers::pi / 2;
    // Unit direction of the drawtube's axis, pointing out of the tube through the eyepiece: the
    // way accepted light travels when it arrives.
    double axisX = 0, axisY = -1;

    bool AcceptsAll() const { return !(acceptance < std::numbers::pi / 2); }
    // Whether a ray arriving with step (dx, dy) lies within the cone.
    bool Accepts(double dx, double dy) const;
};

// The drawtube's axis for `rect` on a plane whose open pixels `open(x, y)` tells (asked only inside
// the picture): the rectangle's side with the most open pixels just outside it faces the tube, and
// the axis points from that side into the rectangle. Ties go to the bottom, top, right, left side
// in that order, so a rectangle with nothing open about it looks up, as the built-in eyepiece does.
template <class Open>
void FindDrawtubeAxis(EyepieceView& view, Open&& open)
{
    if (!view.rect)
        return;
    const PixelRect& r = *view.rect;
    const auto countRow = [&](int y) {
        int n = 0;
        for (int x = r.left; x <= r.right; ++x)
            n += InsidePlane(x, y) && open(x, y);
        return n;
    };
    const auto countColumn = [&](int x) {
        int n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            n += InsidePlane(x, y) && open(x, y);
        return n;
    };
    struct Side {
        int open;
        double x, y;
    };
    const Side sides[] = {{countRow(r.bottom + 1), 0, -1}, {countRow(r.top - 1), 0, 1},
                          {countColumn(r.right + 1), -1, 0}, {countColumn(r.left - 1), 1, 0}};
    const Side* best = &sides[0];
    for (const Side& s : sides)
        if (s.open > best->open)
            best = &s;
    view.axisX = best->x;
    view.axisY = best->y;
}
