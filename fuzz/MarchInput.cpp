// Decodes fuzzer bytes into a march case. Each value can come from several forms (whole
// numbers, fractions, raw doubles, hand-picked edge values) so that mutations reach both the
// ordinary clicks of a user and the awkward corners of the number line.
#include "fuzz/MarchInput.h"

#include "kernel/scene/ScenePlane.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t At(std::size_t offset) const { return offset < size_ ? data_[offset] : 0; }
    std::uint64_t Word(std::size_t offset, int bytes) const
    {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{At(offset + i)} << (8 * i);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kStartMargin = 2; // starts reach two pixels past every side of the picture
constexpr double kMaxStep = 4;

// A value in [-2, side + 2]: `form` picks how the eight payload bytes are read.
double ReadCoordinate(std::uint8_t form, std::uint64_t payload, int side)
{
    const double lo = -kStartMargin;
    const double hi = side + kStartMargin;
    switch (form % 4) {
    case 0: // a whole pixel, as a click gives
        return lo + static_cast<double>(payload % static_cast<std::uint64_t>(hi - lo + 1));
    case 1: // any fraction, evenly spread
        return lo + (hi - lo) * (static_cast<double>(payload >> 11) * 0x1p-53);
    case 2: { // raw bits, folded into the range when they fall outside it
        const double raw = std::bit_cast<double>(payload);
        if (!std::isfinite(raw))
            return lo + static_cast<double>(payload % 1000) * 0.001;
        if (raw >= lo && raw <= hi)
            return raw;
        return lo + std::fmod(std::fabs(raw), hi - lo);
    }
    default: { // next to an edge of the picture
        const double s = side;
        const std::array edges{lo,   -1.0,  -0.5, -kTiny, -0.0,   0.0,   kTiny, 0.5,
                               1.0,  s - 1, std::nextafter(s - 1, 0.0), s - 0.5,
                               std::nextafter(s, 0.0), s, s + 0.5, s + 1, hi};
        return edges[payload % edges.size()];
    }
    }
}

// Scales (dx, dy) down until its length is at most four, keeping its direction.
void LimitLength(double& dx, double& dy)
{
    const double largest = std::max(std::fabs(dx), std::fabs(dy));
    if (largest > kMaxStep) {
        dx = dx / largest * 2;
        dy = dy / largest * 2;
    }
    while (std::hypot(dx, dy) > kMaxStep) {
        dx *= 0.75;
        dy *= 0.75;
    }
}

void ReadStep(std::uint8_t form, std::uint64_t first, std::uint64_t second, MarchCase& c)
{
    switch (form % 4) {
    case 0: { // towards a pixel of the picture from the start, normalised as the click handler does
        const double ex = static_cast<double>(first % kPlaneWidth) - c.x;
        const double ey = static_cast<double>(second % kPlaneHeight) - c.y;
        const double length = std::sqrt(ex * ex + ey * ey);
        if (length > 0) {
            c.dx = ex / length;
            c.dy = ey / length;
        } else {
            c.dx = 1;
            c.dy = 0;
        }
        break;
    }
    case 1: { // any direction and any length up to four
        const double angle = static_cast<double>(first >> 11) * 0x1p-53 * 2 * std::numbers::pi;
        const double length = static_cast<double>(second >> 11) * 0x1p-53 * kMaxStep;
        c.dx = length * std::cos(angle);
        c.dy = length * std::sin(angle);
        break;
    }
    case 2: // raw bits: tiny, huge and subnormal components, scaled into range
        c.dx = std::bit_cast<double>(first);
        c.dy = std::bit_cast<double>(second);
        if (!std::isfinite(c.dx))
            c.dx = 0;
        if (!std::isfinite(c.dy))
            c.dy = 0;
        break;
    default: { // steps that are special to the march: along the axes and diagonals, full length, none
        constexpr double r = 0.70710678118654757;
        const std::array<std::array<double, 2>, 16> steps{{
            {1, 0},  {-1, 0}, {0, 1},   {0, -1},  {r, r},      {-r, r},     {r, -r},       {-r, -r},
            {4, 0},  {0, -4}, {0, 0},   {-0.0, 0}, {kTiny, 0}, {0, -kTiny}, {1e-300, 1e-300}, {2.8284271247461898, 2.8284271247461898},
        }};
        const auto& step = steps[first % steps.size()];
        c.dx = step[0];
        c.dy = step[1];
        break;
    }
    }
    LimitLength(c.dx, c.dy);
}

// Values that are none of the material codes: neighbours of each code, other bytes, and
// integers no picture can give but the plane's type can hold.
constexpr std::array<std::int32_t, 16> kStrangers{
    1, 9, 11, 64, 127, 129, 191, 193, 200, 254, 256, 511, -1, -255,
    std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};

std::int32_t AnyValue(std::uint8_t b)
{
    constexpr std::array<std::int32_t, 7> kCodes{mcAbsorber, mcHorizontalMirror, mcConcaveMirror, mcDiagonalMirror,
                                                 mcFree,     mcFree,             mcFree};
    const unsigned pick = b % 8;
    return pick < kCodes.size() ? kCodes[pick] : kStrangers[(b / 8) % kStrangers.size()];
}

std::int32_t PassingValue(std::uint8_t b)
{
    return b % 4 != 3 ? std::int32_t{mcFree} : kStrangers[(b / 4) % kStrangers.size()];
}

// A primary's number: whole or fractional pixels across [lo, hi], or a value at an edge of what
// the arithmetic meets (the centre on a pixel, tiny and huge radii).
double ReadPrimaryNumber(std::uint64_t payload, double lo, double hi, bool length)
{
    switch (payload % 4) {
    case 0: return lo + static_cast<double>((payload >> 2) % static_cast<std::uint64_t>(hi - lo + 1));
    case 1:
    case 2: return lo + (hi - lo) * (static_cast<double>(payload >> 11) * 0x1p-53);
    default: {
        const std::array lengths{kTiny, 1e-300, 1e-160, 0.5, 1.0, 837.5, 1675.0, 1e6, 1e12, 1e200};
        const std::array places{-1e200, -1e6, -739.0, -0.5, 0.0, 0.5, 350.0, 936.0, 999.5, 1e6, 1e200};
        return length ? lengths[(payload >> 2) % lengths.size()] : places[(payload >> 2) % places.size()];
    }
    }
}

ScenePrimary ReadPrimary(std::uint8_t flags, const Bytes& in)
{
    const int kind = (flags >> 3) & 3;
    if (kind == 0 || kind == 3)
        return kBuiltInPrimary;
    const double x = ReadPrimaryNumber(in.Word(kPrimaryAt, 8), -3000, 4000, false);
    const double y = ReadPrimaryNumber(in.Word(kPrimaryAt + 8, 8), -1000, 1700, false);
    double length = ReadPrimaryNumber(in.Word(kPrimaryAt + 16, 8), 0, 5000, true);
    if (!(length > 0))
        length = 0.25;
    return kind == 1 ? ScenePrimary::Sphere(x, y, length) : ScenePrimary::Paraboloid(x, y, length);
}

} // namespace

