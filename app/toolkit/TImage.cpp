/*
 * Shows a bitmap as a widget and reports the mouse in the bitmap's own pixels. Drawing on the
 * canvas fires OnChange, which asks for one repaint; paintEvent then draws the picture, scaled by
 * viewScale_ and, if Transparent, through a cached copy with one colour cleared. The bitmap is
 * made on first use, so an empty picture paints nothing.
 */
#include "app/toolkit/TImage.h"

#include "app/toolkit/TCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TBitmap* TPicture::Bitmap()
{
    if (!bitmap_)
        bitmap_ = std::make_unique<TBitmap>();
    return bitmap_.get();
}

QImage WithoutBottomLeftColour(const QImage& image)
{
    // The image must not be null. Converting to ARGB32 first gives opaque pixels the same form as
    // the key, so whole values can be compared.
    const QRgb key = image.pixel(0, image.height() - 1);
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if (row[x] == key)
                row[x] = 0;
    }
    return copy;
}

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // Moves are reported with no button held, too.
    setMouseTracking(true);
}

TImage::~TImage() = default;

// One repaint request until the next paint: a scatter click draws hundreds of lines.
void TImage::RequestRepaint()
{
    if (!repaintRequested_) {
        repaintRequested_ = true;
        update();
    }
}

void TImage::WatchCanvas()
{
    if (watching_)
        return;
    watching_ = true;
    // The handler belongs to the current bitmap's canvas, so watching_ must be reset whenever the
    // bitmap is dropped, as ClearPicture does.
    picture_.Bitmap()->Canvas()->OnChange = [this] { RequestRepaint(); };
}

TCanvas* TImage::Canvas()
{
    if (picture_.Empty()) {
        TBitmap* bitmap = picture_.Bitmap();
        // The bitmap is sized in picture pixels: a widget 1500 wide at scale 1.5 gets 1000.
        bitmap->SetWidth(qRound(width() / viewScale_));
        bitmap->SetHeight(qRound(height() / viewScale_));
        // The new white picture shows even when nothing is drawn on it yet.
        RequestRepaint();
    }
    WatchCanvas();
    return picture_.Bitmap()->Canvas();
}

void TImage::ClearPicture()
{
    picture_.Clear();
    watching_ = false;
    // A value no real generation is expected to reach, so a new bitmap whose count happens to
    // match the old one's is not shown from the stale copy.
    copiedGeneration_ = ~std::uint64_t{0};
    RequestRepaint();
}

const QImage& TImage::Shown()
{
    TBitmap* bitmap = picture_.Bitmap();
    const QImage& image = bitmap->Image();
    if (!Transparent || image.isNull())
        return image;
    // The copy is rebuilt only after the bitmap has changed; other repaints reuse it.
    if (copiedGeneration_ != bitmap->Generation()) {
        transparentCopy_ = WithoutBottomLeftColour(image);
        copiedGeneration_ = bitmap->Generation();
    }
    return transparentCopy_;
}

void TImage::paintEvent(QPaintEvent*)
{
    // Cleared before anything can return, or later changes would never ask for a repaint again.
    repaintRequested_ = false;
    if (picture_.Empty())
        return;
    // Covers a picture filled without going through Canvas(), whose changes would otherwise go
    // unnoticed.
    WatchCanvas();
    QPainter painter(this);
    const QImage& shown = Shown();
    if (viewScale_ == 1) {
        painter.drawImage(0, 0, shown);
        return;
    }
    // Whole scales keep pixels sharp: at 2 each becomes a 2 by 2 block. At 1.5 they can't be equal
    // in size, so they are smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, viewScale_ != std::floor(viewScale_));
    painter.drawImage(QRectF(0, 0, shown.width() * viewScale_, shown.height() * viewScale_), shown);
}

void TImage::SetViewScale(double scale)
{
    viewScale_ = scale;
    update();
}

namespace {

TShiftState ShiftOf(const QMouseEvent& event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (keys & Qt::ShiftModifier) shift |= ssShift;
    if (keys & Qt::AltModifier) shift |= ssAlt;
    if (keys & Qt::ControlModifier) shift |= ssCtrl;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    if (event.type() == QEvent::MouseButtonDblClick) shift |= ssDouble;
    return shift;
}

TMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft; // extra buttons press like the main one
    }
}

// Rounds down, not towards zero: at scale 2 a pointer at -1 gives -0.5 and so -1, outside the
// picture, where a plain cast would give 0.
int Pixel(double coordinate) { return static_cast<int>(std::floor(coordinate)); }

} // namespace

// QWidget's own double-click handler calls this, so the second press of a double click arrives here.
void TImage::mousePressEvent(QMouseEvent* event)
{
    if (!OnMouseDown)
        return QWidget::mousePressEvent(event);
    const QPointF at = event->position() / viewScale_;
    OnMouseDown(this, ButtonOf(event->button()), ShiftOf(*event), Pixel(at.x()), Pixel(at.y()));
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    if (!OnMouseMove)
        return QWidget::mouseMoveEvent(event);
    const QPointF at = event->position() / viewScale_;
    OnMouseMove(this, ShiftOf(*event), Pixel(at.x()), Pixel(at.y()));
}
