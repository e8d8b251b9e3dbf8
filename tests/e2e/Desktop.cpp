// Xvfb, openbox, Xlib for looking, xdotool for acting, import for screenshots.
#include "Desktop.h"

#include "E2eConfig.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// A window that goes away between two requests is not an error worth dying for.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

bool PollUntil(std::chrono::milliseconds timeout, const std::function<bool()>& done,
               std::chrono::milliseconds interval = 5ms)
{
    const auto until = Clock::now() + timeout;
    for (;;) {
        if (done())
            return true;
        if (Clock::now() >= until)
            return false;
        QThread::msleep(static_cast<unsigned long>(interval.count()));
    }
}

std::optional<unsigned long> CardinalProperty(Display* display, Window window, const char* name, int index = 0)
{
    const Atom property = XInternAtom(display, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 16, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success || data == nullptr)
        return std::nullopt;
    std::optional<unsigned long> value;
    if (format == 32 && static_cast<unsigned long>(index) < count)
        value = reinterpret_cast<unsigned long*>(data)[index];
    XFree(data);
    return value;
}

bool Viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The title as the window manager shows it: the UTF-8 _NET_WM_NAME (Japanese titles), else WM_NAME.
bool Titled(Display* display, Window window, const QString& title)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        const bool same = format == 8 && QString::fromUtf8(reinterpret_cast<const char*>(data),
                                                           static_cast<qsizetype>(count)) == title;
        XFree(data);
        return same;
    }
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool same = title.toLatin1() == name;
    XFree(name);
    return same;
}

// The windows the window manager manages, as it lists them on the root window.
std::vector<Window> ManagedWindows(Display* display)
{
    std::vector<Window> windows;
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 1024, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success && data) {
        if (format == 32)
            for (unsigned long i = 0; i < count; ++i)
                windows.push_back(reinterpret_cast<unsigned long*>(data)[i]);
        XFree(data);
    }
    return windows;
}

} // namespace

bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& done)
{
    return PollUntil(timeout, done);
}

QString CurrentTestName()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return QStringLiteral("outside-a-test");
    QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    return name.replace(QLatin1Char('/'), QLatin1Char('_'));
}

Desktop::Desktop() = default;

Desktop::~Desktop()
{
    // The connection goes first: Xlib ends the process when its server disappears under it.
    if (display_)
        XCloseDisplay(display_);
    display_ = nullptr;
    if (windowManager_)
        windowManager_->Stop();
    if (server_)
        server_->Stop();
}

bool Desktop::Start()
{
    if (!home_.isValid()) {
        problem_ = QStringLiteral("no temporary folder for the desktop's home");
        return false;
    }
    QDir(home_.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // -displayfd lets the server take the first free display and tell it once it accepts clients.
    server_ = std::make_unique<ChildProcess>(
        XvfbPath(),
        QStringList{"-displayfd", "1", "-screen", "0",
                    QStringLiteral("%1x%2x24").arg(screenSize_.width()).arg(screenSize_.height()), "-nolisten", "tcp",
                    "-noreset"},
        ChildProcess::Options{});
    if (!server_->Started()) {
        problem_ = QStringLiteral("Xvfb (%1) did not start: %2").arg(XvfbPath(), server_->StartError());
        return false;
    }
    const bool announced = PollUntil(10s, [&] {
        const QByteArray out = server_->Stdout();
        if (!out.contains('\n'))
            return !server_->Running();
        bool ok = false;
        number_ = out.trimmed().toInt(&ok);
        if (!ok)
            number_ = -1;
        return true;
    });
    if (!announced || number_ < 0) {
        problem_ = QStringLiteral("Xvfb did not announce a display: %1").arg(QString::fromLocal8Bit(server_->Stderr()));
        return false;
    }

    display_ = XOpenDisplay(DisplayName().toLatin1().constData());
    if (!display_) {
        problem_ = QStringLiteral("cannot connect to %1").arg(DisplayName());
        return false;
    }
    XSetErrorHandler(IgnoreXErrors);

    ChildProcess::Options managerOptions;
    managerOptions.environment = Environment();
    windowManager_ = std::make_unique<ChildProcess>(
        OpenboxPath(), QStringList{"--sm-disable", "--config-file", SourceFile(QStringLiteral("openbox-rc.xml"))},
        managerOptions);
    if (!windowManager_->Started()) {
        problem_ = QStringLiteral("openbox (%1) did not start: %2").arg(OpenboxPath(), windowManager_->StartError());
        return false;
    }
    // A window manager announces itself on the root window once it manages the screen.
    const bool managing = PollUntil(10s, [&] {
        return CardinalProperty(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK").has_value() ||
               !windowManager_->Running();
    });
    if (!managing || !windowManager_->Running()) {
        problem_ = QStringLiteral("openbox does not manage the screen: %1")
                       .arg(QString::fromLocal8Bit(windowManager_->Stderr()));
        return false;
    }
    // Out of every window's way, so that no hover or move lands on the program by chance.
    MovePointer(QPoint(0, 0));
    return true;
}

QString Desktop::DisplayName() const { return QStringLiteral(":%1").arg(number_); }

QProcessEnvironment Desktop::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER",
                             "DESKTOP_SESSION", "XDG_CURRENT_DESKTOP", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), DisplayName());
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("runtime")));
    return environment;
}

