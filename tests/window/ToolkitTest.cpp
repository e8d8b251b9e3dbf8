// The application object, message boxes, radio groups and number formatting of the toolkit layer.
#include "window/app/toolkit/DesktopCentre.h"
#include "window/app/toolkit/FormatFloat.h"
#include "window/app/toolkit/MessageBox.h"
#include "window/app/toolkit/TApplication.h"
#include "window/app/toolkit/TControls.h"
#include "window/app/toolkit/TForm.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

// Exercises the toolkit layer against Qt itself: number text, label sizes, radio groups, message
// boxes, exceptions in the event loop, form creation and closing, and centring on the desktop.
// Boxes are tested in two ways. Some tests open a real modal box and have a timer answer it, while
// the message loop test installs an answerer that records the boxes instead. Both helpers must be
// in place before the call that raises a box. The form tests share two global pointers that show
// what a constructor could see while it ran.
TEST(FormatFloat, WholeNumbersAsPlainDigitsWithAMinusSign)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000000, "1000000"}, {-5, "-5"}, {-1234, "-1234"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat("0", c.value), c.text) << c.value;
}

// The label's own measure stands in for QLabel's, so it must give QLabel's size, also after the
// font or the margins change under an unchanged text.
TEST(TLabel, TakesTheSizeQLabelGivesItsTextAndFollowsTheFontAndMargins)
{
    QWidget window;
    TLabel label(&window);
    QLabel plain(&window);
    QFont large = window.font();
    large.setPixelSize(31);
    struct Case {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
    };
    // The third to fifth rows keep one text while first the font and then the margins change, so a
    // size remembered by text alone would fail. The sixth and seventh do the same for the single
    // margin.
    const Case cases[] = {
        {QStringLiteral("始点　"), window.font(), {}},
        {QStringLiteral("始点 (123,456)"), window.font(), {}},
        {QStringLiteral("終点 (-1234,-99999)"), window.font(), {}},
        {QStringLiteral("終点 (-1234,-99999)"), large, {}},
        {QStringLiteral("終点 (-1234,-99999)"), large, {3, 1, 7, 2}},
        {QStringLiteral("1"), large, {3, 1, 7, 2}},
        {QStringLiteral("1"), large, {3, 1, 7, 2}, 4},
        {QStringLiteral("a\tb & שלום"), window.font(), {}},
        {QStringLiteral("<b>bold</b>"), window.font(), {}},
        {QString(), window.font(), {}},
    };
    for (const Case& c : cases) {
        // Both labels get the same font and margins before the text, so a difference in size can
        // only come from how the text is measured.
        for (QLabel* each : {static_cast<QLabel*>(&label), &plain}) {
            each->setFont(c.font);
            each->setContentsMargins(c.margins);
            each->setMargin(c.margin);
        }
        label.SetCaption(c.text);
        plain.setText(c.text);
        // The toolkit label must really have taken the size, while the plain one is only asked for
        // its hint.
        EXPECT_EQ(label.size(), plain.sizeHint()) << c.text.toStdString() << " at " << c.font.pixelSize();
        EXPECT_EQ(label.Caption(), c.text);
    }
}

TEST(TRadioButton, CheckingOneUnchecksTheOthersOfItsGroupBoxOnly)
{
    QWidget window;
    TGroupBox kinds(&window), roles(&window);
    TRadioButton single(&kinds), scatter(&kinds), parallel(&kinds), start(&roles), end(&roles);
    single.SetChecked(true);
    start.SetChecked(true);
    int handled = 0;
    // Connected after the first two buttons were checked, so the count covers just the one change
    // of this button from off to on.
    QObject::connect(&scatter, &QRadioButton::toggled, [&] { ++handled; });
    scatter.SetChecked(true);
    EXPECT_FALSE(single.Checked());
    EXPECT_TRUE(scatter.Checked());
    EXPECT_FALSE(parallel.Checked());
    EXPECT_TRUE(start.Checked()) << "another group box is left alone";
    end.SetChecked(true);
    EXPECT_FALSE(start.Checked());
    EXPECT_EQ(handled, 1) << "only Qt's own signal; the toolkit runs no handler of the program";
}

namespace {

// Answers the next real modal box once it is up, recording what it showed.
struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPoint centre;
    // Stays false when no message box was up, which tells a missing box from one with empty
    // fields.
    bool seen = false;
};

// Must be called before the call that opens the box, since that call blocks. The zero timer fires
// once an event loop runs, and here that is the box's own. The record is captured by reference and
// must outlive the timer.
void AnswerNextBox(BoxSeen& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        seen.centre = box->frameGeometry().center();
        // Clicking comes last because it closes the box and lets the blocked caller go on, so
        // everything has to be read by then.
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

TEST(MessageBox, ARealBoxShowsTheTextWithOkOnlyAndReturnsOnceAnswered)
{
    BoxSeen seen;
    AnswerNextBox(seen);
    ShowMessage("one\ntwo");
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "one\ntwo");
    EXPECT_EQ(seen.title, Application->Title);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons.size(), 1);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres of whole-pixel rectangles are rounded, so a total of two pixels across both axes is
    // allowed.
    EXPECT_LE((seen.centre - screenCentre).manhattanLength(), 2);
}

TEST(MessageBox, TheTitleIsTheExecutablesName)
{
    EXPECT_EQ(Application->Title, "photonwalk_tests");
}

TEST(MessageBox, TheExceptionBoxCarriesTheMessageAndTheErrorIcon)
{
    BoxSeen seen;
    AnswerNextBox(seen);
    Application->ShowException(Exception("broken"));
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "broken");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

