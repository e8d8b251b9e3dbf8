// The picture formats: PNG and BMP of the pixels, SVG and PDF of the vectors, each written to a device.
#include "document/drawing/PictureFormats.h"

#include "document/drawing/PictureContent.h"
#include "document/drawing/VectorPicture.h"
#include "kernel/scene/ScenePlane.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <array>

namespace {

bool WriteRaster(const PictureContent& content, QIODevice& device, const char* format, QString& error)
{
    const QImage picture = RasterPicture(content);
    // Qt gives a null picture when memory runs out; its writer would then say only "Image is empty".
    if (picture.isNull()) {
        error = QCoreApplication::translate("Saving", "メモリが足りません");
        return false;
    }
    QImageWriter writer(&device, format);
    if (writer.write(picture))
        return true;
    error = writer.errorString();
    return false;
}

bool WritePng(const PictureContent& content, QIODevice& device, QString& error)
{
    return WriteRaster(content, device, "png", error);
}

bool WriteBmp(const PictureContent& content, QIODevice& device, QString& error)
{
    return WriteRaster(content, device, "bmp", error);
}

bool WriteSvg(const PictureContent& content, QIODevice& device, QString&)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(QSize(kPlaneWidth, kPlaneHeight));
    svg.setViewBox(QRect(0, 0, kPlaneWidth, kPlaneHeight));
    svg.setTitle(QStringLiteral("Photonwalk"));
    QPainter painter(&svg);
    PaintVectorPicture(painter, content, QRectF(0, 0, kPlaneWidth, kPlaneHeight));
    return painter.end(); // into memory: the file is written afterwards, and checked there
}

bool WritePdf(const PictureContent& content, QIODevice& device, QString& error)
{
    QPdfWriter pdf(&device);
    pdf.setTitle(QStringLiteral("Photonwalk"));
    pdf.setCreator(QStringLiteral("Photonwalk"));
    // One page the size of the picture at 96 pixels per inch, without margins.
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(kPlaneWidth * 72.0 / 96, kPlaneHeight * 72.0 / 96), QPageSize::Point,
                              QStringLiteral("Photonwalk"), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = QCoreApplication::translate("Saving", "PDF の書き出しを始められませんでした");
        return false;
    }
    PaintVectorPicture(painter, content, QRectF(0, 0, pdf.width(), pdf.height()));
    return painter.end();
}

constexpr std::array<PictureFormat, 4> kFormats{{
    {"png", QT_TRANSLATE_NOOP("Saving", "PNG 画像 (*.png)"), &WritePng},
    {"bmp", QT_TRANSLATE_NOOP("Saving", "BMP 画像 (*.bmp)"), &WriteBmp},
    {"svg", QT_TRANSLATE_NOOP("Saving", "SVG 画像 (*.svg)"), &WriteSvg},
    {"pdf", QT_TRANSLATE_NOOP("Saving", "PDF 文書 (*.pdf)"), &WritePdf},
}};

} // namespace

std::span<const PictureFormat> PictureFormats() { return kFormats; }

const PictureFormat* FormatOfFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const PictureFormat& format : kFormats)
        if (extension == QLatin1String(format.extension))
            return &format;
    return nullptr;
}
