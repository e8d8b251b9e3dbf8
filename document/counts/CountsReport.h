// The JSON report of a session's steps: each action with where its main ray and its fan or beam ended.
#pragma once

#include "counts/StepCounts.h"

#include <QJsonDocument>
#include <QString>

// The first `done` of `steps`, in order, their rays traced again; the scene's name and eyepiece at the top.
QJsonDocument CountsReport(const History& steps, std::size_t done, const QString& sceneName,
                           const std::optional<PixelRect>& eyepiece);
