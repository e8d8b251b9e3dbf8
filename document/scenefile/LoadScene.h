// Opening a scene file: a picture of exactly 1000 x 700 pixels in any format and depth Qt reads,
// converted to the 24-bit layout of the scene layer, or a refusal that says why not.
// Nothing global is changed either way, so a refused file leaves the current scene as it was.
#pragma once

#include "document/scenefile/Scene.h"
#include "document/scenefile/SceneRefusal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

struct LoadedScene {
    Scene scene;
    // Metadata values that were ignored (see ParseMetadata); the scene itself is good.
    QStringList warnings;
};

using SceneLoad = std::variant<LoadedScene, SceneRefusal>;

// What a file may hold at most: any 1000 x 700 picture, even uncompressed at 16 bytes a pixel, fits.
inline constexpr qint64 kMaxSceneFileBytes = 64LL * 1024 * 1024;
// What the decoder may allocate, in megabytes; far more than a 1000 x 700 picture of any depth.
inline constexpr int kDecodeLimitMegabytes = 16;

// `name` is how the messages call the scene; the file's name without its folder by default.
SceneLoad LoadSceneFile(const QString& path);
SceneLoad LoadSceneBytes(const QByteArray& bytes, const QString& name);

// Why `picture` cannot be a scene (wrong size, bottom-left pixel not free), or nothing.
std::optional<SceneRefusal> CheckScenePicture(const QImage& picture, const QString& name);
