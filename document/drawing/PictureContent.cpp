// The saved picture of pixels: the scene laid over the drawing layer, as the window shows them.
#include "document/drawing/PictureContent.h"

#include "document/drawing/TransparentKey.h"
#include "document/labels/PaintLabels.h"
#include "kernel/scene/ScenePlane.h"

#include <QPainter>

QImage RasterPicture(const PictureContent& content)
{
    QImage picture(kPlaneWidth, kPlaneHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.drawImage(0, 0, content.density ? *content.density : content.layer ? *content.layer : content.beneath);
    if (content.arrivals)
        painter.drawImage(0, 0, *content.arrivals);
    painter.drawImage(0, 0, WithoutBottomLeftColour(content.scene));
    PaintLabels(painter, content.labels);
    return picture;
}
