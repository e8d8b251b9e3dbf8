// Drawing the study's chart off the screen, at the slide size, for PNG and SVG alike.
#include "window/studywindow/SlideChart.h"

#include "window/export/SvgTextFont.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QLegend>
#include <QPainter>
#include <QSvgGenerator>

#include <functional>

namespace {

QFont Sized(QFont font, int pixels, bool svg)
{
    font.setPixelSize(pixels);
    return svg ? SvgTextFont(font) : font;
}

// Lays out the chart of `runs` at the slide size in a scene of its own and hands it to `draw`.
void WithSlideChart(std::span<const FinishedRun> runs, bool svg, const std::function<void(QGraphicsScene&, const QChart&)>& draw)
{
    QGraphicsScene scene;
    auto* chart = new QChart; // the scene owns it
    scene.addItem(chart);
    FillStudyChart(*chart, runs, 2);
    chart->setTitleFont(Sized(chart->titleFont(), 40, svg));
    chart->legend()->setFont(Sized(chart->legend()->font(), 26, svg));
    chart->legend()->setAlignment(Qt::AlignBottom);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(Sized(axis->labelsFont(), 26, svg));
        axis->setTitleFont(Sized(axis->titleFont(), 28, svg));
    }
    chart->setGeometry(QRectF(QPointF(0, 0), kSlideSize));
    // The chart lays itself out when its layout is asked, not at once on a resize.
    chart->layout()->activate();
    scene.setSceneRect(QRectF(QPointF(0, 0), kSlideSize));
    draw(scene, *chart);
}

} // namespace

std::optional<QByteArray> SlideChartPng(std::span<const FinishedRun> runs, QString* error)
{
    QImage image(kSlideSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    WithSlideChart(runs, false, [&image](QGraphicsScene& scene, const QChart&) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
    });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        *error = writer.errorString();
        return std::nullopt;
    }
    return buffer.data();
}

QByteArray SlideChartSvg(std::span<const FinishedRun> runs)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WithSlideChart(runs, true, [&buffer](QGraphicsScene& scene, const QChart& chart) {
        QSvgGenerator generator;
        generator.setTitle(chart.title());
        generator.setOutputDevice(&buffer);
        generator.setSize(kSlideSize);
        generator.setViewBox(QRect(QPoint(0, 0), kSlideSize));
        QPainter painter(&generator);
        scene.render(&painter, QRectF(QPointF(0, 0), kSlideSize), scene.sceneRect());
    });
    return buffer.data();
}
