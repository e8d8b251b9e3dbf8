// Writing all the study window's runs into one CSV, the study CSV's lines with their run in front.
#include "studywindow/RunsCsv.h"

#include "study/StudyCsv.h"

namespace {

std::string Field(const QString& text)
{
    const std::string utf8 = text.toStdString();
    if (utf8.find_first_of(",\"\r\n") == std::string::npos)
        return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string RunsCsv(std::span<const FinishedRun> runs)
{
    std::string text = "run,scene,";
    text += kStudyCsvHeader;
    text += '\n';
    for (const FinishedRun& run : runs) {
        const std::string front = Field(run.name) + ',' + Field(run.scene) + ',';
        const std::string lines = StudyCsv(run.counts);
        // Past the study CSV's own header, every line gets the run in front.
        for (std::size_t start = lines.find('\n') + 1; start < lines.size();) {
            const std::size_t end = lines.find('\n', start) + 1;
            text += front;
            text.append(lines, start, end - start);
            start = end;
        }
    }
    return text;
}
