// Writing the sources' CSV.
#include "kernel/study/SourcesCsv.h"

#include <charconv>

std::string SourcesCsv(const WallSources& sources, bool accepted)
{
    const auto decimal = [](std::string& text, double value) {
        // The shortest form of a double takes at most 24 characters, so the buffer cannot run out
        // and the error code needs no check.
        char digits[64];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, written.ptr);
    };
    std::string text = kSourcesCsvHeader;
    // This header brings its own leading comma, and the same flag adds the value to each row,
    // keeping columns matched.
    if (accepted)
        text += kSourcesCsvAcceptedHeader;
    text += '\n';
    for (const WallSource& pixel : sources.pixels) {
        text += std::to_string(pixel.x);
        text += ',';
        text += std::to_string(pixel.y);
        text += ',';
        decimal(text, sources.Share(pixel));
        if (accepted) {
            text += ',';
            decimal(text, sources.AcceptedShare(pixel));
        }
        text += '\n';
    }
    return text;
}
