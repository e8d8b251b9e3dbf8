#include "window/session/DrawingLayer.h"

#include "window/app/toolkit/TBitmap.h"
#include "window/app/toolkit/TImage.h"

#include <array>
#include <cstring>
#include <new>

namespace {

// Up to 16 colours go into 1, 2 or 4 bits; zlib's fastest level, since a session packs a layer
// every few dozen presses and an undo unpacks one.
constexpr int kMostIndexed = 16;
constexpr int kCompression = 1;

int BitsFor(qsizetype colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : 4; }

qsizetype PackedRowBytes(int width, int bits) { return (static_cast<qsizetype>(width) * bits + 7) / 8; }

// The colours of a 32-bit picture in the order they first appear, or none when there are too many.
QList<QRgb> PaletteOf(const QImage& image)
{
    QList<QRgb> palette;
    QRgb last = 0;
    bool any = false;
    // QImage's size is asked once: asked at every pixel it cost more than the palette's look-up.
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (any && row[x] == last)
                continue;
            last = row[x];
            any = true;
            if (!palette.contains(last)) {
                if (palette.size() == kMostIndexed)
                    return {};
                palette.append(last);
            }
        }
    }
    return palette;
}

QByteArray Indexed(const QImage& image, const QList<QRgb>& palette, int bits)
{
    const qsizetype rowBytes = PackedRowBytes(image.width(), bits);
    QByteArray packed(rowBytes * image.height(), '\0');
    const int perByte = 8 / bits;
    const int width = image.width(), height = image.height();
    auto* const bytes = reinterpret_cast<std::uint8_t*>(packed.data());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* out = bytes + rowBytes * y;
        QRgb last = palette.front();
        int index = 0;
        for (int x = 0; x < width; ++x) {
            if (row[x] != last) {
                last = row[x];
                index = static_cast<int>(palette.indexOf(last));
            }
            out[x / perByte] |= static_cast<std::uint8_t>(index << ((x % perByte) * bits));
        }
    }
    return packed;
}

// zlib running out of memory is answered below as std::bad_alloc; Qt's own warning about it would
// say it a second time, where the command line says it in one line.
QtMessageHandler outerHandler = nullptr;

void WithoutCompressionWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("qCompress")) && outerHandler)
        outerHandler(type, context, message);
}

QByteArray Compressed(const QByteArray& bytes)
{
    outerHandler = qInstallMessageHandler(WithoutCompressionWarnings);
    QByteArray compressed;
    try {
        compressed = qCompress(bytes, kCompression);
    } catch (...) {
        qInstallMessageHandler(outerHandler);
        throw;
    }
    qInstallMessageHandler(outerHandler);
    return compressed;
}

QByteArray Raw(const QImage& image)
{
    const auto rowBytes = static_cast<qsizetype>(image.bytesPerLine());
    QByteArray raw(rowBytes * image.height(), Qt::Uninitialized);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(raw.data() + rowBytes * y, image.constScanLine(y), static_cast<std::size_t>(rowBytes));
    return raw;
}

} // namespace

LayerState CaptureLayer(TImage& layer)
{
    if (layer.Picture->Empty())
        return {};
    TCanvas& canvas = *layer.Canvas();
    const QImage& image = layer.Picture->Bitmap()->Image();
    LayerState state{false, {}, {}, 0, image.width(), image.height(), image.format(), *canvas.Pen, *canvas.Brush};
    if (image.depth() == 32)
        state.palette = PaletteOf(image);
    QByteArray bytes;
    if (state.palette.isEmpty()) {
        bytes = Raw(image);
    } else {
        state.bitsPerPixel = BitsFor(state.palette.size());
        bytes = Indexed(image, state.palette, state.bitsPerPixel);
    }
    state.pixels = Compressed(bytes);
    // qCompress gives nothing when zlib's own memory runs out.
    if (state.pixels.isEmpty())
        throw std::bad_alloc();
    // It asks for room for the bytes uncompressed and keeps it: a tenth of that is used.
    state.pixels.squeeze();
    return state;
}

void RestoreLayer(TImage& layer, const LayerState& state)
{
    if (state.empty) {
        layer.ClearPicture();
        return;
    }
    TCanvas& canvas = *layer.Canvas();
    TBitmap& bitmap = *layer.Picture->Bitmap();
    const QByteArray bytes = qUncompress(state.pixels);
    if (state.palette.isEmpty()) {
        const auto rowBytes = static_cast<std::size_t>(bitmap.Image().bytesPerLine());
        for (int y = 0; y < state.height; ++y)
            std::memcpy(bitmap.ScanLine(y), bytes.constData() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    } else {
        const int bits = state.bitsPerPixel, perByte = 8 / bits, mask = (1 << bits) - 1;
        const qsizetype rowBytes = PackedRowBytes(state.width, bits);
        std::array<QRgb, kMostIndexed> colours{};
        std::copy(state.palette.begin(), state.palette.end(), colours.begin());
        for (int y = 0; y < state.height; ++y) {
            const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + rowBytes * y;
            auto* row = reinterpret_cast<QRgb*>(bitmap.ScanLine(y));
            for (int x = 0; x < state.width; ++x)
                row[x] = colours[static_cast<std::size_t>((in[x / perByte] >> ((x % perByte) * bits)) & mask)];
        }
    }
    *canvas.Pen = state.pen;
    *canvas.Brush = state.brush;
    layer.update();
}
