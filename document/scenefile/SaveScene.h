// Writing a scene as PNG with its metadata in text chunks: the whole file or nothing.
#pragma once

#include "document/scenefile/Scene.h"
#include "document/scenefile/SceneRefusal.h"
#include "document/wholefile/WholeFile.h"

#include <QByteArray>
#include <optional>
#include <utility>
#include <vector>

using SceneTexts = std::vector<std::pair<QString, QString>>;

// The PNG bytes of `scene`, with `moreTexts` after its metadata's. Its picture must be a scene
// picture (see CheckScenePicture).
QByteArray EncodeScenePng(const Scene& scene, const SceneTexts& moreTexts = {});

// Writes `scene` to `path`, replacing the file only once the new one is complete. Refuses a
// picture that could not be opened again (wrong size, bottom-left pixel not free). `reader` as for
// WriteWholeFile: the window does not wait for a FIFO's reader.
std::optional<SceneRefusal> SaveSceneFile(const QString& path, const Scene& scene, Reader reader = Reader::Wait,
                                          const SceneTexts& moreTexts = {});
