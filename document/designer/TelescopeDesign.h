// A Newtonian telescope as a maker describes it, in millimetres, and the defaults of what is left out.
#pragma once

#include "kernel/scene/ScenePrimary.h"

#include <optional>
#include <vector>

// A ring baffle seen in section: a wall reaching `height` inwards from both tube walls, `position`
// from the tube's open end towards the primary.
struct Baffle {
    double position, height;
    friend bool operator==(const Baffle&, const Baffle&) = default;
};

// What the maker gives; an empty optional takes its default (ResolveDesign).
struct TelescopeDesign {
    double aperture = 0;    // the primary's clear diameter
    double focalLength = 0; // the primary's
    PrimaryShape primary = PrimaryShape::Paraboloid;
    std::optional<double> tube;            // inner diameter
    std::optional<double> front;           // from the drawtube's axis to the tube's open end
    std::optional<double> focuserDiameter; // the drawtube's inner diameter
    std::optional<double> focuserHeight;   // from the tube's inside wall up to the focal plane
    std::optional<double> diagonal;        // the diagonal's minor axis
    std::optional<double> fieldStop;       // at the focal plane, on the drawtube's axis
    std::optional<double> dewShield;       // its length beyond the tube's open end; 0: none
    std::optional<double> scale;           // pixels per millimetre; empty: the largest that fits
    std::vector<Baffle> baffles;
    bool diagonalOffset = true; // the diagonal's silvered part moved towards the primary, away from the focuser
};

// Every length given, the scale still open when the maker left it so.
struct ResolvedDesign {
    double aperture, focalLength;
    PrimaryShape primary;
    double tube, front, focuserDiameter, focuserHeight, diagonal, fieldStop, dewShield;
    std::optional<double> scale;
    std::vector<Baffle> baffles;
    bool diagonalOffset;
};

// The fully illuminated field the default diagonal is chosen for, as visual makers do: half an inch.
inline constexpr double kDefaultIlluminatedField = 12.7;

// Fills in the defaults: tube = 1.15 aperture + 10, front = the tube's inner diameter, drawtube
// 31.75 (1¼"), focuser height 60, field stop 0.85 the drawtube (to 0.1 mm), no dew shield; the diagonal the
// smallest that fully illuminates kDefaultIlluminatedField (or the field stop if smaller),
// rounded up to whole millimetres.
ResolvedDesign ResolveDesign(const TelescopeDesign& design);
