// Parsing and spelling out an angle range.
#include "kernel/study/AngleRange.h"

#include <charconv>
#include <cmath>

namespace {

struct Number {
    double value = 0;
    int decimals = -1; // digits after the point; -1 when written with an exponent
};

std::optional<Number> ParseNumber(std::string_view text)
{
    // One sign at most: "+-1" is a slip of the keyboard, not -1.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    // Only plain decimals: from_chars would also take "inf" and "nan".
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E'))
            return std::nullopt;
    Number number;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number.value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number.value))
        return std::nullopt;
    if (text.find_first_of("eE") == std::string_view::npos) {
        const auto point = text.find('.');
        number.decimals = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
    }
    return number;
}

// `value` written with `decimals` digits after the point and read back: the double a user
// typing that decimal would get.
double RoundToDecimals(double value, int decimals)
{
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // Hundreds of decimals do not fit, and a decimal that long already reads back as `value`.
    if (written.ec != std::errc())
        return value + 0.0;
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded + 0.0; // no -0
}

} // namespace

AngleRange ParseAngleRange(std::string_view text)
{
    AngleRange range;
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        const auto colon = text.find(':');
        if ((colon == std::string_view::npos) != (i == 2)) {
            range.problem = AngleRangeProblem::NotThreeParts;
            return range;
        }
        parts[i] = text.substr(0, colon);
        text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    }
    Number numbers[3];
    for (int i = 0; i < 3; ++i) {
        const auto number = ParseNumber(parts[i]);
        if (!number) {
            range.problem = AngleRangeProblem::NotANumber;
            range.part = std::string(parts[i]);
            return range;
        }
        numbers[i] = *number;
    }
    const Number from = numbers[0], to = numbers[1], step = numbers[2];
    if (step.value == 0) {
        range.problem = AngleRangeProblem::ZeroStep;
        return range;
    }
    if (step.value < 0) {
        range.problem = AngleRangeProblem::NegativeStep;
        return range;
    }
    if (from.value > to.value) {
        range.problem = AngleRangeProblem::FromAfterTo;
        return range;
    }
    if (!(from.value > -kMaxStudyAngleDeg && to.value < kMaxStudyAngleDeg)) {
        range.problem = AngleRangeProblem::OutOfRange;
        return range;
    }
    const double intervals = std::floor((to.value - from.value) / step.value + 1e-9);
    if (!(intervals < kMaxStudyAngles)) {
        range.problem = AngleRangeProblem::TooManyAngles;
        return range;
    }
    const int decimals = from.decimals < 0 || step.decimals < 0 ? -1 : std::max(from.decimals, step.decimals);
    const long count = static_cast<long>(intervals) + 1;
    for (long i = 0; i < count; ++i) {
        double angle = from.value + static_cast<double>(i) * step.value;
        angle = decimals >= 0 ? RoundToDecimals(angle, decimals) : std::min(angle, to.value) + 0.0;
        range.angles.push_back(angle);
    }
    // Checked on the angles made: TO's tolerance may round the last one up onto 90.
    if (!(range.angles.front() > -kMaxStudyAngleDeg && range.angles.back() < kMaxStudyAngleDeg)) {
        range.angles.clear();
        range.problem = AngleRangeProblem::OutOfRange;
    }
    return range;
}
