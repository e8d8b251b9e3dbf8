/*
 * Renders the content to pixels once and offers that one raster in both clipboard forms.
 */
#include "window/export/CopyPicture.h"

#include "document/drawing/PictureContent.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void CopyPicture(const PictureContent& content)
{
    const QImage picture = RasterPicture(content);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setImageData(picture);
    data->setData(QStringLiteral("image/png"), png);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}
