// Viridis as nine evenly spaced stops, linearly interpolated between them.
#include "document/density/Viridis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Written without alpha; the qRgb call in Viridis makes the result opaque.
constexpr std::array<QRgb, 9> kStops{0x440154, 0x472D7B, 0x3B528B, 0x2C728E, 0x21918C,
                                     0x28AE80, 0x5EC962, 0xADDC30, 0xFDE725};

int Mix(int a, int b, double f) { return static_cast<int>(std::lround(a + (b - a) * f)); }

} // namespace

QRgb Viridis(double t)
{
    const double at = std::clamp(t, 0.0, 1.0) * (kStops.size() - 1);
    // At t = 1, at is 8; capping i at 7 leaves f = 1, which yields the last stop without reading
    // past the array. At t = 0.5, i is 4 and f is 0, the middle stop itself.
    const std::size_t i = std::min(static_cast<std::size_t>(at), kStops.size() - 2);
    const double f = at - static_cast<double>(i);
    const QRgb a = kStops[i], b = kStops[i + 1];
    return qRgb(Mix(qRed(a), qRed(b), f), Mix(qGreen(a), qGreen(b), f), Mix(qBlue(a), qBlue(b), f));
}
