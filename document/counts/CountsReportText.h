// A starlight's action in the report written straight as text: what Qt's indented JSON of the same
// values gives, byte for byte, without building tens of thousands of Qt JSON values first.
#pragma once

#include "document/history/Step.h"
#include "kernel/scene/SceneRegions.h"
#include "kernel/trace/TracedRays.h"

#include <QByteArray>
#include <optional>

// Appends the starlight `step`'s object, its rays `traced`, as QJsonDocument::toJson(Indented)
// writes it `level` levels deep: its opening brace where `out` ends, its closing brace indented by
// `level` levels and not followed by a line break.
void AppendStarlightJson(QByteArray& out, const Step& step, const TracedRays& traced, const std::optional<PixelRect>& eyepiece,
                         int level);

// A number as Qt's JSON text gives it: an integral value as an integer, any other in the shortest
// form that reads back the same, and null for what is not finite.
void AppendJsonNumber(QByteArray& out, double value);
