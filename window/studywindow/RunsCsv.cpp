// Writing all the study window's runs into one CSV, the study CSV's lines with their run in front.
#include "window/studywindow/RunsCsv.h"

#include "kernel/study/StudyCsv.h"

#include <algorithm>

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
    // With any run of two bounces the second bounce's columns are there; a run of one leaves them
    // empty, since it never followed the second generation (0 would say it found none).
    const bool second = std::any_of(runs.begin(), runs.end(), [](const FinishedRun& run) { return run.bounces >= 2; });
    std::string text = "run,scene,";
    text += kStudyCsvHeader;
    if (second)
        text += kStudyCsvSecondBounceHeader;
    text += kStudyCsvAcceptedHeader;
    text += '\n';
    for (const FinishedRun& run : runs) {
        const std::string front = Field(run.name) + ',' + Field(run.scene) + ',';
        const std::string lines = StudyCsv(run.counts, run.bounces, second);
        // Past the study CSV's own header, every line gets the run in front.
        for (std::size_t start = lines.find('\n') + 1; start < lines.size();) {
            const std::size_t end = lines.find('\n', start);
            text += front;
            text.append(lines, start, end - start);
            text += '\n';
            start = end + 1;
        }
    }
    return text;
}
