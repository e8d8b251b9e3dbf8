// The starlight's JSON text, each field where Qt's writer puts it: keys sorted, four spaces a level.
#include "document/counts/CountsReportText.h"

#include "document/counts/StepCounts.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

const char* const kFates[] = {"eyepiece", "absorbed", "left", "abandoned"};
const char* const kEdges[] = {"top", "bottom", "left", "right"};

class Text {
public:
    explicit Text(QByteArray& out) : out_(out) {}

    // From a row of spaces: appending a count of one character costs Qt an insertion each time.
    void Indent(int level)
    {
        static constexpr char kSpaces[] = "                                                                ";
        out_.append(kSpaces, 4 * level);
    }
    // A key at `level`, ready for its value.
    void Key(int level, const char* key)
    {
        Indent(level);
        out_ += '"';
        out_ += key;
        out_ += "\": ";
    }
    void Next(bool last) { out_ += last ? "\n" : ",\n"; }
    void String(const char* text)
    {
        out_ += '"';
        out_ += text;
        out_ += '"';
    }
    void Number(double value) { AppendJsonNumber(out_, value); }
    void Integer(long long value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out_.append(digits, end - digits);
    }
    void Null() { out_ += "null"; }
    void Raw(const char* text) { out_ += text; }
    // [x, y] as a value at `level`.
    void Pair(int level, double x, double y)
    {
        out_ += "[\n";
        Indent(level + 1);
        Number(x);
        out_ += ",\n";
        Indent(level + 1);
        Number(y);
        out_ += '\n';
        Indent(level);
        out_ += ']';
    }

private:
    QByteArray& out_;
};

// A fate's fields (cap, edge, end, fate: in the order of their keys) at `level`; `last` when
// nothing follows them.
void Fate(Text& text, int level, const RayFate& fate, bool last)
{
    if (fate.kind == FateKind::Abandoned) {
        text.Key(level, "cap");
        text.String(fate.cap == MarchCap::Vertex ? "vertex" : "step");
        text.Next(false);
    } else {
        if (fate.kind == FateKind::LeftPicture) {
            text.Key(level, "edge");
            text.String(kEdges[static_cast<int>(fate.edge)]);
            text.Next(false);
        }
        text.Key(level, "end");
        text.Pair(level, fate.end.x, fate.end.y);
        text.Next(false);
    }
    text.Key(level, "fate");
    text.String(kFates[static_cast<int>(fate.kind)]);
    text.Next(last);
}

void Counts(Text& text, int level, const FateCounts& c)
{
    // In the order of their keys, as Qt writes an object.
    const std::pair<const char*, int> fields[] = {
        {"abandoned", c.abandoned}, {"absorbed", c.absorbed}, {"eyepiece", c.eyepiece}, {"left", c.left}};
    text.Raw("{\n");
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        text.Key(level + 1, fields[i].first);
        text.Integer(fields[i].second);
        text.Next(i + 1 == std::size(fields));
    }
    text.Indent(level);
    text.Raw("}");
}

// A main ray at `level`, its fan the rays [fan, end) of `traced`.
void Main(Text& text, int level, const TracedRay& main, const TracedRays& traced, std::size_t fan, std::size_t end,
          const std::optional<PixelRect>& eyepiece)
{
    text.Raw("{\n");
    Fate(text, level + 1, FateOf(main, eyepiece), false);
    text.Key(level + 1, "secondary");
    if (fan == end) {
        text.Null();
    } else {
        FateCounts counts;
        for (std::size_t i = fan; i < end; ++i)
            counts.Add(FateOf(traced[i], eyepiece).kind);
        text.Raw("{\n");
        text.Key(level + 2, "counts");
        Counts(text, level + 2, counts);
        text.Next(false);
        text.Key(level + 2, "rays");
        text.Raw("[\n");
        for (std::size_t i = fan; i < end; ++i) {
            text.Indent(level + 3);
            text.Raw("{\n");
            Fate(text, level + 4, FateOf(traced[i], eyepiece), false);
            text.Key(level + 4, "weight");
            text.Number(traced[i].weight);
            text.Next(true);
            text.Indent(level + 3);
            text.Raw("}");
            text.Next(i + 1 == end);
        }
        text.Indent(level + 2);
        text.Raw("]\n");
        text.Indent(level + 1);
        text.Raw("}");
    }
    text.Next(false);
    text.Key(level + 1, "vertices");
    text.Raw("[\n");
    for (std::size_t v = 0; v < main.vertices.size(); ++v) {
        text.Indent(level + 2);
        text.Pair(level + 2, main.vertices[v].x, main.vertices[v].y);
        text.Next(v + 1 == main.vertices.size());
    }
    text.Indent(level + 1);
    text.Raw("]");
    text.Next(true);
    text.Indent(level);
    text.Raw("}");
}

} // namespace

void AppendJsonNumber(QByteArray& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Qt keeps a whole number that a 64-bit integer holds exactly as that integer.
    constexpr double kExact = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) <= kExact) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        out.append(digits, end - digits);
        return;
    }
    out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void AppendStarlightJson(QByteArray& out, const Step& step, const TracedRays& traced, const std::optional<PixelRect>& eyepiece,
                         int level)
{
    // The shares come first among the keys: summed over the mains beforehand, in their order.
    double light = 0, reached = 0, accepted = 0;
    for (const TracedRay& ray : traced)
        if (ray.role == RayRole::Main) {
            light += 1;
            reached += (FateOf(ray, eyepiece).kind == FateKind::Eyepiece) + ray.scattered.eyepiece;
            accepted += ray.accepted + ray.scattered.accepted;
        }
    Text text(out);
    text.Raw("{\n");
    text.Key(level + 1, "accepted_share");
    light > 0 ? text.Number(accepted / light) : text.Null();
    text.Next(false);
    text.Key(level + 1, "action");
    text.String("starlight");
    text.Next(false);
    text.Key(level + 1, "angle");
    text.Number(step.starlight.angleDeg);
    text.Next(false);
    text.Key(level + 1, "every");
    text.Integer(step.starlight.every);
    text.Next(false);
    text.Key(level + 1, "eyepiece_share");
    light > 0 ? text.Number(reached / light) : text.Null();
    text.Next(false);
    text.Key(level + 1, "rays");
    text.Raw("[\n");
    // A starlight's rays start with a main ray; each fan ray belongs to the main before it.
    std::size_t i = 0;
    while (i < traced.size() && traced[i].role != RayRole::Main)
        ++i;
    while (i < traced.size()) {
        std::size_t end = i + 1;
        while (end < traced.size() && traced[end].role != RayRole::Main)
            ++end;
        text.Indent(level + 2);
        Main(text, level + 2, traced[i], traced, i + 1, end, eyepiece);
        text.Next(end == traced.size());
        i = end;
    }
    text.Indent(level + 1);
    text.Raw("]");
    text.Next(true);
    text.Indent(level);
    text.Raw("}");
}
