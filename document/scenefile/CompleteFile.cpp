// The scene formats by their signatures; the chunk lengths of a PNG, the length a BMP header
// promises or the end of its run-length data, the end marker of a JPEG, and a GIF's blocks.
#include "document/scenefile/CompleteFile.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t Be(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Every chunk (length, type, data, checksum) lies inside the file, up to the end chunk.
bool PngComplete(const QByteArray& bytes)
{
    constexpr qsizetype kSignature = 8, kFrame = 12; // length, type and checksum around the data
    qsizetype at = kSignature;
    while (at + kFrame <= bytes.size()) {
        const qint64 length = Be(bytes, at);
        if (length > bytes.size() - at - kFrame)
            return false;
        if (bytes.mid(at + 4, 4) == "IEND")
            return true;
        at += kFrame + length;
    }
    return false;
}

std::uint32_t Le(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Run-length data is complete when it reaches its end-of-picture mark, or has ended all its rows, inside
// the file. The header's data size is no guide: writers may leave it 0, and Qt then takes the missing
// rows as black, which a scene reads as wall.
bool RunLengthComplete(const QByteArray& bytes, std::int64_t at, std::int64_t rows, bool fourBits)
{
    const auto byte = [&bytes](std::int64_t i) { return static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(i)]); };
    const std::int64_t size = bytes.size();
    std::int64_t ended = 0;
    while (at >= 0 && at + 2 <= size) {
        const int count = byte(at), code = byte(at + 1);
        at += 2;
        if (count > 0)
            continue; // a run: two bytes
        constexpr int kEndOfRow = 0, kEndOfPicture = 1, kMove = 2;
        if (code == kEndOfPicture)
            return true;
        if (code == kEndOfRow) {
            if (++ended >= rows)
                return true;
        } else if (code == kMove) {
            if (at + 2 > size)
                return false;
            ended += byte(at + 1);
            at += 2;
        } else {
            const std::int64_t literal = fourBits ? (code + 1) / 2 : code; // padded to an even length
            at += literal + (literal & 1);
        }
    }
    return false;
}

// Uncompressed rows are padded to four bytes.
bool BmpComplete(const QByteArray& bytes)
{
    constexpr qsizetype kCoreEnd = 26, kInfoEnd = 54;
    if (bytes.size() < kCoreEnd || !bytes.startsWith("BM"))
        return true; // Qt refuses such a header itself
    const std::int64_t dataOffset = Le(bytes, 10, 4);
    const std::uint32_t headerSize = Le(bytes, 14, 4);
    std::int64_t width = 0, height = 0, bits = 0, compression = 0;
    if (headerSize == 12) {
        width = static_cast<std::int16_t>(Le(bytes, 18, 2));
        height = static_cast<std::int16_t>(Le(bytes, 20, 2));
        bits = Le(bytes, 24, 2);
    } else {
        if (bytes.size() < kInfoEnd)
            return true;
        width = static_cast<std::int32_t>(Le(bytes, 18, 4));
        height = static_cast<std::int32_t>(Le(bytes, 22, 4));
        bits = Le(bytes, 28, 2);
        compression = Le(bytes, 30, 4);
    }
    // Beyond these Qt refuses the header itself; within them the products below cannot overflow.
    constexpr std::int64_t kMaxSide = 1 << 20, kMaxBits = 64;
    if (width <= 0 || width > kMaxSide || std::llabs(height) > kMaxSide || bits <= 0 || bits > kMaxBits)
        return true;
    constexpr std::int64_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
    if (compression == kRle8 || compression == kRle4)
        return RunLengthComplete(bytes, dataOffset, std::llabs(height), compression == kRle4);
    if (compression == kRgb || compression == kBitFields)
        return dataOffset + (width * bits + 31) / 32 * 4 * std::llabs(height) <= bytes.size();
    return true;
}

// A whole JPEG ends with the end-of-image marker; padding zeros after it are tolerated.
bool JpegComplete(const QByteArray& bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0')
        --end;
    return end >= 2 && static_cast<std::uint8_t>(bytes[end - 2]) == 0xFF && static_cast<std::uint8_t>(bytes[end - 1]) == 0xD9;
}

// A GIF is complete when its blocks (extensions and pictures, each ending in an empty sub-block)
// lead, inside the file, to its trailer. Qt shows a picture whose data stops early without an error.
bool GifComplete(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    const auto byte = [&bytes](qsizetype i) { return static_cast<std::uint8_t>(bytes[i]); };
    const auto colourTable = [](std::uint8_t flags) { return flags & 0x80 ? qsizetype(3) << ((flags & 7) + 1) : 0; };
    constexpr qsizetype kScreen = 13, kPictureHeader = 10;
    if (size < kScreen)
        return false;
    qsizetype at = kScreen + colourTable(byte(10));
    const auto skipSubBlocks = [&]() {
        while (at < size) {
            const qsizetype length = byte(at++);
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    constexpr std::uint8_t kExtension = 0x21, kPicture = 0x2C, kTrailer = 0x3B;
    while (at < size) {
        const std::uint8_t block = byte(at);
        if (block == kTrailer)
            return true;
        if (block == kExtension) {
            at += 2; // introducer and label
        } else if (block == kPicture) {
            if (at + kPictureHeader > size)
                return false;
            at += kPictureHeader + colourTable(byte(at + 9)) + 1; // and the code size
        } else {
            return false;
        }
        if (!skipSubBlocks())
            return false;
    }
    return false;
}

bool Starts(const QByteArray& bytes, const char* signature) { return bytes.startsWith(signature); }

// The PNM and XPM readers give an error for a cut file: they need no check of their own.
bool ReaderReportsTruncation(const QByteArray&) { return true; }

struct SceneFormat {
    const char* reader; // Qt's name for it
    bool (*recognises)(const QByteArray& bytes);
    bool (*complete)(const QByteArray& bytes);
};

const std::array kSceneFormats{
    SceneFormat{"png", [](const QByteArray& b) { return Starts(b, "\x89PNG\r\n\x1a\n"); }, &PngComplete},
    SceneFormat{"bmp", [](const QByteArray& b) { return Starts(b, "BM"); }, &BmpComplete},
    SceneFormat{"jpeg", [](const QByteArray& b) { return Starts(b, "\xFF\xD8\xFF"); }, &JpegComplete},
    SceneFormat{"gif", [](const QByteArray& b) { return Starts(b, "GIF87a") || Starts(b, "GIF89a"); }, &GifComplete},
    SceneFormat{"ppm", [](const QByteArray& b) { return b.size() >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6'; },
                &ReaderReportsTruncation},
    SceneFormat{"xpm", [](const QByteArray& b) { return Starts(b, "/* XPM"); }, &ReaderReportsTruncation},
};

} // namespace

const char* SceneReaderFor(const QByteArray& bytes)
{
    for (const SceneFormat& format : kSceneFormats)
        if (format.recognises(bytes))
            return format.reader;
    return nullptr;
}

bool LooksComplete(const QByteArray& format, const QByteArray& bytes)
{
    for (const SceneFormat& f : kSceneFormats)
        if (format == f.reader)
            return f.complete(bytes);
    return false;
}
