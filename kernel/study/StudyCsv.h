// The study's numbers as CSV text.
#pragma once

#include "study/StrayLightStudy.h"

#include <span>
#include <string>

// The header and one line per angle, in order, each ending in a line feed. The angle is the
// shortest decimal that reads back as the same double (12.5, -0.1, 1e-07 for 1e-7), so a program
// reading the file gets the very angle studied; the counts are whole numbers; the shares, of the
// light sent in (one per main ray), are shortest decimals too: direct_share = direct_eyepiece /
// rays, scattered_share = the weights the fan rays carried into the eyepiece / rays (0 without rays).
std::string StudyCsv(std::span<const AngleCounts> rows);

constexpr const char* kStudyCsvHeader = "angle_deg,rays,direct_eyepiece,fan_rays,fan_eyepiece,direct_share,scattered_share";
