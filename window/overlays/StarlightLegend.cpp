// The starlight legend's rows, painted on a pale box in the picture's corner.
#include "window/overlays/StarlightLegend.h"

#include "document/drawing/StarlightPalette.h"
#include "document/history/ShownStarlights.h"
#include "window/app/toolkit/TImage.h"
#include "window/overlays/StarlightNames.h"
#include "window/session/Session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Lists the starlights now shown in a box at the picture's top right corner. A change of the
// session runs Update, which reads the starlights off the steps into shown_; Place then sizes the
// box from their names, and paintEvent draws one row for each. Placing and painting both work from
// shown_ and the same angle text, so the box measured is the box filled.
constexpr int kMargin = 6;  // inside the box, and between the box and the picture's edge
constexpr int kStroke = 22; // the colour's stroke before each angle

} // namespace

StarlightLegend::StarlightLegend(TImage& picture, Session& session) : QWidget(&picture), picture_(picture), session_(session)
{
    setObjectName(QStringLiteral("starlightlegend"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    picture.installEventFilter(this);
    session.OnChange([this] { Update(); });
    Update();
}

QStringList StarlightLegend::Names() const
{
    QStringList names;
    for (const StarlightInput& starlight : shown_)
        names << StarlightAngleText(starlight);
    return names;
}

void StarlightLegend::Update()
{
    // shown_ has to be renewed before Place, which measures its names. With none left the box is
    // hidden and keeps its old geometry.
    shown_ = ShownStarlights(session_.Steps(), session_.Done());
    const bool any = !shown_.empty();
    if (any) {
        Place();
        raise();
        update();
    }
    setVisible(any);
}

void StarlightLegend::Place()
{
    const QStringList names = Names();
    const QFontMetrics metrics = fontMetrics();
    // The box is as wide as its widest row: the heading alone, or a stroke, a gap and an angle.
    int widest = metrics.horizontalAdvance(QCoreApplication::translate("StarlightLegend", "星の光"));
    for (const QString& name : names)
        widest = std::max(widest, kStroke + kMargin + metrics.horizontalAdvance(name));
    // One row more than there are names, for the heading: two starlights at a font height of 16
    // give 3 * 16 + 12 = 60 pixels.
    const QSize size(widest + 2 * kMargin, (static_cast<int>(names.size()) + 1) * metrics.height() + 2 * kMargin);
    setGeometry(QRect(QPoint(picture_.width() - size.width() - kMargin, kMargin), size));
}

bool StarlightLegend::eventFilter(QObject* watched, QEvent* event)
{
    // Only the picture's width matters to the place, as the box hangs from the right edge. A
    // hidden legend is left alone, since Update places it again when there is something to show.
    if (watched == &picture_ && event->type() == QEvent::Resize && isVisible())
        Place();
    return false;
}

void StarlightLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 230));
    painter.setPen(QColor(120, 120, 120));
    // drawRect's outline reaches one pixel beyond the given width and height, so without the - 1
    // the right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics metrics = fontMetrics();
    int y = kMargin;
    painter.setPen(Qt::black);
    painter.drawText(QRect(kMargin, y, width() - 2 * kMargin, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("StarlightLegend", "星の光"));
    for (const StarlightInput& starlight : shown_) {
        y += metrics.height();
        const StarlightColours colours = StarlightColoursOf(starlight.order);
        // With a font height of 16 the first row starts at y 22 and its middle is 30: the band
        // covers rows 26 to 34 and the line rows 29 to 31.
        const int middle = y + metrics.height() / 2;
        // The fan's tint as a band, the main rays' colour as a line through it: as on the layer.
        painter.fillRect(QRect(kMargin, middle - 4, kStroke, 9), QColor::fromRgb(colours.fan));
        painter.fillRect(QRect(kMargin, middle - 1, kStroke, 3), QColor::fromRgb(colours.main));
        painter.setPen(QColor::fromRgb(colours.main));
        painter.drawText(QRect(kMargin + kStroke + kMargin, y, width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         StarlightAngleText(starlight));
    }
}
