// The table of the designer's keys: how each value is read, and how it is written back.
#include "document/designer/DesignKeys.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <cmath>
#include <set>

namespace {

// Ten significant digits without trailing zeros, so 200 is written as 200 and 31.75 as 31.75;
// digits beyond the tenth are lost when a value is written and read again.
QString Number(double value) { return QString::number(value, 'g', 10); }

std::optional<double> Decimal(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A length that must be above zero (or, for `zeroAllowed`, at least zero).
std::optional<QString> Length(const QString& value, double& into, bool zeroAllowed = false)
{
    const auto number = Decimal(value);
    if (!number)
        return QCoreApplication::translate("Designer", "「%1」は数ではありません。ミリメートルの小数で書いてください（例 200 や 31.75）。").arg(value);
    if (zeroAllowed ? *number < 0 : *number <= 0)
        return zeroAllowed ? QCoreApplication::translate("Designer", "「%1」: 0 以上の長さにしてください。").arg(value)
                           : QCoreApplication::translate("Designer", "「%1」: 0 より大きい長さにしてください。").arg(value);
    // Reached only once the value has passed both tests, so a rejected text leaves the parameter
    // as it was.
    into = *number;
    return std::nullopt;
}

// Reads into a local first, so that the optional becomes engaged only by a valid length; an empty
// one is what OptionalText writes as an empty string.
std::optional<QString> OptionalLength(const QString& value, std::optional<double>& into, bool zeroAllowed = false)
{
    double number = 0;
    if (auto error = Length(value, number, zeroAllowed))
        return error;
    into = number;
    return std::nullopt;
}

QString OptionalText(const std::optional<double>& value) { return value ? Number(*value) : QString(); }

// The old list is dropped before reading, so on an error the design keeps just the rings read
// before the bad part. 300:20+500:15 gives two rings; a trailing + leaves an empty part, which is
// refused.
std::optional<QString> Baffles(TelescopeDesign& d, const QString& value)
{
    d.baffles.clear();
    for (const QString& part : value.split(u'+')) {
        const QStringList pair = part.split(u':');
        // The size is tested before indexing, so a part with no colon or with two yields nullopt
        // here and takes the error path below.
        const auto position = pair.size() == 2 ? Decimal(pair[0]) : std::nullopt;
        const auto height = pair.size() == 2 ? Decimal(pair[1]) : std::nullopt;
        if (!position || !height || *position <= 0 || *height <= 0)
            return QCoreApplication::translate("Designer", "遮光環「%1」は 位置:高さ（mm、0 より大きく）を + でつないで書いてください（例 300:20+500:15）。").arg(part);
        d.baffles.push_back({*position, *height});
    }
    return std::nullopt;
}

// The inverse of Baffles, joining with the same separators; no baffles give an empty string.
QString BafflesText(const TelescopeDesign& d)
{
    QStringList parts;
    for (const Baffle& b : d.baffles)
        parts << Number(b.position) + u':' + Number(b.height);
    return parts.join(u'+');
}

// Expands to two lambdas with a comma between them, filling both the apply and the text field of a
// DesignKey row. They capture nothing, as they must to convert to plain function pointers.
#define OPTIONAL_LENGTH(member, zero)                                                                                     \
    [](TelescopeDesign& d, const QString& v) { return OptionalLength(v, d.member, zero); },                              \
        [](const TelescopeDesign& d) { return OptionalText(d.member); }

// The size must match the rows: with fewer, the remaining entries would have a null key, which
// FindDesignKey would go on to compare. Row order is also the order in which the unknown-key
// message lists the names. Labels are only marked for translation here and stay source text until
// translated where they are shown.
const std::array<DesignKey, 13> kKeys{{
    {"aperture", QT_TRANSLATE_NOOP("Designer", "口径"), "mm", [](TelescopeDesign& d, const QString& v) { return Length(v, d.aperture); },
     [](const TelescopeDesign& d) { return d.aperture > 0 ? Number(d.aperture) : QString(); }},
    {"focal-length", QT_TRANSLATE_NOOP("Designer", "焦点距離"), "mm",
     [](TelescopeDesign& d, const QString& v) { return Length(v, d.focalLength); },
     [](const TelescopeDesign& d) { return d.focalLength > 0 ? Number(d.focalLength) : QString(); }},
    {"primary", QT_TRANSLATE_NOOP("Designer", "主鏡"), "paraboloid|sphere",
     [](TelescopeDesign& d, const QString& v) -> std::optional<QString> {
         // The match is exact and case-sensitive, and primary is assigned only for one of the two
         // known words.
         if (v == QLatin1String("paraboloid") || v == QLatin1String("sphere")) {
             d.primary = v == QLatin1String("sphere") ? PrimaryShape::Sphere : PrimaryShape::Paraboloid;
             return std::nullopt;
         }
         return QCoreApplication::translate("Designer", "主鏡「%1」はありません。paraboloid（放物面）か sphere（球面）にしてください。").arg(v);
     },
     [](const TelescopeDesign& d) { return QString::fromLatin1(d.primary == PrimaryShape::Sphere ? "sphere" : "paraboloid"); }},
    {"tube", QT_TRANSLATE_NOOP("Designer", "筒の内径"), "mm", OPTIONAL_LENGTH(tube, false)},
    {"front", QT_TRANSLATE_NOOP("Designer", "接眼筒から先の筒の長さ"), "mm", OPTIONAL_LENGTH(front, false)},
    {"focuser-diameter", QT_TRANSLATE_NOOP("Designer", "接眼筒の内径"), "mm", OPTIONAL_LENGTH(focuserDiameter, false)},
    {"focuser-height", QT_TRANSLATE_NOOP("Designer", "接眼部の高さ（筒の内壁から焦点面まで）"), "mm", OPTIONAL_LENGTH(focuserHeight, false)},
    {"diagonal", QT_TRANSLATE_NOOP("Designer", "斜鏡の短径"), "mm", OPTIONAL_LENGTH(diagonal, false)},
    {"diagonal-offset", QT_TRANSLATE_NOOP("Designer", "斜鏡のオフセット"), "on|off",
     [](TelescopeDesign& d, const QString& v) -> std::optional<QString> {
         if (v == QLatin1String("on") || v == QLatin1String("off")) {
             d.diagonalOffset = v == QLatin1String("on");
             return std::nullopt;
         }
         return QCoreApplication::translate("Designer", "斜鏡のオフセット「%1」は on か off にしてください。").arg(v);
     },
     [](const TelescopeDesign& d) { return QString::fromLatin1(d.diagonalOffset ? "on" : "off"); }},
    {"field-stop", QT_TRANSLATE_NOOP("Designer", "視野絞り"), "mm", OPTIONAL_LENGTH(fieldStop, false)},
    {"baffles", QT_TRANSLATE_NOOP("Designer", "遮光環（開いた端からの位置:高さ、+ でつなぐ）"), "mm:mm+…", Baffles, BafflesText},
    {"dew-shield", QT_TRANSLATE_NOOP("Designer", "フードの長さ"), "mm", OPTIONAL_LENGTH(dewShield, true)},
    {"scale", QT_TRANSLATE_NOOP("Designer", "縮尺"), "px/mm",
     [](TelescopeDesign& d, const QString& v) -> std::optional<QString> {
         // Checked here rather than through Length, whose error text asks for millimetres, while
         // this value is in pixels per millimetre.
         const auto number = Decimal(v);
         if (!number || *number <= 0)
             return QCoreApplication::translate("Designer", "縮尺「%1」は 0 より大きい数 (px/mm) にしてください。").arg(v);
         d.scale = *number;
         return std::nullopt;
     },
     [](const TelescopeDesign& d) { return OptionalText(d.scale); }},
}};

#undef OPTIONAL_LENGTH

} // namespace

std::span<const DesignKey> DesignKeys() { return kKeys; }

// The pointer leads into the static table, so it stays valid and must not be freed; nullptr means
// that no row has exactly this key.
const DesignKey* FindDesignKey(const QString& key)
{
    for (const DesignKey& row : DesignKeys())
        if (key == QLatin1String(row.key))
            return &row;
    return nullptr;
}

// Stops at the first error and returns its text alone, so a half-filled design never leaves this
// function. An empty text still splits into one empty pair, and a trailing comma adds one, so both
// fail as not being KEY=VALUE.
std::variant<TelescopeDesign, QString> ParseDesignKeys(const QString& text)
{
    TelescopeDesign design;
    std::set<QString> given;
    for (const QString& pair : text.split(u',')) {
        // Only the first equals sign separates, so any later one belongs to the value. Without
        // one, equals is -1 and left returns the whole pair, which is why the test below looks at
        // equals as well as at the key.
        const qsizetype equals = pair.indexOf(u'=');
        const QString key = pair.left(equals).trimmed();
        if (equals < 0 || key.isEmpty())
            return QCoreApplication::translate("Designer", "「%1」は KEY=VALUE の形ではありません（例 aperture=200,focal-length=900）。").arg(pair);
        const DesignKey* row = FindDesignKey(key);
        if (!row) {
            QStringList names;
            for (const DesignKey& k : DesignKeys())
                names << QLatin1String(k.key);
            return QCoreApplication::translate("Designer", "キー「%1」はありません。使えるのは %2 です。").arg(key, names.join(QStringLiteral(", ")));
        }
        // insert reports false for a key already in the set. The key was trimmed before, so spaces
        // around it do not hide a repeat.
        if (!given.insert(key).second)
            return QCoreApplication::translate("Designer", "キー %1 は一度だけ書いてください。").arg(key);
        const QString value = pair.mid(equals + 1).trimmed();
        // An empty value is an error rather than a request for the default; to get the default,
        // the key is left out.
        if (value.isEmpty())
            return QCoreApplication::translate("Designer", "キー %1 の値が空です（%2）。").arg(key, QLatin1String(row->form));
        if (auto error = row->apply(design, value))
            return key + QStringLiteral(": ") + *error;
    }
    // Looks at the keys given, not at the values: Length has already refused anything not above
    // zero, so a design that passes has a positive aperture and focal length.
    for (const char* required : {"aperture", "focal-length"})
        if (!given.count(QLatin1String(required)))
            return QCoreApplication::translate("Designer", "%1 がありません。aperture（口径）と focal-length（焦点距離）は必ず書いてください。").arg(QLatin1String(required));
    return design;
}
