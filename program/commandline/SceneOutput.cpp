// Writing the scene in use from the command line, and the checks made before anything is written.
#include "program/commandline/SceneOutput.h"

#include "document/scenefile/BuiltInScene.h"
#include "document/scenefile/LoadScene.h"
#include "document/scenefile/SaveScene.h"
#include "document/wholefile/NativeName.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// A refusal's message can hold line breaks; each becomes a space, so that one message stays one
// line on standard error.
QString OneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

void PrintLine(const QString& text) { std::fprintf(stderr, "photonwalk: %s\n", NativeName(OneLine(text)).constData()); }

} // namespace

std::optional<QString> RefusedSceneOutput(const Invocation& invocation)
{
    const QString& file = invocation.saveScene;
    const QString given = QStringLiteral("--save-scene %1: ").arg(file);
    // Only the exact text "-" is refused; any other, an empty one included, passes here.
    if (file == QLatin1String("-"))
        return given + QCoreApplication::translate("CommandLine", "シーンは標準出力ではなくファイルに保存してください（/dev/stdout なら書けます）");
    return std::nullopt;
}

std::optional<QString> SaveSceneOutput(const QString& path, const Scene& scene)
{
    // The refusal names the file without its folder; the command line names it as given.
    if (const auto refusal = SaveSceneFile(path, scene))
        return QStringLiteral("--save-scene %1: ").arg(path) + OneLine(refusal->Message());
    return std::nullopt;
}

int RunSaveScene(const Invocation& invocation)
{
    Scene scene;
    // The order decides when several are given: a designed scene wins and the --scene file is then
    // not even read; the built-in scene is used only when there is neither.
    if (invocation.newScene) {
        scene = *invocation.newScene;
    } else if (!invocation.scene.isEmpty()) {
        SceneLoad load = LoadSceneFile(invocation.scene);
        if (const auto* refusal = std::get_if<SceneRefusal>(&load)) {
            PrintLine(refusal->Message());
            return 1;
        }
        // Warnings do not stop the save: they are said, the scene is still written, and the exit
        // code can still be 0.
        for (const QString& warning : std::get<LoadedScene>(load).warnings)
            PrintLine(warning);
        scene = std::move(std::get<LoadedScene>(load).scene);
    } else {
        scene = BuiltInScene();
    }
    // The text returned already names the option and the path, so it is printed as it is.
    if (const auto error = SaveSceneOutput(invocation.saveScene, scene)) {
        PrintLine(*error);
        return 1;
    }
    return 0;
}
