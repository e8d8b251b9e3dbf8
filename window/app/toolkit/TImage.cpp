#include "window/app/toolkit/TImage.h"

#include "window/app/toolkit/TCanvas.h"
#include "document/drawing/TransparentKey.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

TBitmap* TPicture::Bitmap()
{
    if (!bitmap_)
        bitmap_ = std::make_unique<TBitmap>();
    return bitmap_.get();
}

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // Moves are reported with no button held, too.
    setMouseTracking(true);
}

TImage::~TImage() = default;

namespace {

// Posted once per batch of drawing: a scatter click draws thousands of lines, and asking the
// window system for a repaint per line costs more than drawing them.
const QEvent::Type kRepaintPending = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

QRect TImage::OnControl(const QRect& pixels) const
{
    if (viewScale_ == 1)
        return pixels;
    // One control pixel more on every side: smooth scaling reaches into the neighbours.
    const QRectF scaled(pixels.x() * viewScale_, pixels.y() * viewScale_, pixels.width() * viewScale_,
                        pixels.height() * viewScale_);
    return scaled.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void TImage::RequestRepaint(const QRect& changed)
{
    pendingRepaint_ |= OnControl(changed);
    if (!repaintRequested_) {
        repaintRequested_ = true;
        // Delivered before the window's own (low-priority) update request that this first update
        // posts, so the whole batch is painted in that same pass.
        QCoreApplication::postEvent(this, new QEvent(kRepaintPending));
        update(OnControl(changed));
    }
}

bool TImage::event(QEvent* event)
{
    if (event->type() != kRepaintPending)
        return QWidget::event(event);
    repaintRequested_ = false;
    update(pendingRepaint_);
    pendingRepaint_ = QRect();
    return true;
}

void TImage::WatchCanvas()
{
    if (watching_)
        return;
    watching_ = true;
    picture_.Bitmap()->Canvas()->OnChange = [this](const QRect& changed) { RequestRepaint(changed); };
}

// An opaque picture that covers the control hides whatever lies beneath, so that need not be painted.
void TImage::UpdateOpacity()
{
    const TBitmap* bitmap = picture_.Empty() ? nullptr : picture_.Bitmap();
    const bool covers = bitmap && !Transparent && OnControl(QRect(0, 0, bitmap->Width(), bitmap->Height())).contains(rect());
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

TCanvas* TImage::Canvas()
{
    if (picture_.Empty()) {
        TBitmap* bitmap = picture_.Bitmap();
        const QSize size = unscaledSize_.isValid() ? unscaledSize_ : QSize(qRound(width() / viewScale_), qRound(height() / viewScale_));
        bitmap->SetWidth(size.width());
        bitmap->SetHeight(size.height());
        UpdateOpacity();
        // The new white picture shows even when nothing is drawn on it yet.
        RequestRepaint(QRect(0, 0, bitmap->Width(), bitmap->Height()));
    }
    WatchCanvas();
    TCanvas* canvas = picture_.Bitmap()->Canvas();
    canvas->Hold(held_);
    return canvas;
}

void TImage::HoldDrawing(bool held)
{
    held_ = held;
    if (!picture_.Empty())
        picture_.Bitmap()->Canvas()->Hold(held);
}

void TImage::ClearPicture()
{
    picture_.Clear();
    watching_ = false;
    copiedGeneration_ = ~std::uint64_t{0};
    UpdateOpacity();
    update();
}

const QImage& TImage::Shown()
{
    TBitmap* bitmap = picture_.Bitmap();
    const QImage& image = bitmap->Image();
    if (!Transparent || image.isNull())
        return image;
    if (copiedGeneration_ != bitmap->Generation()) {
        shownCopy_ = WithoutBottomLeftColour(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        copiedGeneration_ = bitmap->Generation();
    }
    return shownCopy_;
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (picture_.Empty() && !overlay_)
        return;
    QPainter painter(this);
    const auto draw = [&](const QImage& image) {
        if (viewScale_ == 1) {
            // Only what was asked for: a ray's repaint is its bounding box, not the whole picture.
            const QRect area = event->rect() & image.rect();
            painter.drawImage(area.topLeft(), image, area);
            return;
        }
        // Qt clips the scaled picture to the region asked for.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, viewScale_ != std::floor(viewScale_));
        painter.drawImage(QRectF(0, 0, image.width() * viewScale_, image.height() * viewScale_), image);
    };
    if (!picture_.Empty()) {
        WatchCanvas();
        draw(Shown());
    }
    if (overlay_)
        draw(*overlay_);
}

void TImage::SetOverlay(const QImage* overlay)
{
    overlay_ = overlay;
    update();
}

void TImage::OverlayChanged(const QRect& pixels)
{
    if (!pixels.isEmpty())
        update(OnControl(pixels));
}

void TImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (viewScale_ == 1)
        unscaledSize_ = size();
    UpdateOpacity();
}

void TImage::SetViewScale(double scale)
{
    viewScale_ = scale;
    UpdateOpacity();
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
