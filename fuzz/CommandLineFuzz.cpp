// libFuzzer target for the command line: the input, cut at NUL bytes, is the program's arguments.
// Address and undefined-behaviour sanitizers watch the parser; the harness checks that a refusal
// is one line that says something, and that what is accepted can be carried out as it stands: no
// empty file name, a rendering with somewhere to write, a study with its CSV, in-range angles in
// order and a thread count, and nothing of one mode left in another.
#include "program/commandline/CommandLine.h"
#include "fuzz/PropertyCheck.h"
#include "kernel/study/AngleRange.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail = {}) { FailProperty("command-line", what, detail); }

// Not given, or given as something a file can be called.
bool NoneOrNamed(const QString& file) { return file.isEmpty() || !file.trimmed().isEmpty(); }

void CheckAccepted(const Invocation& i)
{
    REQUIRE(NoneOrNamed(i.output) && NoneOrNamed(i.report) && NoneOrNamed(i.scene) && NoneOrNamed(i.study.csv) && NoneOrNamed(i.saveScene));
    REQUIRE(!i.newScene || i.scene.isEmpty());
    REQUIRE(i.study.threads >= 0);
    const std::vector<double>& angles = i.study.angles;
    REQUIRE(static_cast<long>(angles.size()) <= kMaxStudyAngles);
    for (std::size_t a = 0; a < angles.size(); ++a) {
        REQUIRE(angles[a] > -kMaxStudyAngleDeg && angles[a] < kMaxStudyAngleDeg);
        REQUIRE(a == 0 || angles[a - 1] <= angles[a]);
    }
    const bool studyAsked = !i.study.csv.isEmpty() || !angles.empty() || i.study.threads != 0;
    switch (i.mode) {
    case Invocation::Render:
        REQUIRE(!i.output.isEmpty() || !i.report.isEmpty());
        REQUIRE(!studyAsked);
        break;
    case Invocation::Study:
        REQUIRE(!i.study.csv.isEmpty());
        REQUIRE(i.output.isEmpty() && i.report.isEmpty() && i.actions.empty() && !i.density);
        break;
    case Invocation::Window:
        REQUIRE(i.output.isEmpty() && i.report.isEmpty() && i.actions.empty() && !studyAsked && i.saveScene.isEmpty());
        break;
    case Invocation::SaveScene:
        REQUIRE(!i.saveScene.isEmpty());
        REQUIRE(i.output.isEmpty() && i.report.isEmpty() && i.actions.empty() && !studyAsked);
        break;
    case Invocation::Help:
    case Invocation::Version: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!bytes.isEmpty())
        for (const QByteArray& argument : bytes.split('\0'))
            arguments << QString::fromUtf8(argument);
    const auto parsed = ParseCommandLine(arguments);
    if (const QString* error = std::get_if<QString>(&parsed)) {
        REQUIRE(!error->trimmed().isEmpty());
        if (error->contains(QLatin1Char('\n')))
            Fail("a refusal of more than one line:", *error);
        return 0;
    }
    CheckAccepted(std::get<Invocation>(parsed));
    return 0;
}
