// Writing the study's CSV.
#include "kernel/study/StudyCsv.h"

#include <charconv>

// Builds the whole table in memory as one string: a header, then one line per row, and leaves any
// writing to the caller. The optional second-bounce columns are decided twice, once for the header
// and once per row, and the two decisions must agree or values slide under the wrong names.
std::string StudyCsv(std::span<const AngleCounts> rows, int bounces, bool emptySecond)
{
    // to_chars ignores the locale, so a decimal comma can never split a column. The shortest form
    // of a double needs at most 24 characters, so 64 always suffice.
    const auto decimal = [](std::string& text, double value) {
        char digits[64];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, written.ptr);
    };
    std::string text = kStudyCsvHeader;
    if (bounces >= 2 || emptySecond)
        text += kStudyCsvSecondBounceHeader;
    text += kStudyCsvAcceptedHeader;
    text += '\n';
    for (const AngleCounts& row : rows) {
        decimal(text, row.angleDeg);
        for (long long count : {row.rays, row.directEyepiece, row.fanRays, row.fanEyepiece}) {
            text += ',';
            text += std::to_string(count);
        }
        const double rays = static_cast<double>(row.rays);
        text += ',';
        decimal(text, row.rays > 0 ? static_cast<double>(row.directEyepiece) / rays : 0.0);
        text += ',';
        decimal(text, row.rays > 0 ? row.fanEyepieceWeight / rays : 0.0);
        if (bounces >= 2) {
            for (long long count : {row.secondRays, row.secondEyepiece}) {
                text += ',';
                text += std::to_string(count);
            }
            text += ',';
            decimal(text, row.rays > 0 ? row.secondEyepieceWeight / rays : 0.0);
        } else if (emptySecond) {
            // Three commas open three empty fields; the comma that follows starts
            // accepted_direct_share, as in a full row.
            text += ",,,";
        }
        text += ',';
        decimal(text, row.rays > 0 ? static_cast<double>(row.directAccepted) / rays : 0.0);
        text += ',';
        decimal(text, row.rays > 0 ? row.acceptedWeight / rays : 0.0);
        text += '\n';
    }
    return text;
}
