/*
 * Keeps the pixels in a QImage that is replaced whole when a side changes, and raises the
 * generation count on changes. Format and size are kept apart from the image, so they can be set
 * one by one before pixels exist. The canvas is made on first use.
 */
#include "window/app/toolkit/TBitmap.h"

#include "window/app/toolkit/Exception.h"
#include "window/app/toolkit/TCanvas.h"

#include <QPainter>

namespace {

QImage::Format QtFormat(TPixelFormat format)
{
    return format == TPixelFormat::pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32;
}

QImage WhiteImage(int width, int height, TPixelFormat format)
{
    QImage image(width, height, QtFormat(format));
    // A zero side gives a null image, so 1000 x 0 passes while a failed 1000 x 700 throws.
    if (width > 0 && height > 0 && image.isNull())
        throw Exception(QStringLiteral("Out of system resources"));
    image.fill(Qt::white);
    return image;
}

} // namespace

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

QImage& TBitmap::MutableImage()
{
    Changed();
    return image_;
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == format_)
        return;
    format_ = format;
    if (!image_.isNull())
        image_ = image_.convertToFormat(QtFormat(format));
    Changed();
}

void TBitmap::Resize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    // Allocated before any member changes, so a throw leaves the bitmap as it was.
    QImage resized = WhiteImage(width, height, format_);
    if (!image_.isNull()) {
        // The painter must end before its image is moved.
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
    width_ = width;
    height_ = height;
    Changed();
}

void TBitmap::SetWidth(int width) { Resize(width, Height()); }
void TBitmap::SetHeight(int height) { Resize(Width(), height); }

// Counted when the address is taken, before the caller writes.
std::uint8_t* TBitmap::ScanLine(int y) { return MutableImage().scanLine(y); }

const std::uint8_t* TBitmap::ScanLine(int y) const { return image_.constScanLine(y); }

TCanvas* TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(*this);
    return canvas_.get();
}
