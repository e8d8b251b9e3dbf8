// Comparing the screen with the scene layer over what lies beneath it.
#include "tests/support/ScreenLayers.h"

#include "window/app/Unit1.h"
#include "window/app/toolkit/TControls.h"

#include <QGuiApplication>
#include <QScreen>

QImage ScreenOfWindow()
{
    return QGuiApplication::primaryScreen()->grabWindow(Form1->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

long PixelsNotShowingTheLayers(const QImage& beneath, QPoint& first)
{
    const QImage screen = ScreenOfWindow();
    if (screen.width() < 1000 || screen.height() < 700)
        return 1000L * 700;
    const QImage& scene = Form1->Image2->Picture->Bitmap()->Image();
    const QPoint origin = Form1->Image2->mapTo(Form1, QPoint(0, 0));
    const QRgb transparent = scene.pixel(0, 699);
    long wrong = 0;
    first = QPoint(-1, -1);
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x) {
            const QRgb expected = scene.pixel(x, y) == transparent ? beneath.pixel(x, y) : scene.pixel(x, y);
            if ((screen.pixel(origin + QPoint(x, y)) & 0xFFFFFF) != (expected & 0xFFFFFF) && wrong++ == 0)
                first = QPoint(x, y);
        }
    return wrong;
}
