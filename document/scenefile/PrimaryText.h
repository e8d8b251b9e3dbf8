// The scene's own primary as its metadata text: `sphere CX,CY,R` or `paraboloid VX,VY,F`.
#pragma once

#include "kernel/scene/ScenePrimary.h"
#include "document/scenefile/SceneMetadata.h" // kPrimaryKey, with the other keys

#include <QString>
#include <optional>

// Numbers larger than this, in pixels, describe no mirror a 1000 x 700 picture can hold.
inline constexpr double kPrimaryNumberLimit = 1e6;

// The primary the text names: the word, blanks, three comma-separated decimals (blanks allowed
// around each, an exponent too), the radius or focal length above 0, none larger than the limit.
// Nothing for anything else.
std::optional<ScenePrimary> ParsePrimary(const QString& text);

// The text of a scene's own primary, each number the shortest decimal that reads back exactly;
// empty for the built-in one, which no key names.
QString PrimaryText(const ScenePrimary& primary);

// The warning for a value that was ignored.
QString IgnoredPrimary(const QString& sceneName, const QString& value);
