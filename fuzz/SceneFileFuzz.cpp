// libFuzzer target for the scene-file loader: any bytes are opened as a scene file, and what
// opens is decoded into a guarded plane as the window would. Address and undefined-behaviour
// sanitizers watch the loader; the harness checks that an opened scene is a 1000 x 700 24-bit
// picture with a free bottom-left pixel, that its plane holds exactly its blue bytes, that its
// metadata lies inside the picture, that saving it and opening the PNG again gives it back,
// and that a refusal carries a message in both languages. The decoder limit must be put back.
#include "window/app/toolkit/TBitmap.h"
#include "window/scene/ScenePicture.h"
#include "fuzz/GuardedPlane.h"
#include "fuzz/PropertyCheck.h"
#include "window/scene/DecodeScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/SaveScene.h"

#include <QGuiApplication>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>

namespace {

GuardedPlane* Plane = nullptr;
int DecoderLimit = 0;

[[noreturn]] void Fail(const char* what, const QString& detail = {}) { FailProperty("scene loader", what, detail); }

bool Inside(const PixelRect& r)
{
    return InsidePlane(r.left, r.top) && InsidePlane(r.right, r.bottom) && r.left <= r.right && r.top <= r.bottom;
}

void CheckOpened(const LoadedScene& loaded)
{
    const QImage& picture = loaded.scene.picture;
    REQUIRE(picture.format() == QImage::Format_BGR888);
    REQUIRE(picture.width() == kPlaneWidth && picture.height() == kPlaneHeight);

    TBitmap bitmap;
    PutScenePicture(picture, bitmap);
    DecodeScene(bitmap, Plane->Plane());
    const ScenePlane plane = Plane->Plane();
    for (int y = 0; y < kPlaneHeight; ++y) {
        const std::uint8_t* p = picture.constScanLine(y);
        for (int x = 0; x < kPlaneWidth; ++x, p += 3)
            if (plane[x][y] != p[0])
                Fail("plane value is not the picture's blue byte", QStringLiteral("at %1, %2").arg(x).arg(y));
    }
    REQUIRE(plane[0][kPlaneHeight - 1] == mcFree);

    const SceneMetadata& m = loaded.scene.metadata;
    REQUIRE(!m.eyepiece || Inside(*m.eyepiece));
    REQUIRE(!m.entrance || Inside(PixelRect{m.entrance->x, m.entrance->top, m.entrance->x, m.entrance->bottom}));
    for (const QString& warning : loaded.warnings)
        REQUIRE(!warning.isEmpty());

    const SceneLoad again = LoadSceneBytes(EncodeScenePng(loaded.scene), QStringLiteral("again.png"));
    const auto* reopened = std::get_if<LoadedScene>(&again);
    if (!reopened)
        Fail("a saved scene does not open again:", std::get<SceneRefusal>(again).english);
    REQUIRE(reopened->scene.picture == picture);
    REQUIRE(reopened->scene.metadata == m);
    REQUIRE(reopened->warnings.isEmpty());
}

// Qt's decoders warn about every broken input; thousands of such lines a second hide the findings.
void QuietWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

// fontconfig, which the SVG reader's text brings in, keeps its configuration unreachable for good.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(QuietWarnings);
    // Some image plugins (SVG text) need the font database, which needs an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    Plane = new GuardedPlane;
    DecoderLimit = QImageReader::allocationLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SceneLoad load = LoadSceneBytes(bytes, QStringLiteral("fuzz.png"));
    REQUIRE(QImageReader::allocationLimit() == DecoderLimit);
    if (const auto* loaded = std::get_if<LoadedScene>(&load)) {
        CheckOpened(*loaded);
    } else {
        const SceneRefusal& refusal = std::get<SceneRefusal>(load);
        REQUIRE(refusal.problem != SceneProblem::CannotWrite);
        REQUIRE(refusal.japanese.contains(QStringLiteral("「fuzz.png」")));
        REQUIRE(refusal.english.contains(QStringLiteral("\"fuzz.png\"")));
    }
    return 0;
}
