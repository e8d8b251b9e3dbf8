// The study's numbers as CSV text.
#pragma once

#include "kernel/study/StrayLightStudy.h"

#include <span>
#include <string>

// The header and one line per angle, in order, each ending in a line feed. The angle is the
// shortest decimal that reads back as the same double (12.5, -0.1, 1e-07 for 1e-7), so a program
// reading the file gets the very angle studied; the counts are whole numbers; the shares, of the
// light sent in (one per main ray), are shortest decimals too: direct_share = direct_eyepiece /
// rays, scattered_share = the light the walls scattered into the eyepiece (over every direction) / rays
// (0 without rays). A study of two bounces adds three columns: second_rays, second_eyepiece and
// second_share (the second generation's part of scattered_share); with `emptySecond` a study of one
// bounce leaves them empty rather than out. Last come accepted_direct_share and
// accepted_scattered_share: the parts of the two shares that arrived within the eyepiece's cone.
std::string StudyCsv(std::span<const AngleCounts> rows, int bounces = 1, bool emptySecond = false);

constexpr const char* kStudyCsvHeader = "angle_deg,rays,direct_eyepiece,fan_rays,fan_eyepiece,direct_share,scattered_share";
constexpr const char* kStudyCsvSecondBounceHeader = ",second_rays,second_eyepiece,second_share";
constexpr const char* kStudyCsvAcceptedHeader = ",accepted_direct_share,accepted_scattered_share";