std::unique_ptr<ChildProcess> Desktop::Launch(const QString& program, std::optional<rlim_t> addressSpace,
                                              const QProcessEnvironment* extra, const QStringList& arguments) const
{
    QProcessEnvironment environment = Environment();
    // A sanitized program reports leaks of system libraries at exit; they are not the program's.
    if (kSanitized && !environment.contains(QStringLiteral("LSAN_OPTIONS")))
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=") + SourceFile(QStringLiteral("lsan.supp")));
    if (extra)
        for (const QString& key : extra->keys())
            environment.insert(key, extra->value(key));
    ChildProcess::Options options;
    options.environment = environment;
    options.addressSpace = addressSpace;
    return std::make_unique<ChildProcess>(program, arguments, options);
}

std::vector<WindowId> Desktop::ViewableWindows(const QString& title) const
{
    std::vector<WindowId> found;
    for (const Window window : ManagedWindows(display_))
        if (Titled(display_, window, title) && Viewable(display_, window))
            found.push_back(window);
    return found;
}

std::optional<WindowId> Desktop::WaitForWindow(const QString& title, std::chrono::milliseconds timeout) const
{
    std::optional<WindowId> window;
    PollUntil(timeout, [&] {
        const auto found = ViewableWindows(title);
        if (!found.empty())
            window = found.front();
        return window.has_value();
    });
    return window;
}

bool Desktop::WaitUntilNoWindow(const QString& title, std::chrono::milliseconds timeout) const
{
    return PollUntil(timeout, [&] { return ViewableWindows(title).empty(); });
}

QSize Desktop::WindowSize(WindowId window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes))
        return {};
    return {attributes.width, attributes.height};
}

QRect Desktop::ClientRect(WindowId window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

QRect Desktop::FrameRect(WindowId window) const
{
    const QRect client = ClientRect(window);
    if (client.isNull())
        return {};
    const long left = static_cast<long>(CardinalProperty(display_, window, "_NET_FRAME_EXTENTS", 0).value_or(0));
    const long right = static_cast<long>(CardinalProperty(display_, window, "_NET_FRAME_EXTENTS", 1).value_or(0));
    const long top = static_cast<long>(CardinalProperty(display_, window, "_NET_FRAME_EXTENTS", 2).value_or(0));
    const long bottom = static_cast<long>(CardinalProperty(display_, window, "_NET_FRAME_EXTENTS", 3).value_or(0));
    return client.adjusted(static_cast<int>(-left), static_cast<int>(-top), static_cast<int>(right),
                           static_cast<int>(bottom));
}

QRect Desktop::ScreenRect() const
{
    return QRect(0, 0, DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_)));
}

WindowId Desktop::TransientFor(WindowId window) const
{
    Window parent = 0;
    return XGetTransientForHint(display_, window, &parent) ? parent : 0;
}

