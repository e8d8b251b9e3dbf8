// Where a primary focuses.
#include "kernel/scene/ScenePrimary.h"

PrimaryFocus FocusOf(const ScenePrimary& primary)
{
    switch (primary.shape) {
    case PrimaryShape::Sphere: return {primary.x + primary.length / 2, primary.y};
    case PrimaryShape::Paraboloid: return {primary.x - primary.length, primary.y};
    case PrimaryShape::BuiltIn: break;
    }
    // Dividing by 2.0 keeps the half that integer division would drop: -739 + 837.5 = 98.5.
    return {-739 + 1675 / 2.0, 350};
}
