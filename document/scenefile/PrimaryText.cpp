// Reading and writing the primary's metadata text.
#include "document/scenefile/PrimaryText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace {

// Turns a scene's own mirror into one line of metadata text and back. ParsePrimary matches the
// overall form first, then checks each number, and gives no value at the first failure.
// PrimaryText writes the same word and three numbers, each through Decimal. IgnoredPrimary only
// words the warning for a rejected value; showing it is left to the caller.
QString Decimal(double value)
{
    // Fixed notation so that the text stays plain decimals; shortest digits that read back exactly.
    char text[512];
    // A double in fixed notation needs fewer than 350 characters even at its smallest, so the
    // buffer holds it. to_chars adds no terminating zero, hence the length taken from written.ptr.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, written.ptr - text);
}

} // namespace

std::optional<ScenePrimary> ParsePrimary(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(sphere|paraboloid)\s+([^,\s]+)\s*,\s*([^,\s]+)\s*,\s*([^,\s]+)\s*$)"));
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        // Group 1 is the word, so the numbers are groups 2 to 4.
        const QString number = match.captured(i + 2);
        bool ok = false;
        v[i] = number.toDouble(&ok);
        if (!decimal.match(number).hasMatch() || !ok || !std::isfinite(v[i]) || std::fabs(v[i]) > kPrimaryNumberLimit)
            return std::nullopt;
    }
    if (!(v[2] > 0))
        return std::nullopt;
    return match.captured(1) == QLatin1String("sphere") ? ScenePrimary::Sphere(v[0], v[1], v[2])
                                                        : ScenePrimary::Paraboloid(v[0], v[1], v[2]);
}

QString PrimaryText(const ScenePrimary& primary)
{
    // Without a default case a compiler can warn when a new shape is not handled here.
    switch (primary.shape) {
    case PrimaryShape::BuiltIn: return {};
    case PrimaryShape::Sphere: break;
    case PrimaryShape::Paraboloid: break;
    }
    const QString word = primary.shape == PrimaryShape::Sphere ? QStringLiteral("sphere") : QStringLiteral("paraboloid");
    return QStringLiteral("%1 %2,%3,%4").arg(word, Decimal(primary.x), Decimal(primary.y), Decimal(primary.length));
}

QString IgnoredPrimary(const QString& sceneName, const QString& value)
{
    return QCoreApplication::translate(
               "SceneMetadata",
               "「%1」の %2 の値「%3」は読めないため無視し、凹面鏡は内蔵の規則で反射させます。"
               "「sphere CX,CY,R」（中心と半径）か「paraboloid VX,VY,F」（頂点と焦点距離）の形で、"
               "画素単位の小数（大きさ %4 まで、R と F は 0 より大きく）が必要です。")
        .arg(sceneName, QLatin1String(kPrimaryKey), value, QString::number(kPrimaryNumberLimit, 'f', 0));
}
