// A long careless session on the real main window: ten thousand presses, with moves, role and
// ray-kind changes and erases between them, in an order fixed by a seed. Every mouse button,
// positions inside the picture and just outside it (while a button holds the mouse captured,
// in both roles), double clicks. The window must neither crash nor show the exception box, every refusal must be
// answered, and resident memory must stay flat once the session has warmed up.
#include "kernel/scene/ScenePlane.h"
#include "tests/support/FormFixture.h"

#include <QCursor>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifdef SOAK_UNDER_ASAN
// From the sanitizer runtime's allocator interface; GCC ships the function but not its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr long kPresses = 10000;
constexpr long kWarmUpPresses = 1000;
constexpr long kMemoryGrowthLimit = 1024 * 1024;

const QString kRefusal = QStringLiteral("白い場所をクリックしてください");

// The memory the session may not grow. Without sanitizers: resident memory. Under
// AddressSanitizer resident memory mostly holds the quarantine of freed blocks, which fills
// for a long while by design, so the heap still in use is measured instead.
long MemoryInUse()
{
#ifdef SOAK_UNDER_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
#endif
}

constexpr const char* kMemoryName =
#ifdef SOAK_UNDER_ASAN
    "heap in use";
#else
    "resident memory";
#endif

// QTest reads a null position as "the middle of the widget", so events at the top-left pixel
// are sent here the way QTest sends the others: spontaneous, with the buttons QTest holds.
void SendAtOrigin(QWidget* widget, QEvent::Type type, Qt::MouseButton button)
{
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        QTestPrivate::qtestMouseButtons.setFlag(button, true);
    if (type == QEvent::MouseButtonRelease)
        QTestPrivate::qtestMouseButtons.setFlag(button, false);
    const QPointF origin(0, 0);
    QMouseEvent event(type, origin, widget->mapToGlobal(origin), button, QTestPrivate::qtestMouseButtons,
                      Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

void Press(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    if (at.isNull())
        return SendAtOrigin(widget, QEvent::MouseButtonPress, button);
    QTest::mousePress(widget, button, {}, at);
}

void Release(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    if (at.isNull())
        return SendAtOrigin(widget, QEvent::MouseButtonRelease, button);
    QTest::mouseRelease(widget, button, {}, at);
}

// The second press of a double click; the toolkit hands it to the press handler.
void DoubleClickPress(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    if (at.isNull())
        return SendAtOrigin(widget, QEvent::MouseButtonDblClick, button);
    QTest::mouseDClick(widget, button, {}, at);
}

// With no button held QTest moves the cursor of the platform, and the move reaches Image2 the
// way a real one does; with a button held it goes to the widget given, as to a captured mouse.
void Move(QWidget* widget, QPoint at)
{
    if (!at.isNull())
        return QTest::mouseMove(widget, at);
    if (QTestPrivate::qtestMouseButtons != Qt::NoButton)
        return SendAtOrigin(widget, QEvent::MouseMove, Qt::NoButton);
    QCursor::setPos(widget->mapToGlobal(at));
    QCoreApplication::processEvents();
}

class SoakTest : public FormTest {
protected:
    std::mt19937 random{20100527};

    int Below(int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); }

    std::vector<QPoint> nonFreePixels;
    QPoint lastCursor{-1, -1};

    // Inside the picture; often on a wall or a mirror, sometimes on a corner.
    QPoint Inside()
    {
        const int pick = Below(100);
        if (pick < 25)
            return nonFreePixels[static_cast<std::size_t>(Below(static_cast<int>(nonFreePixels.size())))];
        if (pick < 30) {
            const QPoint corners[] = {{0, 0}, {kPlaneWidth - 1, 0}, {0, kPlaneHeight - 1},
                                      {kPlaneWidth - 1, kPlaneHeight - 1}};
            return corners[Below(4)];
        }
        return {Below(kPlaneWidth), Below(kPlaneHeight)};
    }

    // Up to three pixels beyond one or two sides of the picture.
    QPoint JustOutside()
    {
        const int beyond = 1 + Below(3);
        int x = Below(kPlaneWidth + 6) - 3;
        int y = Below(kPlaneHeight + 6) - 3;
        switch (Below(4)) {
        case 0: x = -beyond; break;
        case 1: x = kPlaneWidth - 1 + beyond; break;
        case 2: y = -beyond; break;
        default: y = kPlaneHeight - 1 + beyond; break;
        }
        return {x, y};
    }

    Qt::MouseButton AnyButton()
    {
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[Below(3)];
    }

    // What one session did, to show that it did all it is meant to.
    long presses = 0, moves = 0, outsidePresses = 0, outsideStartPresses = 0, doubleClicks = 0, refusals = 0,
         erases = 0;
    long pressesByButton[3] = {};
    long pressesByRole[2] = {};
    long pressesByKind[3] = {};

    // One press on Image2, checked: a press in the start-point role off free space (outside the
    // picture included) is refused with exactly one message, any other press with none; no
    // exception box ever; afterwards the end-point role holds.
    template <class Send>
    void CheckedPress(Qt::MouseButton button, QPoint at, Send&& send)
    {
        const bool startRole = Form1->RadioButton4->isChecked();
        const bool inside = InsidePlane(at.x(), at.y());
        const bool refused = startRole && !(inside && PlaneB[at.x()][at.y()] == mcFree);
        boxes.clear();
        send(Form1->Image2, button, at);
        ++presses;
        pressesByButton[button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : 2]++;
        pressesByRole[startRole ? 0 : 1]++;
        pressesByKind[Form1->RadioButton1->isChecked() ? 0 : Form1->RadioButton2->isChecked() ? 1 : 2]++;
        outsidePresses += inside ? 0 : 1;
        outsideStartPresses += !inside && startRole ? 1 : 0;
        refusals += refused ? 1 : 0;

        for (const ShownBox& box : boxes)
            ASSERT_NE(box.kind, BoxKind::Error) << "exception box after press " << presses << " at (" << at.x()
                                                << ", " << at.y() << "): " << box.text.toStdString();
        ASSERT_EQ(boxes.size(), refused ? 1u : 0u) << "press " << presses << " at (" << at.x() << ", " << at.y()
                                                   << "), start-point role " << startRole;
        if (refused) {
            ASSERT_EQ(boxes.front().text, kRefusal);
        }
        ASSERT_TRUE(Form1->RadioButton5->isChecked() && !Form1->RadioButton4->isChecked())
            << "press " << presses << " left the start-point role";
    }

    // A move over the picture; the read-out of the current role must follow it, which shows the
    // move arrived.
    void CheckedMove(QPoint at)
    {
        Move(Form1->Image2, at);
        ++moves;
        // Qt drops a move of the cursor to where it already stands: nothing to see then.
        const bool arrived = at != lastCursor;
        lastCursor = at;
        if (!arrived)
            return;
        const bool startRole = Form1->RadioButton4->isChecked();
        const QString expected = (startRole ? QStringLiteral("始点 (%1,%2)") : QStringLiteral("終点 (%1,%2)"))
                                     .arg(at.x())
                                     .arg(at.y());
        ASSERT_EQ((startRole ? Form1->Label1 : Form1->Label2)->text().toStdString(), expected.toStdString())
            << "move " << moves;
    }

    // A click on a control of the strip below the picture; none of them shows a box.
    void Click(QAbstractButton* button)
    {
        boxes.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(boxes.empty()) << "a box after clicking " << button->objectName().toStdString();
    }

    void OneRound()
    {
        const int pick = Below(100);
        if (pick < 4) {
            Click(Form1->BitBtn1);
            ++erases;
            return;
        }
        if (pick < 14) {
            // Mostly back to the start-point role: each visit picks (or is refused) one start point.
            TRadioButton* role = Below(4) ? Form1->RadioButton4 : Form1->RadioButton5;
            Click(role);
            ASSERT_TRUE(role->isChecked()) << "the role button did not take the click";
            return;
        }
        if (pick < 22) {
            TRadioButton* kinds[] = {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3};
            TRadioButton* kind = kinds[Below(3)];
            Click(kind);
            ASSERT_TRUE(kind->isChecked()) << "the ray-kind button did not take the click";
            return;
        }

        for (int m = Below(4); m > 0; --m)
            ASSERT_NO_FATAL_FAILURE(CheckedMove(Inside()));

        const int gesture = Below(100);
        const Qt::MouseButton button = AnyButton();
        const QPoint at = Inside();
        if (gesture < 80) {
            ASSERT_NO_FATAL_FAILURE(CheckedPress(button, at, Press));
            Release(Form1->Image2, button, at);
        } else if (gesture < 90) {
            ASSERT_NO_FATAL_FAILURE(CheckedPress(button, at, Press));
            Release(Form1->Image2, button, at);
            ASSERT_NO_FATAL_FAILURE(CheckedPress(button, at, DoubleClickPress));
            Release(Form1->Image2, button, at);
            ++doubleClicks;
        } else {
            // Hold a button, drag out of the picture and press another one there: the mouse is
            // captured, so Image2 gets presses and moves beyond its edges.
            ASSERT_NO_FATAL_FAILURE(CheckedPress(button, at, Press));
            QPoint last = at;
            for (int m = 1 + Below(3); m > 0; --m) {
                last = Below(2) ? JustOutside() : Inside();
                Move(Form1->Image2, last);
                ++moves;
            }
            // The keyboard needs no mouse: Space on the start-point button brings that role back
            // while the mouse stays captured, so the press outside must be refused.
            if (Below(2)) {
                boxes.clear();
                QTest::keyClick(Form1->RadioButton4, Qt::Key_Space);
                ASSERT_TRUE(Form1->RadioButton4->isChecked()) << "Space did not check the start-point button";
                ASSERT_TRUE(boxes.empty());
            }
            const Qt::MouseButton other = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
            const QPoint outside = JustOutside();
            ASSERT_NO_FATAL_FAILURE(CheckedPress(other, outside, Press));
            Release(Form1->Image2, other, outside);
            Release(Form1->Image2, button, last);
        }
    }
};

TEST_F(SoakTest, TenThousandPressesLeaveNoExceptionBoxAndNoGrowth)
{
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            if (PlaneB[x][y] != mcFree)
                nonFreePixels.emplace_back(x, y);
    ASSERT_FALSE(nonFreePixels.empty());

    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));

    long warmMemory = 0;
    long peakMemory = 0;
    const auto started = std::chrono::steady_clock::now();
    while (presses < kPresses) {
        ASSERT_NO_FATAL_FAILURE(OneRound());
        if (warmMemory == 0 && presses >= kWarmUpPresses) {
            QCoreApplication::processEvents();
            warmMemory = MemoryInUse();
        }
        if (warmMemory != 0 && presses % 500 == 0)
            peakMemory = std::max(peakMemory, MemoryInUse());
    }
    QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long endMemory = MemoryInUse();
    peakMemory = std::max(peakMemory, endMemory);

    std::printf("soak: %ld presses (%ld outside the picture, %ld of them picking a start point; %ld double clicks; "
                "%ld refused), %ld moves, %ld erases in %.1f s: %.0f presses per second\n",
                presses, outsidePresses, outsideStartPresses, doubleClicks, refusals, moves, erases, seconds,
                presses / seconds);
    std::printf("soak: %s %.2f MiB after warm-up, %.2f MiB at the end (%+.3f MiB, peak %+.3f MiB)\n", kMemoryName,
                warmMemory / 1048576.0, endMemory / 1048576.0, (endMemory - warmMemory) / 1048576.0,
                (peakMemory - warmMemory) / 1048576.0);
    std::fflush(stdout);

    // The session did everything it is meant to.
    for (long count : pressesByButton)
        EXPECT_GT(count, 0);
    for (long count : pressesByRole)
        EXPECT_GT(count, 0);
    for (long count : pressesByKind)
        EXPECT_GT(count, 0);
    EXPECT_GT(outsidePresses, 0);
    EXPECT_GT(outsideStartPresses, 0);
    EXPECT_GT(doubleClicks, 0);
    EXPECT_GT(refusals, 0);
    EXPECT_GT(erases, 0);

    EXPECT_LT(peakMemory - warmMemory, kMemoryGrowthLimit) << kMemoryName << " grew after warm-up";
}

} // namespace
