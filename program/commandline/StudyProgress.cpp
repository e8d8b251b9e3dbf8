// Showing the study's progress as one line that \r rewrites.
#include "program/commandline/StudyProgress.h"

#include <QCoreApplication>

#include <string>

namespace {

constexpr std::chrono::seconds kQuietTime{1};

} // namespace

bool ShowsStudyProgress(bool terminal, std::chrono::steady_clock::duration elapsed) { return terminal && elapsed >= kQuietTime; }

StudyProgressLine::StudyProgressLine(std::FILE* to, bool terminal)
    : to_(to), terminal_(terminal), start_(std::chrono::steady_clock::now())
{
}

void StudyProgressLine::Update(double share)
{
    const int percent = static_cast<int>(share * 100);
    if (percent <= shownPercent_.load(std::memory_order_relaxed) ||
        !ShowsStudyProgress(terminal_, std::chrono::steady_clock::now() - start_))
        return;
    // A thread that finds another one writing skips its update: the next percent comes soon.
    const std::unique_lock lock(writing_, std::try_to_lock);
    if (!lock || percent <= shownPercent_.load())
        return;
    shownPercent_ = percent;
    const std::string line =
        "\rphotonwalk --study: " +
        QCoreApplication::translate("Study", "解析中 %1 %（Ctrl+C で中止）").arg(percent).toLocal8Bit().toStdString();
    std::fwrite(line.data(), 1, line.size(), to_);
    std::fflush(to_);
}

void StudyProgressLine::Finish()
{
    const std::lock_guard lock(writing_);
    if (shownPercent_ >= 0)
        std::fputc('\n', to_);
    shownPercent_ = 101; // nothing more on this line
}
