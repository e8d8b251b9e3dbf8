// A bare Qt window that stands in for the program in tools/pointer-cost.sh, to show what Qt and X
// cost a pointer move before any work of the program's own: the floor of a move's CPU.
//
// Build: c++ -std=c++20 -O2 -fPIC tools/pointer-floor.cpp $(pkg-config --cflags --libs Qt6Widgets) -o pointer-floor
// Run:   POINTER_FLOOR=none|fill|label|lines tools/pointer-cost.sh ./pointer-floor
//   none:  moves are taken and nothing is done with them;
//   fill:  each move repaints a small opaque rectangle below the picture (no text);
//   label: each move writes a QLabel's text below the picture, as a read-out does;
//   lines: each click draws the polylines of POINTER_FLOOR_LINES (a line each: the pen width, then
//          x,y points) into a 1000 x 700 image and repaints the region they cover, as the program
//          draws a scatter click's 127 rays; pointer-cost.sh writes that file from the program.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class Patch : public QWidget {
public:
    explicit Patch(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    bool odd = false;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), odd ? Qt::gray : Qt::lightGray); }
};

struct Polyline {
    int width;
    QPolygon points;
};

std::vector<Polyline> ReadPolylines(const QString& path)
{
    std::vector<Polyline> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() < 3)
            continue;
        Polyline line{fields[0].toInt(), {}};
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const QList<QByteArray> xy = fields[i].split(',');
            if (xy.size() == 2)
                line.points << QPoint(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

class Picture : public QWidget {
public:
    Picture(QWidget* parent, QByteArray mode) : QWidget(parent), mode_(std::move(mode)), label_(parent), patch_(parent)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, 1000, 700);
        label_.move(713, 719);
        patch_.setGeometry(713, 719, 80, 13);
        image_.fill(Qt::white);
        if (mode_ == "lines")
            lines_ = ReadPolylines(QString::fromLocal8Bit(qgetenv("POINTER_FLOOR_LINES")));
    }

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).drawImage(event->rect(), image_, event->rect()); }

    void mousePressEvent(QMouseEvent*) override
    {
        if (mode_ != "lines")
            return;
        QRect touched;
        {
            QPainter painter(&image_);
            odd_ = !odd_;
            for (const Polyline& line : lines_) {
                painter.setPen(QPen(odd_ ? Qt::red : Qt::blue, line.width));
                painter.drawPolyline(line.points);
                touched |= line.points.boundingRect().adjusted(-line.width, -line.width, line.width, line.width);
            }
        }
        update(touched);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (mode_ == "label") {
            label_.setText(QStringLiteral("終点 (%1,%2)").arg(at.x()).arg(at.y()));
            label_.resize(label_.sizeHint());
        } else if (mode_ == "fill") {
            patch_.odd = !patch_.odd;
            patch_.update();
        }
    }

private:
    QByteArray mode_;
    QLabel label_;
    Patch patch_;
    QImage image_{1000, 700, QImage::Format_RGB32};
    std::vector<Polyline> lines_;
    bool odd_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    // pointer-cost.sh asks the program whether it has an aim preview; this window has none.
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("pointer-floor: a bare window taking pointer moves");
        return 0;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Photonwalk")); // the title pointer-cost.sh looks for
    window.resize(1000, 745);
    Picture picture(&window, qgetenv("POINTER_FLOOR"));
    window.show();
    return app.exec();
}
