// Building the report with Qt's JSON types; the field names are the report's stable shape.
#include "document/counts/CountsReport.h"

#include "document/counts/CountsReportText.h"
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

QJsonObject Top(const QString& sceneName, const std::optional<PixelRect>& eyepiece, QJsonArray actions)
{
    QJsonValue rect = QJsonValue::Null;
    if (eyepiece)
        rect = QJsonArray{eyepiece->left, eyepiece->top, eyepiece->right, eyepiece->bottom};
    return QJsonObject{{"scene", sceneName}, {"eyepiece", rect}, {"actions", actions}};
}

// Stands in the frame for an action: a string no report holds in its actions, where only objects are.
const QString kActionMark = QStringLiteral("\x01" "action" "\x01");

// Qt's indented text of `action` as it stands `level` levels deep, its last line break left off.
void AppendNested(QByteArray& out, const QJsonObject& action, int level)
{
    QByteArray json = QJsonDocument(action).toJson(QJsonDocument::Indented);
    json.chop(1);
    const QByteArray indent(4 * level, ' ');
    json.replace("\n", "\n" + indent);
    out += json;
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
    return QJsonDocument(Top(sceneName, eyepiece, actions));
}

bool WriteCountsReport(const History& steps, std::size_t done, const QString& sceneName, const std::optional<PixelRect>& eyepiece,
                       const QJsonObject& more, const ReportPieces& write)
{
    // The frame is Qt's own text of the report with a mark for each action; the actions are
    // written into it one at a time, as deep as the frame holds them.
    QJsonArray marks;
    for (std::size_t i = 0; i < done; ++i)
        if (steps[i].kind != StepKind::Scene)
            marks.append(kActionMark);
    QJsonObject top = Top(sceneName, eyepiece, marks);
    for (auto field = more.begin(); field != more.end(); ++field)
        top.insert(field.key(), field.value());
    const QByteArray frame = QJsonDocument(top).toJson(QJsonDocument::Indented);
    const QByteArray mark = QByteArrayLiteral("\"\\u0001action\\u0001\"");
    constexpr int kActionLevel = 2; // {"actions": [ here
    // The top object's own key, the only line that starts so: every other is deeper or escaped.
    qsizetype at = frame.indexOf("\n    \"actions\": [");
    qsizetype written = 0;
    // Written in pieces of about this size, so that the writes are few and the memory small.
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray piece;
    const auto flush = [&](bool always) {
        if (piece.size() < kPiece && !(always && !piece.isEmpty()))
            return true;
        const bool ok = write(piece);
        piece.clear();
        return ok;
    };
    bool ok = true;
    steps.ForEachRays(0, done, [&](std::size_t i, const std::vector<TracedRay>& traced) {
        if (!ok || steps[i].kind == StepKind::Scene)
            return;
        at = frame.indexOf(mark, at);
        piece += QByteArrayView(frame).sliced(written, at - written);
        if (steps[i].kind == StepKind::Starlight)
            AppendStarlightJson(piece, steps[i], traced, eyepiece, kActionLevel);
        else
            AppendNested(piece, ActionJson(steps[i], traced, eyepiece), kActionLevel);
        written = at += mark.size();
        ok = flush(false);
    });
    if (!ok)
        return false;
    piece += QByteArrayView(frame).sliced(written);
    return flush(true);
}
