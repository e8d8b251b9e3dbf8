// The JSON report of a session's steps: each action with where its main ray and its fan or beam ended.
#pragma once

#include "document/counts/StepCounts.h"

#include <QJsonDocument>
#include <QString>

// The presses, erases and starlights among the first `done` of `steps`, in order, their rays traced again; the
// scene's name and eyepiece at the top (a scene step is no action of the user's).
QJsonDocument CountsReport(const History& steps, std::size_t done, const QString& sceneName,
                           const std::optional<PixelRect>& eyepiece);
