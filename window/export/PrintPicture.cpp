/*
 * Runs one painter on the printer, from begin to end, handing it the full page rectangle.
 */
#include "window/export/PrintPicture.h"

#include "document/drawing/VectorPicture.h"

#include <QPainter>
#include <QPrinter>

bool PrintPicture(QPrinter& printer, const PictureContent& content)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PaintVectorPicture(painter, content, QRectF(0, 0, printer.width(), printer.height()));
    // Ended explicitly so that a failure at this point also reaches the caller.
    return painter.end();
}
