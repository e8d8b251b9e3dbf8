#include "window/scene/Logo.h"

#include "window/app/toolkit/TBitmap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

void DrawLogo(TBitmap& picture)
{
    picture.SetPixelFormat(TPixelFormat::pf24bit);
    picture.SetWidth(100);
    picture.SetHeight(35);

    // Drawn in 32 bits for smooth edges, then copied into the 24-bit picture.
    QImage logo(100, 35, QImage::Format_RGB32);
    logo.fill(QColor(134, 134, 134));
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // A ray bouncing inside the frame, behind the letters.
    const QPointF bounces[] = {{-1, 11}, {60, 0}, {100, 17}, {13, 33}, {28, -1}};
    painter.setPen(QPen(QColor(29, 162, 255), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(bounces, 5);

    QFont face(QStringLiteral("DejaVu Serif"));
    face.setStyleHint(QFont::Serif);
    face.setItalic(true);
    face.setPixelSize(17);
    const QString name = QStringLiteral("Photonwalk");
    // Stretch the letters to fill x 2 .. 97 whatever the face's own width.
    const QRectF ink = QFontMetricsF(face).tightBoundingRect(name);
    const double widthScale = 95.0 / ink.width();
    QPainterPath letters;
    letters.addText(0, 0, face, name);
    QTransform place;
    place.translate(2.0 - ink.left() * widthScale, 21.0);
    place.scale(widthScale, 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(place.map(letters));
    painter.end();

    const QImage bgr = logo.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < 35; ++y)
        std::copy_n(bgr.constScanLine(y), 300, picture.ScanLine(y));
}