WindowId Desktop::ActiveWindow() const
{
    return CardinalProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW").value_or(0);
}

bool Desktop::StackedAbove(WindowId upper, WindowId lower) const
{
    const Atom list = XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> stacking;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), list, 0, 1024, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success && data) {
        if (format == 32)
            for (unsigned long i = 0; i < count; ++i)
                stacking.push_back(reinterpret_cast<unsigned long*>(data)[i]);
        XFree(data);
    }
    const auto up = std::find(stacking.begin(), stacking.end(), upper);
    const auto low = std::find(stacking.begin(), stacking.end(), lower);
    return up != stacking.end() && low != stacking.end() && up > low;
}

std::vector<QSize> Desktop::IconSizes(WindowId window) const
{
    std::vector<QSize> sizes;
    const Atom property = XInternAtom(display_, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Width, height, then width x height pixels, for each icon in turn.
    if (XGetWindowProperty(display_, window, property, 0, 1L << 20, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) != Success || data == nullptr)
        return sizes;
    if (format == 32) {
        const auto* words = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long at = 0; at + 2 <= count;) {
            const unsigned long width = words[at], height = words[at + 1];
            if (width == 0 || height == 0 || at + 2 + width * height > count)
                break;
            sizes.emplace_back(static_cast<int>(width), static_cast<int>(height));
            at += 2 + width * height;
        }
    }
    XFree(data);
    return sizes;
}

void Desktop::SetContentOrigin(WindowId window, QPoint origin) { origins_[window] = origin; }

QPoint Desktop::OriginOf(WindowId window) const
{
    const auto found = origins_.find(window);
    return found == origins_.end() ? QPoint() : found->second;
}

QImage Desktop::FromOrigin(WindowId window, const QImage& client) const
{
    const QPoint origin = OriginOf(window);
    if (origin.isNull() || client.isNull())
        return client;
    return client.copy(QRect(origin, client.rect().bottomRight()));
}

QImage Desktop::Grab(WindowId window, const std::vector<QRect>& areas) const
{
    std::vector<QRect> shifted;
    for (const QRect& area : areas)
        shifted.push_back(area.translated(OriginOf(window)));
    return FromOrigin(window, GrabClient(window, shifted));
}

QImage Desktop::GrabClient(WindowId window, const std::vector<QRect>& areas) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    const std::vector<QRect> whole{image.rect()};
    if (!areas.empty())
        image.fill(Qt::black);
    for (QRect area : areas.empty() ? whole : areas) {
        area &= image.rect();
        if (area.isEmpty())
            continue;
        XImage* pixels = XGetImage(display_, window, area.x(), area.y(), static_cast<unsigned>(area.width()),
                                   static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
        if (!pixels) {
            // A window not wholly on the screen cannot be read itself: read what the screen shows
            // of it, so the caller sees the window as a person would rather than nothing at all.
            int x = 0, y = 0;
            Window child = 0;
            const Window root = DefaultRootWindow(display_);
            const QRect screen(0, 0, DisplayWidth(display_, DefaultScreen(display_)),
                               DisplayHeight(display_, DefaultScreen(display_)));
            if (!XTranslateCoordinates(display_, window, root, area.x(), area.y(), &x, &y, &child))
                return {};
            const QRect shown = QRect(QPoint(x, y), area.size()) & screen;
            if (shown.isEmpty())
                continue;
            pixels = XGetImage(display_, root, shown.x(), shown.y(), static_cast<unsigned>(shown.width()),
                               static_cast<unsigned>(shown.height()), AllPlanes, ZPixmap);
            if (!pixels)
                return {};
            area = QRect(area.topLeft() + (shown.topLeft() - QPoint(x, y)), shown.size());
        }
        const bool direct = pixels->bits_per_pixel == 32 && pixels->byte_order == LSBFirst;
        for (int y = 0; y < pixels->height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(area.y() + y)) + area.x();
            const auto* line =
                reinterpret_cast<const std::uint32_t*>(pixels->data + std::ptrdiff_t{y} * pixels->bytes_per_line);
            for (int x = 0; x < pixels->width; ++x)
                row[x] = 0xFF000000u | (direct ? line[x] : static_cast<QRgb>(XGetPixel(pixels, x, y)));
        }
        XDestroyImage(pixels);
    }
    return image;
}

