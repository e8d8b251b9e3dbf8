// libFuzzer target for the study's angle range: any text as FROM:TO:STEP. Address and
// undefined-behaviour sanitizers watch the parser; the harness checks that a range is either
// refused, with nothing in it, or accepted with between one and kMaxStudyAngles finite angles, in
// order and strictly between -90 and 90 degrees, the first of them FROM itself.
#include "kernel/study/AngleRange.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "angle range property broken: %s for \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const AngleRange range = ParseAngleRange(text);
    if (range.problem) {
        if (!range.angles.empty())
            Fail("a refused range has angles", text);
        if (range.problem == AngleRangeProblem::NotANumber && text.find(range.part) == std::string_view::npos)
            Fail("the part said not to be a number is not in the text", text);
        return 0;
    }
    const std::vector<double>& angles = range.angles;
    if (angles.empty() || static_cast<long>(angles.size()) > kMaxStudyAngles)
        Fail("an accepted range has no angle or too many", text);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        if (!std::isfinite(angles[i]) || !(angles[i] > -kMaxStudyAngleDeg && angles[i] < kMaxStudyAngleDeg))
            Fail("an angle outside (-90, 90)", text);
        if (i > 0 && angles[i] < angles[i - 1])
            Fail("angles out of order", text);
    }
    // FROM is the first angle, as written (one leading '+' allowed).
    std::string_view from = text.substr(0, text.find(':'));
    if (!from.empty() && from.front() == '+')
        from.remove_prefix(1);
    double value = 0;
    const auto read = std::from_chars(from.data(), from.data() + from.size(), value);
    if (read.ec != std::errc() || angles.front() != value + 0.0)
        Fail("the first angle is not FROM", text);
    return 0;
}
