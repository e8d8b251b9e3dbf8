// The JSON report of a session's steps: each action with where its main ray and its fan or beam ended.
#pragma once

#include "document/counts/StepCounts.h"

#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <functional>

// The presses, erases and starlights among the first `done` of `steps`, in order, their rays traced again; the
// scene's name and eyepiece at the top (a scene step is no action of the user's).
QJsonDocument CountsReport(const History& steps, std::size_t done, const QString& sceneName,
                           const std::optional<PixelRect>& eyepiece);

// The same report, with `more`'s fields beside the others at the top, as the text
// CountsReport(...).toJson(QJsonDocument::Indented) would give, byte for byte, handed to `write`
// piece by piece in order: one action's rays are held at a time, whatever the number of actions.
// False as soon as `write` is (nothing more is written then).
using ReportPieces = std::function<bool(QByteArrayView piece)>;
bool WriteCountsReport(const History& steps, std::size_t done, const QString& sceneName, const std::optional<PixelRect>& eyepiece,
                       const QJsonObject& more, const ReportPieces& write);
