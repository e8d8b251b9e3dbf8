// Building the report with Qt's JSON types; the field names are the report's stable shape.
#include "document/counts/CountsReport.h"

#include "document/counts/EyepieceShare.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonArray Pair(double x, double y) { return QJsonArray{x, y}; }

QJsonObject FateJson(const RayFate& fate)
{
    static const char* const kinds[] = {"eyepiece", "absorbed", "left", "abandoned"};
    static const char* const edges[] = {"top", "bottom", "left", "right"};
    QJsonObject json{{"fate", QLatin1String(kinds[static_cast<int>(fate.kind)])}};
    if (fate.kind == FateKind::Abandoned) {
        json["cap"] = QLatin1String(fate.cap == MarchCap::Vertex ? "vertex" : "step");
        return json;
    }
    json["end"] = Pair(fate.end.x, fate.end.y);
    if (fate.kind == FateKind::LeftPicture)
        json["edge"] = QLatin1String(edges[static_cast<int>(fate.edge)]);
    return json;
}

QJsonObject CountsJson(const FateCounts& c)
{
    return {{"eyepiece", c.eyepiece}, {"absorbed", c.absorbed}, {"left", c.left}, {"abandoned", c.abandoned}};
}

QJsonObject MainJson(const TracedRay& ray, const RayFate& fate)
{
    QJsonObject object = FateJson(fate);
    QJsonArray vertices;
    for (const RayVertex& v : ray.vertices)
        vertices.append(Pair(v.x, v.y));
    object["vertices"] = vertices;
    return object;
}

// Each main ray as a press's main (its first vertex the study's start), with its fan as a press's secondary.
QJsonObject StarlightJson(const Step& step, const std::vector<TracedRay>& traced, const std::optional<PixelRect>& eyepiece)
{
    QJsonArray mains;
    QJsonObject main;
    FateCounts counts;
    QJsonArray fan;
    double light = 0, reached = 0, accepted = 0;
    const auto close = [&] {
        if (main.isEmpty())
            return;
        main["secondary"] = fan.isEmpty() ? QJsonValue(QJsonValue::Null)
                                          : QJsonValue(QJsonObject{{"counts", CountsJson(counts)}, {"rays", fan}});
        mains.append(main);
        counts = {};
        fan = {};
    };
    for (const TracedRay& ray : traced) {
        const RayFate fate = FateOf(ray, eyepiece);
        if (ray.role == RayRole::Main) {
            close();
            main = MainJson(ray, fate);
            light += 1;
            reached += (fate.kind == FateKind::Eyepiece) + ray.scattered.eyepiece;
            accepted += ray.accepted + ray.scattered.accepted;
        } else {
            counts.Add(fate.kind);
            QJsonObject object = FateJson(fate);
            object["weight"] = ray.weight;
            fan.append(object);
        }
    }
    close();
    return {{"action", "starlight"},
            {"angle", step.starlight.angleDeg},
            {"every", step.starlight.every},
            {"rays", mains},
            {"eyepiece_share", light > 0 ? QJsonValue(reached / light) : QJsonValue(QJsonValue::Null)},
            {"accepted_share", light > 0 ? QJsonValue(accepted / light) : QJsonValue(QJsonValue::Null)}};
}

QJsonObject ActionJson(const Step& step, const std::vector<TracedRay>& traced, const std::optional<PixelRect>& eyepiece)
{
    if (step.kind == StepKind::Starlight)
        return StarlightJson(step, traced, eyepiece);
    if (step.kind == StepKind::Erase)
        return {{"action", "erase"}, {"main", QJsonValue::Null}, {"secondary", QJsonValue::Null}};
    static const char* const kinds[] = {"single", "scatter", "parallel"};
    QJsonObject json{{"action", step.press.role == MouseRole::Start ? "start" : "end"},
                     {"at", Pair(step.press.x, step.press.y)},
                     {"kind", QLatin1String(kinds[static_cast<int>(step.press.kind)])}};
    QJsonValue main = QJsonValue::Null;
    FateCounts counts;
    QJsonArray rays;
    for (const TracedRay& ray : traced) {
        const RayFate fate = FateOf(ray, eyepiece);
        if (ray.role == RayRole::Main) {
            if (!main.isNull())
                continue;
            main = MainJson(ray, fate);
        } else {
            counts.Add(fate.kind);
            QJsonObject object = FateJson(fate);
            object["weight"] = ray.weight;
            rays.append(object);
        }
    }
    json["main"] = main;
    const EyepieceShare share = ShareOf(step.press.kind, traced, eyepiece);
    json["eyepiece_share"] = share.light > 0 ? QJsonValue(share.Total()) : QJsonValue(QJsonValue::Null);
    json["accepted_share"] = share.light > 0 ? QJsonValue(share.Accepted()) : QJsonValue(QJsonValue::Null);
    json["secondary"] = rays.isEmpty() ? QJsonValue(QJsonValue::Null)
                                       : QJsonValue(QJsonObject{{"counts", CountsJson(counts)}, {"rays", rays}});
    return json;
}

} // namespace

QJsonDocument CountsReport(const History& steps, std::size_t done, const QString& sceneName,
                           const std::optional<PixelRect>& eyepiece)
{
    QJsonArray actions;
    // A scene step is no action of the user's: the scene at the top names the scene in use.
    steps.ForEachRays(0, done, [&](std::size_t i, const std::vector<TracedRay>& traced) {
        if (steps[i].kind != StepKind::Scene)
            actions.append(ActionJson(steps[i], traced, eyepiece));
    });
    QJsonValue rect = QJsonValue::Null;
    if (eyepiece)
        rect = QJsonArray{eyepiece->left, eyepiece->top, eyepiece->right, eyepiece->bottom};
    return QJsonDocument(QJsonObject{{"scene", sceneName}, {"eyepiece", rect}, {"actions", actions}});
}
