// The scene's wall reflectance as its metadata text: a decimal from 0 to 1.
#pragma once

#include "document/scenefile/SceneMetadata.h" // kReflectanceKey, with the other keys

#include <QString>
#include <optional>

// The reflectance the text gives: one decimal in [0, 1], blanks allowed around it. Nothing else.
std::optional<double> ParseReflectance(const QString& text);

// The shortest decimal that reads back exactly.
QString ReflectanceText(double reflectance);

// The warning for a value that was ignored.
QString IgnoredReflectance(const QString& sceneName, const QString& value);
