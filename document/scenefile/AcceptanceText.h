// The eyepiece's acceptance as its metadata text: the cone's half-angle in degrees.
#pragma once

#include "document/scenefile/SceneMetadata.h" // kAcceptanceKey, with the other keys

#include <QString>
#include <optional>

// The half-angle the text gives: one decimal above 0 and at most 90, blanks allowed around it.
std::optional<double> ParseAcceptance(const QString& text);

// The shortest decimal that reads back exactly.
QString AcceptanceText(double degrees);

// The warning for a value that was ignored.
QString IgnoredAcceptance(const QString& sceneName, const QString& value);
