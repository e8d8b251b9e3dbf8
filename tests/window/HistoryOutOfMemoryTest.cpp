// Memory running out while the window keeps its history: a fake of Qt's qCompress, which the
// history packs a kept layer with, fails exactly one packing; the oldest steps are dropped, the
// status line says so, and what is left undoes pixel for pixel.
#include "window/session/DrawingLayer.h"
#include "window/statusline/StatusLine.h"
#include "tests/support/FormFixture.h"
#include "window/workbench/Workbench.h"

#include <QByteArray>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <type_traits>

namespace {

// The call counted from the arming that fails; 0: none.
long failingCall = 0;
long callsSinceArmed = 0;

void FailCompressionAt(long call)
{
    failingCall = call;
    callsSinceArmed = 0;
}

} // namespace

// Found before Qt's own by every caller in this program; hands on to Qt's unless armed.
QByteArray qCompress(const uchar* data, qsizetype nbytes, int compressionLevel)
{
    static_assert(std::is_same_v<qsizetype, long long>, "the symbol below is qCompress(const uchar*, long long, int)");
    using Compress = QByteArray (*)(const uchar*, qsizetype, int);
    static const auto qts = reinterpret_cast<Compress>(dlsym(RTLD_NEXT, "_Z9qCompressPKhxi"));
    if (failingCall > 0 && ++callsSinceArmed == failingCall) {
        failingCall = 0;
        throw std::bad_alloc();
    }
    return qts(data, nbytes, compressionLevel);
}

namespace {

std::optional<QImage> LayerNow()
{
    if (Form1->Image1->Picture->Empty())
        return std::nullopt;
    return Form1->Image1->Picture->Bitmap()->Image().copy();
}

class HistoryOutOfMemoryTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        bench = &AttachWorkbench(*Form1);
        Form1->RadioButton2->SetChecked(true);
        Form1->RadioButton4->SetChecked(true);
        bench->History().Press(200, 300);
        Form1->RadioButton5->SetChecked(true);
    }
    void TearDown() override
    {
        FailCompressionAt(0);
        FormTest::TearDown();
    }
    // Scatter clicks until `steps` are done, keeping the layer after step `keep`.
    void ClickUntil(std::size_t steps, std::size_t keep = 0)
    {
        for (int i = static_cast<int>(bench->History().Done()); bench->History().Done() < steps; ++i) {
            bench->History().Press(20 + (i * 37) % 960, 20 + (i * 53) % 660);
            if (bench->History().Done() == keep)
                kept = LayerNow();
        }
    }
    Workbench* bench = nullptr;
    std::optional<QImage> kept;
};

} // namespace

// The layer is kept after 32, 64 and 96 presses; keeping it after 128 fails. Half of the history
// goes: undo reaches back to the 64th step, no further.
TEST_F(HistoryOutOfMemoryTest, TheOldestStepsAreDroppedAndTheStatusLineSaysSo)
{
    ClickUntil(127, 64);
    ASSERT_TRUE(kept);
    FailCompressionAt(1);
    ClickUntil(128);
    EXPECT_EQ(failingCall, 0) << "the packing was tried";
    const Session& session = bench->History();
    EXPECT_EQ(session.DroppedSteps(), 64u);
    EXPECT_TRUE(bench->Status().Text().startsWith(QStringLiteral("メモリが足りないため、古い 64 手順の履歴を捨てました")))
        << bench->Status().Text().toStdString();
    EXPECT_TRUE(bench->Status().toolTip().startsWith(
        QStringLiteral("Not enough memory: the oldest 64 steps of the history were dropped")));
    EXPECT_EQ(session.Steps().size(), 128u) << "the layer still shows every press: they stay for the counts and exports";

    int undone = 0;
    while (bench->CanUndo()) {
        bench->Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 64);
    EXPECT_EQ(LayerNow(), kept);
    EXPECT_FALSE(bench->Status().Text().contains(QStringLiteral("メモリ"))) << "said once, with the step that ran out";
    bench->Redo();
    EXPECT_TRUE(bench->CanUndo());
}

// With an erase on the way, the steps before it go altogether.
TEST_F(HistoryOutOfMemoryTest, StepsBeforeAnEraseGoAltogether)
{
    ClickUntil(41);
    bench->Erase(); // step 42; the layer is kept again after 73
    ClickUntil(104, 73);
    ASSERT_TRUE(kept);
    FailCompressionAt(1);
    bench->History().Press(640, 400); // the 105th step: the first 41 go, 64 are left
    EXPECT_EQ(failingCall, 0) << "the packing was tried";
    const Session& session = bench->History();
    EXPECT_EQ(session.DroppedSteps(), 73u);
    ASSERT_EQ(session.Steps().size(), 64u) << "the erase and the presses after it";
    EXPECT_EQ(session.Steps()[0].kind, StepKind::Erase);
    int undone = 0;
    while (bench->CanUndo()) {
        bench->Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 32);
    EXPECT_EQ(LayerNow(), kept);
}
