// The panel's face and bevel as its frame paints them, with a painter and the application's palette.
#include "document/drawing/PanelFace.h"

#include "kernel/scene/ScenePlane.h"

#include <QGuiApplication>
#include <QPainter>
#include <new>

namespace {

// The panel is as wide as the picture and taller: its bottom row lies under the buttons.
constexpr int kPanelHeight = 745;

} // namespace

QPalette PanelPalette()
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, QColor(kPanelFaceColour));
    palette.setColor(QPalette::Button, QColor(kPanelFaceColour));
    return palette;
}

QImage PanelFace(const QPalette& palette)
{
    QImage face(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    if (face.isNull())
        throw std::bad_alloc();
    QPainter painter(&face);
    // In the colours of an active window, whether or not the window is active now.
    painter.fillRect(face.rect(), palette.brush(QPalette::Active, QPalette::Window));
    // A raised panel's shading, as Qt's frame draws it one pixel wide: the light top line stops
    // one short of the right edge, the left line one short of the panel's bottom; the dark right
    // line runs from the top down to the bottom line, which lies below the picture.
    const int right = kPlaneWidth - 1, bottom = kPanelHeight - 1;
    painter.setPen(palette.color(QPalette::Active, QPalette::Light));
    painter.drawLine(0, 0, right - 1, 0);
    painter.drawLine(0, 0, 0, bottom - 1);
    painter.setPen(palette.color(QPalette::Active, QPalette::Dark));
    painter.drawLine(right, 0, right, bottom - 1);
    return face;
}
