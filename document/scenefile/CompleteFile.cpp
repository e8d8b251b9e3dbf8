// The chunk lengths of a PNG, the length a BMP header promises, and the end marker of a JPEG.
#include "document/scenefile/CompleteFile.h"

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

// Uncompressed rows are padded to four bytes; a run-length file gives its data size in the header.
bool BmpComplete(const QByteArray& bytes)
{
    constexpr qsizetype kCoreEnd = 26, kInfoEnd = 54;
    if (bytes.size() < kCoreEnd || !bytes.startsWith("BM"))
        return true; // Qt refuses such a header itself
    const std::int64_t dataOffset = Le(bytes, 10, 4);
    const std::uint32_t headerSize = Le(bytes, 14, 4);
    std::int64_t width = 0, height = 0, bits = 0, compression = 0, dataSize = 0;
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
        dataSize = Le(bytes, 34, 4);
    }
    // Beyond these Qt refuses the header itself; within them the products below cannot overflow.
    constexpr std::int64_t kMaxSide = 1 << 20, kMaxBits = 64;
    if (width <= 0 || width > kMaxSide || std::llabs(height) > kMaxSide || bits <= 0 || bits > kMaxBits)
        return true;
    constexpr std::int64_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
    std::int64_t needed = 0;
    if (compression == kRgb || compression == kBitFields)
        needed = (width * bits + 31) / 32 * 4 * std::llabs(height);
    else if (compression == kRle8 || compression == kRle4)
        needed = dataSize;
    else
        return true;
    return dataOffset + needed <= bytes.size();
}

// A whole JPEG ends with the end-of-image marker; padding zeros after it are tolerated.
bool JpegComplete(const QByteArray& bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0')
        --end;
    return end >= 2 && static_cast<std::uint8_t>(bytes[end - 2]) == 0xFF && static_cast<std::uint8_t>(bytes[end - 1]) == 0xD9;
}

} // namespace

bool LooksComplete(const QByteArray& format, const QByteArray& bytes)
{
    if (format == "png")
        return PngComplete(bytes);
    if (format == "bmp")
        return BmpComplete(bytes);
    if (format == "jpeg" || format == "jpg")
        return JpegComplete(bytes);
    return true;
}
