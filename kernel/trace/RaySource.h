// What fired a traced ray. The kernel says only this; the drawing picks pens and paint order from it.
#pragma once

#include <cstdint>

enum class RaySource : std::uint8_t {
    PressMain,     // the ray a press fires from the start point
    PressFan,      // a ray of the scatter fan a press's main ray sends from a wall
    Beam,          // a ray of the parallel kind's beam beside a press's main ray
    StarlightMain, // a starlight's ray on one row of the entrance
    StarlightFan,  // a ray of the fan a starlight's main ray sends from a wall
};

// The source of the fan rays a main ray of `main` sends.
constexpr RaySource FanSourceOf(RaySource main)
{
    return main == RaySource::StarlightMain ? RaySource::StarlightFan : RaySource::PressFan;
}
