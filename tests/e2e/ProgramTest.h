// The fixture of the end-to-end tests: a private desktop, the real program on it, and the steps a
// person takes with it (waiting for the window, clicking, answering a message box).
#pragma once

#include "ChildProcess.h"
#include "Desktop.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace e2e {

// The main window's caption, and the message boxes' caption: the application title, which comes
// from the executable's name.
inline const QString kMainTitle = QStringLiteral("Photonwalk");
inline const QString kBoxTitle = QStringLiteral("photonwalk");

// Where the controls are in the client area.
namespace controls {
constexpr QPoint kErase(304 + 28, 712 + 12);
constexpr QPoint kSingle(80 + 16 + 28, 704 + 16 + 8);
constexpr QPoint kScatter(80 + 80 + 24, 704 + 16 + 8);
constexpr QPoint kParallel(80 + 144 + 28, 704 + 16 + 8);
constexpr QPoint kPickStart(368 + 8 + 48, 704 + 16 + 6);
constexpr QRect kKindGroup(80, 704, 209, 35);
constexpr QRect kMouseGroup(368, 704, 233, 35);
} // namespace controls

struct Appearance {
    double mappedSeconds = 0;  // from the start of the process until its window was viewable
    double paintedSeconds = 0; // ... until the window showed the whole scene
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program and waits until its window is viewable and shows the scene as it should
    // look right after start-up. Fails the test and returns nothing when it does not. `extra`
    // adds to the program's environment; `arguments` are the program's, `title` the window's
    // once it shows what it should.
    std::optional<Appearance> LaunchAndWaitForWindow(const QProcessEnvironment* extra = nullptr,
                                                     const QStringList& arguments = {},
                                                     const QString& title = kMainTitle);

    // Clicks at a point of the client area and waits until `watched` has changed and the window
    // has stopped changing; the settled grab, or a null image (and a failure) when nothing changed.
    QImage ClickAndWait(QPoint at, QRect watched, int button = 1);
    // Waits until a ray has been drawn in red (after a message box, whose leftovers on the window
    // are no sign of anything) and the window has stopped changing.
    QImage WaitForRed();
    // Waits for a viewable message box of the program.
    std::optional<WindowId> WaitForMessageBox();
    // Answers a message box with the Return key, as a person would, and waits until it is gone.
    bool AnswerMessageBox(WindowId box);
    // Opens a dialog from the menu bar by its keys (a menu's, then its entry's), types `first` and
    // `second` into its first two fields, shoots it as `shot` and presses Return; true once the
    // dialog titled `title` is gone, else false after a failure that says which step failed.
    bool FillDialogFromMenu(const QString& menuKey, const QString& entryKey, const QString& title, const QString& first,
                            const QString& second, const QString& shot);
    // What `--render` draws after these actions where there is no display at all; a null image (and
    // a failure) when it fails.
    QImage RenderedWithoutDisplay(const QStringList& actions);

    Desktop desktop;
    std::unique_ptr<ChildProcess> program;
    WindowId window = 0;
    // Rows of the client area above the panel (the menu bar); the desktop's grabs and clicks start below them.
    int panelTop = 0;
};

// Lines of text in a message box: bands of dark rows, looked for left of its button.
int TextLines(const QImage& box);

} // namespace e2e
