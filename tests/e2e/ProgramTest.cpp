// Launching, waiting, clicking and answering for the end-to-end tests.
#include "ProgramTest.h"

#include "E2eConfig.h"
#include "Expectations.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstring>
#include <iostream>

namespace e2e {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Dark(QRgb colour) { return qGray(colour) < 110; }

// Rows through the drawtube's cover, the diagonal and the primary, the lower wall, the scene's
// last row, and one of the strip (whose bevel the check compares with).
const std::vector<int> kProbeRowNumbers{94, 350, 476, 699};
const std::vector<QRect> kProbeRows{QRect(0, 94, 1000, 1), QRect(0, 350, 1000, 1), QRect(0, 476, 1000, 1),
                                    QRect(0, 699, 1000, 1), QRect(0, 720, 1000, 1)};

// Where the panel begins in the client area (below the menu bar): the first top at which the probe
// rows show the scene as it looks at start-up.
std::optional<int> PanelTop(const QImage& client)
{
    if (client.isNull() || client.width() < kPlaneWidth)
        return std::nullopt;
    for (int top = 0; top + 745 <= client.height(); ++top) {
        QImage rows(kPlaneWidth, 745, QImage::Format_RGB32);
        rows.fill(Qt::black);
        for (const QRect& row : kProbeRows)
            std::memcpy(rows.scanLine(row.y()), client.constScanLine(top + row.y()), kPlaneWidth * sizeof(QRgb));
        if (SceneMismatches(rows, FreeSpace::BeforeFirstUse, kProbeRowNumbers).empty())
            return top;
    }
    return std::nullopt;
}

} // namespace

void ProgramTest::SetUp()
{
    ASSERT_TRUE(QFileInfo(ProgramPath()).isExecutable()) << "no program at " << ProgramPath().toStdString();
    ASSERT_TRUE(desktop.Start()) << desktop.Problem().toStdString();
}

void ProgramTest::TearDown()
{
    if (program && program->Running() && HasFailure())
        std::cerr << "program's standard error so far:\n" << program->Stderr().constData() << "\n";
    program.reset();
}

std::optional<Appearance> ProgramTest::LaunchAndWaitForWindow(const QProcessEnvironment* extra,
                                                              const QStringList& arguments, const QString& title)
{
    program = desktop.Launch(ProgramPath(), {}, extra, arguments);
    if (!program->Started()) {
        ADD_FAILURE() << "photonwalk did not start: " << program->StartError().toStdString();
        return std::nullopt;
    }
    Appearance appearance;
    bool mapped = false;
    QImage last;
    // Generous: a first start on a loaded machine builds font caches; a hang still fails.
    const auto until = program->StartedAt() + std::chrono::seconds(kSanitized ? 45 : 30);
    while (std::chrono::steady_clock::now() < until && program->Running()) {
        if (!mapped) {
            const auto found = desktop.ViewableWindows(title);
            if (!found.empty()) {
                mapped = true;
                window = found.front();
                appearance.mappedSeconds = SecondsSince(program->StartedAt());
            }
        }
        if (mapped) {
            // A few rows across walls, mirrors and free space tell cheaply whether the scene is on
            // the screen; the whole of it is checked afterwards.
            last = desktop.Grab(window);
            // A window that cannot be read (no longer viewable, or not yet wholly on the screen
            // while the window manager places it) is looked for again rather than waited on.
            if (last.isNull())
                mapped = false;
            if (const std::optional<int> top = PanelTop(last)) {
                appearance.paintedSeconds = SecondsSince(program->StartedAt());
                panelTop = *top;
                desktop.SetContentOrigin(window, QPoint(0, panelTop));
                return appearance;
            }
        }
        QThread::msleep(2);
    }
    if (!program->Running())
        ADD_FAILURE() << "photonwalk ended (" << program->ExitCode() << ") before its window showed the scene: "
                      << program->Stderr().constData();
    else if (!mapped)
        ADD_FAILURE() << "no viewable window titled " << title.toStdString();
    else
        ADD_FAILURE() << "the window never showed the scene: "
                      << DescribeMismatches(last, SceneMismatches(last, FreeSpace::BeforeFirstUse, kProbeRowNumbers));
    return std::nullopt;
}

