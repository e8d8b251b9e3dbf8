// The pens and paint order of the rays, by what fired them.
#include "document/drawing/RayPens.h"

#include <array>
#include <cstddef>

namespace {

constexpr int kStarlightRun = 1;

// A press draws its main ray red two pixels wide, its fan or beam blue one pixel wide, in the order
// traced. With a ray on every row a red line two pixels wide would paint the entrance solid, and the
// thousands of fan rays drawn after their mains would hide them: a starlight's mains are one pixel
// wide in a red of their own, its fans pale blue and beneath all the mains of their run, so that
// the light's way stays readable above its scatter.
constexpr std::array kLooks{
    RayLook{RaySource::PressMain, {qRgb(255, 0, 0), 2}, kInTracedOrder, 0},
    RayLook{RaySource::PressFan, {qRgb(0, 0, 255), 1}, kInTracedOrder, 0},
    RayLook{RaySource::Beam, {qRgb(0, 0, 255), 1}, kInTracedOrder, 0},
    RayLook{RaySource::StarlightMain, {qRgb(224, 0, 0), 1}, kStarlightRun, 1},
    RayLook{RaySource::StarlightFan, {qRgb(170, 210, 255), 1}, kStarlightRun, 0},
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
