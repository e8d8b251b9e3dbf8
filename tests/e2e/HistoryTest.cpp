// Keeping work in the real window: undo and redo by their keys, saving through the dialog, and the
// same picture drawn by --render where there is no display at all.
#include "E2eConfig.h"
#include "Expectations.h"
#include "ProgramTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace e2e {
namespace {

QImage SceneOf(const QImage& shot) { return shot.copy(kSceneRect); }

// Pixel colours only: a screenshot read back from a file may carry a colour space, a grab does not.
bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (ColourAt(a, x, y) != ColourAt(b, x, y))
                return false;
    return true;
}

// Grabs until the scene area equals `wanted`; the last grab, or a null image (and where it differs).
QImage WaitForScene(const Desktop& desktop, WindowId window, const QImage& wanted)
{
    const QImage shown = desktop.WaitFor(
        window, [&](const QImage& now) { return SamePixels(SceneOf(now), wanted); }, kSanitized ? 20s : 10s);
    if (shown.isNull()) {
        const QImage now = SceneOf(desktop.Grab(window));
        int differ = 0;
        QPoint first;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (ColourAt(now, x, y) != ColourAt(wanted, x, y) && differ++ == 0)
                    first = {x, y};
        ADD_FAILURE() << differ << " scene pixels differ, first at (" << first.x() << "," << first.y() << "): "
                      << std::hex << ColourAt(now, first) << " instead of " << ColourAt(wanted, first);
    }
    return shown;
}

bool WaitForFile(const QString& path, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (QFile::exists(path) && !QImage(path).isNull())
            return true;
        QThread::msleep(20);
    }
    return false;
}

TEST_F(ProgramTest, UndoRedoKeysSaveDialogAndRenderWithoutADisplay)
{
    ASSERT_TRUE(LaunchAndWaitForWindow());
    const QImage untouched = SceneOf(desktop.Grab(window));
    const QImage started = ClickAndWait(QPoint(200, 300), kSceneRect);
    ASSERT_FALSE(started.isNull());
    ASSERT_FALSE(ClickAndWait(controls::kScatter, controls::kKindGroup).isNull());
    ASSERT_FALSE(ClickAndWait(QPoint(450, 500), kSceneRect).isNull());
    const QImage drawn = SceneOf(desktop.Screenshot(window, QStringLiteral("drawn")));
    ASSERT_GT(CountColour(drawn, kBlue), 1000) << "the scatter fan";

    ASSERT_TRUE(desktop.Activate(window));
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+z")));
    const QImage undone = WaitForScene(desktop, window, SceneOf(started));
    EXPECT_FALSE(undone.isNull()) << "Ctrl+Z did not bring back the picture before the scatter click";
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(WaitForScene(desktop, window, untouched).isNull()) << "the face-coloured start did not come back";
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+shift+z")));
    EXPECT_FALSE(WaitForScene(desktop, window, SceneOf(started)).isNull()) << "Ctrl+Shift+Z did not redo the start";
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+y")));
    const QImage redone = WaitForScene(desktop, window, drawn);
    ASSERT_FALSE(redone.isNull()) << "Ctrl+Y did not draw the rays again";
    desktop.Screenshot(window, QStringLiteral("redone"));

    // Saved through the dialog: the file holds the screen's picture, pixel for pixel.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lesson.png"));
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+s")));
    const auto dialog = desktop.WaitForWindow(QStringLiteral("画像を保存"), kSanitized ? 20s : 10s);
    ASSERT_TRUE(dialog) << "no save dialog";
    ASSERT_TRUE(desktop.Activate(*dialog));
    ASSERT_TRUE(desktop.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(desktop.Type(file));
    ASSERT_TRUE(desktop.Key(QStringLiteral("Return")));
    ASSERT_TRUE(WaitForFile(file, kSanitized ? 20s : 10s)) << "nothing saved at " << file.toStdString();
    EXPECT_TRUE(desktop.WaitUntilNoWindow(QStringLiteral("画像を保存"), 10s));
    EXPECT_TRUE(SamePixels(QImage(file), drawn)) << "the saved picture is not the screen's";

    // The same clicks on the command line, with no display to be had.
    const QImage rendered = RenderedWithoutDisplay({"--kind", "scatter", "--start", "200,300", "--end", "450,500"});
    ASSERT_FALSE(rendered.isNull());
    EXPECT_TRUE(SamePixels(rendered, drawn)) << "the rendered picture is not the screen's";
}

} // namespace
} // namespace e2e
