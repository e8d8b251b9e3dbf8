// A bare Qt window that stands in for the program in tools/pointer-cost.sh, to show what Qt and X
// cost a pointer move before any work of the program's own: the floor of a move's CPU.
//
// Build: c++ -std=c++20 -O2 -fPIC tools/pointer-floor.cpp $(pkg-config --cflags --libs Qt6Widgets) -o pointer-floor
// Run:   POINTER_FLOOR=none|fill|label tools/pointer-cost.sh ./pointer-floor
//   none:  moves are taken and nothing is done with them;
//   fill:  each move repaints a small opaque rectangle below the picture (no text);
//   label: each move writes a QLabel's text below the picture, as a read-out does.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>
#include <cstring>

namespace {

class Patch : public QWidget {
public:
    explicit Patch(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    bool odd = false;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), odd ? Qt::gray : Qt::lightGray); }
};

class Picture : public QWidget {
public:
    Picture(QWidget* parent, QByteArray mode) : QWidget(parent), mode_(std::move(mode)), label_(parent), patch_(parent)
    {
        setMouseTracking(true);
        setGeometry(0, 0, 1000, 700);
        label_.move(713, 719);
        patch_.setGeometry(713, 719, 80, 13);
    }

protected:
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
