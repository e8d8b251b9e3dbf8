// An off-screen picture with row access, the way the scene decoder and the canvas need it.
// Rows are counted from the top; a 24-bit row holds blue, green, red for each pixel, x rising.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

class TCanvas;

enum class TPixelFormat { pfDevice, pf24bit };

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    TPixelFormat PixelFormat() const { return format_; }
    // Converts the pixels already held; a 24-bit bitmap is stored as QImage::Format_BGR888.
    void SetPixelFormat(TPixelFormat format);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Growing a side fills the new pixels white; the pixels kept stay where they were.
    void SetWidth(int width);
    void SetHeight(int height);

    // Address of row y (0 = top). Writing through it counts as a change of the picture.
    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;

    TCanvas* Canvas();

    const QImage& Image() const { return image_; }
    // Bumped by every change, so that views can tell when a cached copy is stale.
    std::uint64_t Generation() const { return generation_; }
    void Changed() { ++generation_; }

private:
    friend class TCanvas;
    void Resize(int width, int height);
    QImage& MutableImage();

    QImage image_;
    // Kept apart from the image: a bitmap may be 1000 x 0 on its way to 1000 x 700.
    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = TPixelFormat::pfDevice;
    std::unique_ptr<TCanvas> canvas_;
    std::uint64_t generation_ = 0;
};
