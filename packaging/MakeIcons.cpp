// Build-time tool that renders the desktop icon of Photonwalk from the logo's motif:
// the logo's ray bouncing inside a grey square, under the logo's italic serif "P".
//
// Usage: photonwalk_icon <output dir> <size>...
// writes <output dir>/<size>x<size>/apps/photonwalk.png for each size, in the hicolor layout.
#include "window/app/toolkit/TBitmap.h"
#include "window/scene/Logo.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The colour of the logo's ray; the logo is checked to still contain it.
const QColor kRay(29, 162, 255);
const QColor kEdge(96, 96, 96);

QTextStream& Err()
{
    static QTextStream err(stderr);
    return err;
}

bool Fail(const QString& message)
{
    Err() << "photonwalk_icon: " << message << Qt::endl;
    return false;
}

struct Palette {
    QColor ground;
    QColor ray;
};

// Takes the ground from the logo itself so that the two cannot drift apart.
bool PaletteFromLogo(Palette& palette)
{
    TBitmap picture;
    DrawLogo(picture);
    const QImage& logo = picture.Image();
    if (logo.width() != 100 || logo.height() != 35)
        return Fail(QStringLiteral("the logo is %1 x %2, not 100 x 35").arg(logo.width()).arg(logo.height()));
    // The bottom-left corner lies away from the ray and the letters.
    palette.ground = logo.pixelColor(0, logo.height() - 1);
    palette.ray = kRay;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (logo.pixelColor(x, y) == kRay)
                return true;
    return Fail(QStringLiteral("the logo no longer shows a ray of colour %1; update the icon").arg(kRay.name()));
}

// The logo's face; a substitute would silently change the icon.
bool LetterFont(QFont& face)
{
    face = QFont(QStringLiteral("DejaVu Serif"));
    face.setItalic(true);
    face.setPixelSize(100);
    const QFontInfo found(face);
    if (found.family() != QStringLiteral("DejaVu Serif") || found.styleName() != QStringLiteral("Italic"))
        return Fail(QStringLiteral("DejaVu Serif Italic is not installed (fonts-dejavu-extra); found \"%1\" \"%2\"")
                        .arg(found.family(), found.styleName()));
    return true;
}

QImage Icon(int size, const Palette& palette, const QFont& face)
{
    const double s = size;
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Half-pixel inset so that the one-pixel outline falls on whole pixels.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0.5, 0.5, s - 1.0, s - 1.0), s * 0.16, s * 0.16);
    painter.fillPath(tile, palette.ground);

    painter.save();
    painter.setClipPath(tile);
    // The logo's path, stretched to a square: in from the left, off the top, the right, the
    // bottom, and out through the top; every bounce on a straight part of the edge.
    const QPointF bounces[] = {{-0.05, 0.30}, {0.62, 0.0}, {1.0, 0.52}, {0.22, 1.0}, {0.38, -0.05}};
    QPolygonF ray;
    for (const QPointF& point : bounces)
        ray << point * s;
    // Never thinner than 2 px, or it breaks up into grey specks at 16 px.
    painter.setPen(QPen(palette.ray, std::max(2.0, s * 0.05), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(ray);

    QPainterPath letter;
    letter.addText(0, 0, face, QStringLiteral("P"));
    const QRectF ink = letter.boundingRect();
    const double scale = s * 0.64 / ink.height();
    QTransform place;
    place.translate(s / 2, s / 2);
    place.scale(scale, scale);
    place.translate(-ink.center().x(), -ink.center().y());
    // The hairlines of the serif face vanish below 48 px unless thickened a little.
    const double thicken = size <= 16 ? 0.7 : size <= 32 ? 0.6 : 0.0;
    painter.setPen(thicken > 0 ? QPen(Qt::white, thicken) : QPen(Qt::NoPen));
    painter.setBrush(Qt::white);
    painter.drawPath(place.map(letter));
    painter.restore();

    // Drawn last so that the ray does not cover it where it bounces.
    painter.setPen(QPen(kEdge, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tile);
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    // Needs no display: fonts and painting work on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        Err() << "usage: photonwalk_icon <output dir> <size>..." << Qt::endl;
        return 2;
    }
    std::vector<int> sizes;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        bool ok = false;
        const int size = arguments[i].toInt(&ok);
        if (!ok || size < 16 || size > 1024) {
            Fail(QStringLiteral("size \"%1\" is not a whole number from 16 to 1024").arg(arguments[i]));
            return 2;
        }
        sizes.push_back(size);
    }

    Palette palette;
    QFont face;
    if (!PaletteFromLogo(palette) || !LetterFont(face))
        return 1;

    const QDir out(arguments[1]);
    for (const int size : sizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = out.filePath(folder + QStringLiteral("/photonwalk.png"));
        if (!out.mkpath(folder) || !Icon(size, palette, face).save(file, "PNG")) {
            Fail(QStringLiteral("cannot write %1").arg(file));
            return 1;
        }
    }
    return 0;
}
