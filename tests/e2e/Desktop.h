// A private desktop for one test: an Xvfb server on a free display, openbox managing it, and the
// means to look at windows and to use mouse and keyboard on them as a person would.
#pragma once

#include "ChildProcess.h"

#include <QImage>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct _XDisplay;

namespace e2e {

using WindowId = unsigned long;
using namespace std::chrono_literals;

class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The X screen's size in its pixels, 1280 x 1024 unless set before Start.
    void SetScreenSize(QSize size) { screenSize_ = size; }
    // Starts the X server and the window manager; false, with Problem() saying why, when not.
    bool Start();
    QString Problem() const { return problem_; }
    QString DisplayName() const;
    // The private home folder the program is given (HOME, and the XDG folders inside it).
    QString HomePath() const { return home_.path(); }

    // The environment for programs on this desktop: its display, and a home, configuration and
    // runtime folder of the test's own, so nothing of the user's is read or written.
    QProcessEnvironment Environment() const;
    // Starts a program on this desktop.
    std::unique_ptr<ChildProcess> Launch(const QString& program, std::optional<rlim_t> addressSpace = {},
                                         const QProcessEnvironment* extra = nullptr,
                                         const QStringList& arguments = {}) const;

    // Viewable windows of the window manager's whose title is exactly `title` (case matters).
    std::vector<WindowId> ViewableWindows(const QString& title) const;
    std::optional<WindowId> WaitForWindow(const QString& title, std::chrono::milliseconds timeout) const;
    // True once no viewable window has this title.
    bool WaitUntilNoWindow(const QString& title, std::chrono::milliseconds timeout) const;
    QSize WindowSize(WindowId window) const;
    // A client window, and the window manager's frame around it, in screen coordinates.
    QRect ClientRect(WindowId window) const;
    QRect FrameRect(WindowId window) const;
    // The X screen, in its pixels.
    QRect ScreenRect() const;
    // The window `window` is transient for (WM_TRANSIENT_FOR), 0 when none.
    WindowId TransientFor(WindowId window) const;
    // The window manager's active window (_NET_ACTIVE_WINDOW), 0 when none.
    WindowId ActiveWindow() const;
    // Whether `upper` is stacked above `lower` (_NET_CLIENT_LIST_STACKING, bottom to top).
    bool StackedAbove(WindowId upper, WindowId lower) const;
    // The sizes of the icons a window offers the window manager (_NET_WM_ICON).
    std::vector<QSize> IconSizes(WindowId window) const;

    // From now on Grab, Screenshot and Click take the window's content to begin at `origin` of its
    // client area: the main window's panel lies below its menu bar.
    void SetContentOrigin(WindowId window, QPoint origin);

    // The window's pixels now, read straight from the server (fast, for waiting); only those of
    // `areas` when given, the rest black.
    QImage Grab(WindowId window, const std::vector<QRect>& areas = {}) const;
    // The window's pixels as ImageMagick's import takes them, saved under the test's name.
    QImage Screenshot(WindowId window, const QString& name) const;
    // Grabs until `region` differs from `before` and the window has stopped changing; a null
    // image when nothing changed within `timeout`.
    QImage WaitForChange(WindowId window, const QImage& before, QRect region, std::chrono::milliseconds timeout) const;
    // Grabs until the window shows what `shows` looks for and has stopped changing.
    QImage WaitFor(WindowId window, const std::function<bool(const QImage&)>& shows,
                   std::chrono::milliseconds timeout) const;

    // Mouse and keyboard through the server's test extension, as a person's would arrive.
    bool Click(WindowId window, QPoint at, int button = 1) const;
    bool ClickScreen(QPoint at, int button = 1) const;
    // Presses the left button at `from`, moves to `to` with it held, and lets it go there.
    bool Drag(WindowId window, QPoint from, QPoint to) const;
    bool MovePointer(QPoint screen) const;
    bool Key(const QString& keys) const;
    // Types text into the focused window, key by key.
    bool Type(const QString& text) const;
    bool Activate(WindowId window) const;
    // Asks the window manager to close the window, as a taskbar or pager does (_NET_CLOSE_WINDOW).
    void RequestClose(WindowId window) const;

    // From now on, notes every top-level window created, with its size at creation.
    void WatchTopLevelWindows();
    // Whether a top-level window of at least this size has been created since watching began.
    bool TopLevelWindowCreated(QSize atLeast);

private:
    CommandResult Xdotool(const QStringList& arguments) const;
    QImage GrabClient(WindowId window, const std::vector<QRect>& areas) const;
    QPoint OriginOf(WindowId window) const;
    QImage FromOrigin(WindowId window, const QImage& client) const;

    QString problem_;
    QSize screenSize_{1280, 1024};
    int number_ = -1;
    QTemporaryDir home_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    _XDisplay* display_ = nullptr;
    std::vector<QSize> created_;
    std::map<WindowId, QPoint> origins_;
};

// Checks `done` every few milliseconds until it holds (true) or `timeout` has passed (false).
bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& done);

// The name of the running test, for file names.
QString CurrentTestName();

} // namespace e2e