MarchCase ReadMarchCase(const std::uint8_t* data, std::size_t size)
{
    const Bytes in(data, size);
    MarchCase c;
    const std::uint8_t flags = in.At(0);
    c.vertexCap = (flags & 1) ? 90 : 50;
    switch ((flags >> 1) & 3) {
    case 1: c.plane = PlaneKind::Tiled; break;
    case 2: c.plane = PlaneKind::PassThrough; break;
    default: c.plane = PlaneKind::Telescope; break;
    }
    c.x = ReadCoordinate(in.At(1), in.Word(4, 8), kPlaneWidth);
    c.y = ReadCoordinate(in.At(2), in.Word(12, 8), kPlaneHeight);
    ReadStep(in.At(3), in.Word(20, 8), in.Word(28, 8), c);
    c.primary = ReadPrimary(flags, in);

    if (c.plane != PlaneKind::Telescope) {
        c.patternWidth = 1 + in.At(36) % kMaxPatternSide;
        c.patternHeight = 1 + in.At(37) % kMaxPatternSide;
        c.cellWidth = 1 + in.At(38) % 128;
        c.cellHeight = 1 + in.At(39) % 128;
        c.offsetX = static_cast<int>(in.Word(40, 2) % 2048);
        c.offsetY = static_cast<int>(in.Word(42, 2) % 2048);
        const int cells = c.patternWidth * c.patternHeight;
        c.pattern.resize(static_cast<std::size_t>(cells));
        for (int i = 0; i < cells; ++i) {
            const std::uint8_t b = in.At(kPatternCellsAt + static_cast<std::size_t>(i));
            c.pattern[static_cast<std::size_t>(i)] = c.plane == PlaneKind::Tiled ? AnyValue(b) : PassingValue(b);
        }
    }
    return c;
}
