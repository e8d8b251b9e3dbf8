// Decoding and encoding file names so that any byte string survives the round trip.
#include "document/wholefile/NativeName.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // + the byte, for bytes 0x80..0xFF

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
qsizetype ValidSequence(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString NameFromNative(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype run = at;
        while (run < bytes.size()) {
            const qsizetype length = ValidSequence(bytes, run);
            if (length == 0)
                break;
            run += length;
        }
        name += QString::fromUtf8(bytes.sliced(at, run - at));
        if (run < bytes.size()) {
            name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[run])));
            ++run;
        }
        at = run;
    }
    return name;
}

QByteArray NativeName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype at = 0;
    while (at < name.size()) {
        qsizetype run = at;
        // A lone low surrogate in the escape range stands for its byte; a real pair is text.
        const auto escaped = [&](qsizetype i) {
            const char16_t unit = name[i].unicode();
            return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF && (i == 0 || !name[i - 1].isHighSurrogate());
        };
        while (run < name.size() && !escaped(run))
            ++run;
        bytes += QStringView(name).sliced(at, run - at).toUtf8();
        if (run < name.size()) {
            bytes += static_cast<char>(name[run].unicode() - kEscapeBase);
            ++run;
        }
        at = run;
    }
    return bytes;
}
