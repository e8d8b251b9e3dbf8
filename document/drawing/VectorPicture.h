// The picture as vectors: free space, every shown ray as a polyline with its pen, the scene as an image over them.
#pragma once

#include <QRectF>

class QPainter;
struct PictureContent;

// Paints into `target` of the painter, scaled with the aspect kept and centred.
void PaintVectorPicture(QPainter& painter, const PictureContent& content, const QRectF& target);
