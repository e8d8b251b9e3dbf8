// Writing the study's CSV.
#include "study/StudyCsv.h"

#include <charconv>

std::string StudyCsv(std::span<const AngleCounts> rows)
{
    std::string text = kStudyCsvHeader;
    text += '\n';
    for (const AngleCounts& row : rows) {
        char angle[64];
        const auto written = std::to_chars(angle, angle + sizeof angle, row.angleDeg);
        text.append(angle, written.ptr);
        for (long long count : {row.rays, row.directEyepiece, row.fanRays, row.fanEyepiece}) {
            text += ',';
            text += std::to_string(count);
        }
        text += '\n';
    }
    return text;
}
