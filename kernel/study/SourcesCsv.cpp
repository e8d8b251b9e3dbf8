// Writing the sources' CSV.
#include "kernel/study/SourcesCsv.h"

#include <charconv>

std::string SourcesCsv(const WallSources& sources)
{
    std::string text = kSourcesCsvHeader;
    text += '\n';
    for (const WallSource& pixel : sources.pixels) {
        text += std::to_string(pixel.x);
        text += ',';
        text += std::to_string(pixel.y);
        text += ',';
        char digits[64];
        const auto written = std::to_chars(digits, digits + sizeof digits, sources.Share(pixel));
        text.append(digits, written.ptr);
        text += '\n';
    }
    return text;
}