namespace {

// Takes the place of the real boxes for as long as it lives and keeps kind and text in order of
// appearance; the title is ignored.
struct Recorded {
    std::vector<std::pair<BoxKind, QString>> boxes;
    Recorded()
    {
        SetBoxAnswerer([this](BoxKind kind, const QString&, const QString& text) { boxes.emplace_back(kind, text); });
    }
    // The installed lambda holds this object's address, so it must be removed before the object
    // goes.
    ~Recorded() { SetBoxAnswerer(nullptr); }
};

} // namespace

namespace {

// An event handler of the program's that fails each time it runs, with what `raise` throws.
struct FailingHandler : QObject {
    std::function<void()> raise;
    int runs = 0;
    bool event(QEvent* event) override
    {
        // Only the posted user events fail and count. Other events Qt sends to the object take the
        // normal way and leave the number of runs alone.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++runs;
        raise();
        return true;
    }
};

} // namespace

TEST(MessageLoop, AnyExceptionEscapingAHandlerIsShownAndTheLoopGoesOn)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        QString shown;
    };
    // The last row throws an int, which carries no message, so the box has to fall back on the
    // general text.
    const Case cases[] = {
        {"the toolkit's own", [] { throw Exception("from a handler"); }, "from a handler"},
        {"a standard one", [] { throw std::runtime_error("vector too long"); }, "vector too long"},
        {"a failed allocation", [] { throw std::bad_alloc(); }, QString::fromUtf8(std::bad_alloc().what())},
        {"not an exception class", [] { throw 42; }, UnknownFailure()},
    };
    for (const Case& c : cases) {
        Recorded recorded;
        FailingHandler handler;
        handler.raise = c.raise;
        // Two events, because the second one is delivered only if the loop survived the exception
        // from the first.
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        // Queued behind both events, so the loop ends after they were handled. Called directly,
        // exit would have no effect, as the loop is not running yet. The 7 tells this end from an
        // ordinary return of 0.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(7); }, Qt::QueuedConnection);
        EXPECT_EQ(QCoreApplication::exec(), 7) << c.name << ": the loop ran on to its normal end";
        EXPECT_EQ(handler.runs, 2) << c.name;
        ASSERT_EQ(recorded.boxes.size(), 2u) << c.name;
        EXPECT_EQ(recorded.boxes[0], std::make_pair(BoxKind::Error, c.shown)) << c.name;
        EXPECT_EQ(recorded.boxes[1], recorded.boxes[0]) << c.name;
    }
    // Without this, an empty box would pass the last row, since that row compares with the same
    // function.
    EXPECT_FALSE(UnknownFailure().isEmpty());
}

namespace {

struct Probe;
Probe* probeReference = nullptr;
Probe* seenDuringConstruction = nullptr;

struct Probe : TForm {
    explicit Probe(TComponent* owner, bool fail = false) : TForm(owner)
    {
        // Copies the global while the form is still being built, so the test can tell whether the
        // reference was already set at that moment.
        seenDuringConstruction = probeReference;
        if (fail)
            throw Exception("constructor failed");
    }
};

struct FailingProbe : Probe {
    explicit FailingProbe(TComponent* owner) : Probe(owner, true) {}
};

} // namespace

TEST(CreateForm, TheReferenceIsSetBeforeTheConstructorAndClearedIfItThrows)
{
    MakeForm(probeReference, Application);
    // Checked first, since two null pointers would satisfy the comparison that follows.
    EXPECT_NE(probeReference, nullptr);
    EXPECT_EQ(seenDuringConstruction, probeReference);
    delete probeReference;

    FailingProbe* failing = nullptr;
    seenDuringConstruction = nullptr;
    // It still holds the address of the deleted form, and the failing form's base constructor
    // copies it again.
    probeReference = nullptr;
    EXPECT_THROW(MakeForm(failing, Application), Exception);
    EXPECT_EQ(failing, nullptr);
}

TEST(TForm, ClosingRunsTheHandlerAndOnlyCaNoneKeepsItOpen)
{
    TForm form(nullptr);
    int closes = 0;
    TCloseAction wanted = caHide;
    // The action is passed by reference, and what the handler leaves in it decides whether the
    // form closes.
    form.OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        action = wanted;
    };
    form.show();
    wanted = caNone;
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    wanted = caHide;
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    // The refused attempt ran the handler as well as the successful one.
    EXPECT_EQ(closes, 2);
}

TEST(DesktopCentre, TheFrameInTheMiddleOrWhenTooLargeItsTopLeftOnTheDesktop)
{
    struct Case {
        const char* name;
        QSize frame;
        QRect desktop;
        QPoint topLeft;
    };
    // Half the spare room goes before the frame, rounded down: (1280 - 1002) / 2 = 139 and (1024 -
    // 771) / 2 = 126. The desktop's own origin is added, giving 1280 + 459 in the second row. Each
    // axis is decided separately, so a frame that is too wide starts at the left edge but is still
    // centred vertically at 126.
    const Case cases[] = {
        {"fits", {1002, 771}, {0, 0, 1280, 1024}, {139, 126}},
        {"fits a desktop that does not start at 0", {1002, 771}, {1280, 30, 1920, 1050}, {1280 + 459, 30 + 139}},
        {"exactly the desktop", {1280, 1024}, {0, 0, 1280, 1024}, {0, 0}},
        {"too wide", {2004, 771}, {0, 0, 1280, 1024}, {0, 126}},
        {"too high", {1002, 1542}, {0, 0, 1280, 1024}, {139, 0}},
        {"too large both ways, desktop off the origin", {2004, 1542}, {-640, 24, 640, 488}, {-640, 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopCentre(c.frame, c.desktop), c.topLeft) << c.name;
}
