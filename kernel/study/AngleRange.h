// The sweep's angles from the text FROM:TO:STEP (degrees), or why the text is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AngleRangeProblem {
    NotThreeParts, // not FROM:TO:STEP
    NotANumber,    // a part is not a finite decimal number
    ZeroStep,
    NegativeStep,
    FromAfterTo,
    TooManyAngles, // more than kMaxStudyAngles
    OutOfRange,    // an angle not strictly between -90 and 90 degrees
};

constexpr long kMaxStudyAngles = 100000;
// Light from the open end must travel rightwards, so every angle lies strictly inside this.
constexpr double kMaxStudyAngleDeg = 90;

struct AngleRange {
    std::vector<double> angles; // FROM, FROM + STEP, ... up to TO, in order, inside (-90, 90); empty when refused
    std::optional<AngleRangeProblem> problem;
    std::string part; // the part that is not a number
};

// Each angle is FROM + i * STEP rounded to as many decimals as FROM and STEP are written with,
// so that 0:0.3:0.1 gives 0, 0.1, 0.2 and 0.3 exactly as they would be typed, and TO is reached
// when it lies on the grid up to that rounding. Written with an exponent, nothing is rounded
// and an angle within a billionth of a step past TO still counts as TO.
AngleRange ParseAngleRange(std::string_view text);