QImage ProgramTest::ClickAndWait(QPoint at, QRect watched, int button)
{
    const QImage before = desktop.Grab(window);
    if (!desktop.Click(window, at, button))
        return {};
    QImage after = desktop.WaitForChange(window, before, watched, kSanitized ? 20s : 10s);
    if (after.isNull())
        ADD_FAILURE() << "nothing changed in the window after a click at (" << at.x() << "," << at.y() << ")";
    return after;
}

QImage ProgramTest::WaitForRed()
{
    return desktop.WaitFor(
        window, [](const QImage& now) { return CountColour(now, kRed) > 50; }, kSanitized ? 20s : 10s);
}

std::optional<WindowId> ProgramTest::WaitForMessageBox()
{
    auto box = desktop.WaitForWindow(kBoxTitle, kSanitized ? 20s : 10s);
    if (!box)
        ADD_FAILURE() << "no message box titled " << kBoxTitle.toStdString() << " appeared";
    return box;
}

bool ProgramTest::AnswerMessageBox(WindowId box)
{
    if (!desktop.Activate(box) || !desktop.Key(QStringLiteral("Return")))
        return false;
    if (!desktop.WaitUntilNoWindow(kBoxTitle, 10s)) {
        ADD_FAILURE() << "the message box stayed after Return";
        return false;
    }
    return true;
}

bool ProgramTest::FillDialogFromMenu(const QString& menuKey, const QString& entryKey, const QString& title,
                                     const QString& first, const QString& second, const QString& shot)
{
    if (!desktop.Activate(window) || !desktop.Key(menuKey) || !desktop.Key(entryKey)) {
        ADD_FAILURE() << "the menu's keys did not reach the window";
        return false;
    }
    const auto dialog = desktop.WaitForWindow(title, kSanitized ? 20s : 10s);
    if (!dialog) {
        ADD_FAILURE() << "no dialog titled " << title.toStdString();
        return false;
    }
    // Each field's text is chosen whole first, so the typing takes its place.
    if (!desktop.Activate(*dialog) || !desktop.Key(QStringLiteral("ctrl+a")) || !desktop.Type(first) ||
        !desktop.Key(QStringLiteral("Tab")) || !desktop.Key(QStringLiteral("ctrl+a")) || !desktop.Type(second)) {
        ADD_FAILURE() << "typing into " << title.toStdString() << " failed";
        return false;
    }
    desktop.Screenshot(*dialog, shot);
    if (!desktop.Key(QStringLiteral("Return")) || !desktop.WaitUntilNoWindow(title, 10s)) {
        ADD_FAILURE() << title.toStdString() << " stayed after Return";
        return false;
    }
    return true;
}

int TextLines(const QImage& box)
{
    // The button stands in the lower part at the right; the text begins left of it on every line.
    int buttonLeft = box.width();
    for (int y = box.height() * 6 / 10; y < box.height(); ++y)
        for (int x = 0; x < buttonLeft; ++x)
            if (Dark(box.pixel(x, y)))
                buttonLeft = x;
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < box.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < buttonLeft - 2 && !inked; ++x)
            inked = Dark(box.pixel(x, y));
        if (inked && !inLine)
            ++lines;
        inLine = inked;
    }
    return lines;
}

QImage ProgramTest::RenderedWithoutDisplay(const QStringList& actions)
{
    using namespace std::chrono_literals;
    QTemporaryDir folder;
    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    QProcessEnvironment noDisplay = desktop.Environment();
    noDisplay.remove(QStringLiteral("DISPLAY"));
    const CommandResult render = RunCommand(ProgramPath(), QStringList{"--render", rendered} + actions, noDisplay,
                                            kSanitized ? 60s : 20s);
    if (!render.Ok()) {
        ADD_FAILURE() << "--render: " << render.exitCode << ": " << render.err.constData();
        return {};
    }
    return QImage(rendered);
}

} // namespace e2e
