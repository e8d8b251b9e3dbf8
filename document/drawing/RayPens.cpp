// The pens and paint order of the rays, by what fired them.
#include "document/drawing/RayPens.h"

#include "document/drawing/StarlightPalette.h"

#include <array>
#include <cstddef>

namespace {

constexpr int kStarlightRun = 1;

// A press draws its main ray red two pixels wide, its fan or beam blue one pixel wide, in the order
// traced. With a ray on every row a red line two pixels wide would paint the entrance solid, and the
// thousands of fan rays drawn after their mains would hide them: a starlight's mains are one pixel
// wide in its starlight's colour, its fans in that colour's tint and beneath all the mains of their
// run. Its fans are also beneath every ray drawn before them, so that a later starlight's scatter
// never hides an earlier one's way into the drawtube. (The colours here are the first starlight's.)
constexpr std::array kLooks{
    RayLook{RaySource::PressMain, {qRgb(255, 0, 0), 2}, kInTracedOrder, 0, false},
    RayLook{RaySource::PressFan, {qRgb(0, 0, 255), 1}, kInTracedOrder, 0, false},
    RayLook{RaySource::Beam, {qRgb(0, 0, 255), 1}, kInTracedOrder, 0, false},
    RayLook{RaySource::StarlightMain, {qRgb(213, 94, 0), 1}, kStarlightRun, 1, false},
    RayLook{RaySource::StarlightFan, {qRgb(240, 199, 166), 1}, kStarlightRun, 0, true},
};

constexpr bool RowsInSourceOrder()
{
    for (std::size_t i = 0; i < kLooks.size(); ++i)
        if (static_cast<std::size_t>(kLooks[i].source) != i || kLooks[i].pass < 0 || kLooks[i].pass >= kPaintPasses)
            return false;
    return true;
}
static_assert(RowsInSourceOrder(), "one row a source, in the order of RaySource");

} // namespace

const RayLook& LookOf(RaySource source) { return kLooks[static_cast<std::size_t>(source)]; }

RayPen PenOf(const TracedRay& ray)
{
    RayPen pen = PenOf(ray.source);
    if (ray.source == RaySource::StarlightMain)
        pen.colour = StarlightColoursOf(ray.starlight).main;
    else if (ray.source == RaySource::StarlightFan)
        pen.colour = StarlightColoursOf(ray.starlight).fan;
    return pen;
}