QImage Desktop::Screenshot(WindowId window, const QString& name) const
{
    const QString file = OutputFile(CurrentTestName() + QLatin1Char('-') + name + QStringLiteral(".png"));
    QFile::remove(file);
    const CommandResult taken =
        RunCommand(ImportPath(),
                   {"-display", DisplayName(), "-window", QStringLiteral("0x%1").arg(window, 0, 16), "png:" + file},
                   Environment());
    if (!taken.Ok()) {
        ADD_FAILURE() << "import failed (" << taken.exitCode << "): " << taken.err.constData();
        return {};
    }
    QImage image(file);
    if (image.isNull())
        ADD_FAILURE() << "import wrote no readable picture to " << file.toStdString();
    return FromOrigin(window, image.convertToFormat(QImage::Format_RGB32));
}

QImage Desktop::WaitForChange(WindowId window, const QImage& before, QRect region,
                              std::chrono::milliseconds timeout) const
{
    return WaitFor(
        window,
        [&](const QImage& now) { return now.size() == before.size() && now.copy(region) != before.copy(region); },
        timeout);
}

QImage Desktop::WaitFor(WindowId window, const std::function<bool(const QImage&)>& shows,
                        std::chrono::milliseconds timeout) const
{
    QImage now;
    const bool changed = PollUntil(timeout, [&] {
        now = Grab(window);
        return !now.isNull() && shows(now);
    }, 10ms);
    if (!changed)
        return {};
    // Settled once two grabs a little apart agree.
    QImage settled;
    PollUntil(timeout, [&] {
        QThread::msleep(60);
        settled = Grab(window);
        const bool same = settled == now;
        now = settled;
        return same;
    }, 0ms);
    return settled;
}

CommandResult Desktop::Xdotool(const QStringList& arguments) const
{
    const CommandResult result = RunCommand(XdotoolPath(), arguments, Environment(), 10s);
    if (!result.Ok())
        ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " failed ("
                      << result.exitCode << "): " << result.err.constData();
    return result;
}

bool Desktop::Click(WindowId window, QPoint at, int button) const
{
    at += OriginOf(window);
    return Xdotool({"mousemove", "--window", QString::number(window), QString::number(at.x()), QString::number(at.y()),
                    "click", QString::number(button)})
        .Ok();
}

bool Desktop::Drag(WindowId window, QPoint from, QPoint to) const
{
    from += OriginOf(window);
    to += OriginOf(window);
    const QString id = QString::number(window);
    return Xdotool({"mousemove", "--window", id, QString::number(from.x()), QString::number(from.y()), "mousedown", "1",
                    "mousemove", "--window", id, QString::number(to.x()), QString::number(to.y()), "mouseup", "1"})
        .Ok();
}

bool Desktop::ClickScreen(QPoint at, int button) const
{
    return Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)})
        .Ok();
}

bool Desktop::MovePointer(QPoint screen) const
{
    return Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y())}).Ok();
}

bool Desktop::Key(const QString& keys) const { return Xdotool({"key", "--clearmodifiers", keys}).Ok(); }

bool Desktop::Type(const QString& text) const { return Xdotool({"type", "--clearmodifiers", text}).Ok(); }

bool Desktop::Activate(WindowId window) const
{
    return Xdotool({"windowactivate", "--sync", QString::number(window)}).Ok();
}

void Desktop::RequestClose(WindowId window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager or taskbar, that is, from the user
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
}

void Desktop::WatchTopLevelWindows()
{
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
    created_.clear();
}

bool Desktop::TopLevelWindowCreated(QSize atLeast)
{
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify)
            created_.emplace_back(event.xcreatewindow.width, event.xcreatewindow.height);
    }
    for (const QSize& each : created_)
        if (each.width() >= atLeast.width() && each.height() >= atLeast.height())
            return true;
    return false;
}

} // namespace e2e
