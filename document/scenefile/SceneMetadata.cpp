// Parsing and writing the metadata values: comma-separated whole pixels inside the picture.
#include "document/scenefile/SceneMetadata.h"

#include "document/language/ChosenLanguage.h"
#include "kernel/scene/ScenePlane.h"
#include "document/scenefile/PrimaryText.h"
#include "document/scenefile/ReflectanceText.h"
#include "document/scenefile/AcceptanceText.h"

#include <array>
#include <cmath>

namespace {

// Exactly `count` comma-separated integers, blanks allowed around each.
template <std::size_t count>
std::optional<std::array<int, count>> Integers(const QString& text)
{
    // Empty parts are kept, so a trailing comma counts: "1,2,3," has four parts, and the empty
    // last one then fails as a number.
    const QStringList parts = text.split(u',');
    if (parts.size() != static_cast<qsizetype>(count))
        return std::nullopt;
    std::array<int, count> values{};
    for (std::size_t i = 0; i < count; ++i) {
        bool ok = false;
        // Base 10 is fixed, so "010" is ten and "0x10" fails, as does a number too large for int.
        values[i] = parts[static_cast<qsizetype>(i)].trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    return values;
}

// Column and Row accept 0 up to one less than the size, so x 999 and y 699 are the last that pass.
bool Column(int x) { return x >= 0 && x < kPlaneWidth; }
bool Row(int y) { return y >= 0 && y < kPlaneHeight; }

// Equal edges are allowed: "10,20,10,20" is accepted, while "20,20,10,20" is not, because left
// exceeds right. Edges are never swapped or clamped.
std::optional<PixelRect> ParseEyepiece(const QString& text)
{
    const auto v = Integers<4>(text);
    if (!v)
        return std::nullopt;
    const PixelRect r{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
    if (!Column(r.left) || !Column(r.right) || !Row(r.top) || !Row(r.bottom) || r.left > r.right || r.top > r.bottom)
        return std::nullopt;
    return r;
}

// One column and a span of rows, under the same rules as the eyepiece: top may equal bottom but
// not exceed it.
std::optional<Entrance> ParseEntrance(const QString& text)
{
    const auto v = Integers<3>(text);
    if (!v)
        return std::nullopt;
    const Entrance e{(*v)[0], (*v)[1], (*v)[2]};
    if (!Column(e.x) || !Row(e.top) || !Row(e.bottom) || e.top > e.bottom)
        return std::nullopt;
    return e;
}

// The placeholders are filled after the language lookup, since the translation is found by the
// unfilled text. One arg call fills them all together, so a "%2" inside a scene's name is not
// replaced in turn.
QString Ignored(const QString& sceneName, const char* key, const QString& value, const char* form)
{
    return InChosenOrBoth("SceneMetadata",
                          QT_TRANSLATE_NOOP("SceneMetadata", "「%1」の %2 の値「%3」は読めないため無視しました。%4 の形で、画像の内側の画素の番号"
                                                             "（x 0〜999、y 0〜699、小さい方が先）が必要です。"),
                          u"\n")
        .arg(sceneName, QLatin1String(key), value, QLatin1String(form));
}

} // namespace

// The values follow the order of SceneMetadata's fields, so reordering those changes their meaning
// here. The empty braces leave the primary at its default, and the acceptance, not listed, is
// none.
SceneMetadata BuiltInMetadata() { return {QStringLiteral("Photonwalk"), kBuiltInEyepiece, kBuiltInEntrance, {}, kDefaultReflectance}; }

// Only the title, eyepiece and entrance are read here; primary, reflectance and acceptance keep
// their defaults in the result. Warnings are appended, so those already in the list stay.
SceneMetadata ParseMetadata(const QString& title, const QString& eyepiece, const QString& entrance,
                            const QString& sceneName, QStringList& warnings)
{
    SceneMetadata metadata;
    metadata.title = title;
    // Null means that the key was missing and passes silently. An empty but non-null value is
    // parsed, fails and adds a warning.
    if (!eyepiece.isNull()) {
        metadata.eyepiece = ParseEyepiece(eyepiece);
        if (!metadata.eyepiece)
            warnings << Ignored(sceneName, kEyepieceKey, eyepiece, "left,top,right,bottom");
    }
    if (!entrance.isNull()) {
        metadata.entrance = ParseEntrance(entrance);
        if (!metadata.entrance)
            warnings << Ignored(sceneName, kEntranceKey, entrance, "x,top,bottom");
    }
    return metadata;
}

std::vector<std::pair<QString, QString>> MetadataTexts(const SceneMetadata& metadata)
{
    std::vector<std::pair<QString, QString>> texts;
    if (!metadata.title.isEmpty())
        texts.emplace_back(QLatin1String(kTitleKey), metadata.title);
    if (const auto& r = metadata.eyepiece)
        texts.emplace_back(QLatin1String(kEyepieceKey),
                           QStringLiteral("%1,%2,%3,%4").arg(r->left).arg(r->top).arg(r->right).arg(r->bottom));
    if (const auto& e = metadata.entrance)
        texts.emplace_back(QLatin1String(kEntranceKey), QStringLiteral("%1,%2,%3").arg(e->x).arg(e->top).arg(e->bottom));
    // The built-in shape has no text form, so it is expressed by leaving the key out.
    if (metadata.primary.shape != PrimaryShape::BuiltIn)
        texts.emplace_back(QLatin1String(kPrimaryKey), PrimaryText(metadata.primary));
    // The comparison is exact: only the default itself is left out, and a value differing in the
    // last digit is still written.
    if (metadata.reflectance != kDefaultReflectance)
        texts.emplace_back(QLatin1String(kReflectanceKey), ReflectanceText(metadata.reflectance));
    if (metadata.acceptanceDeg)
        texts.emplace_back(QLatin1String(kAcceptanceKey), AcceptanceText(*metadata.acceptanceDeg));
    return texts;
}
