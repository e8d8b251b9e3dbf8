// Painting the sources map, its legend and its stretches over the scene layer.
#include "window/sourcesview/SourcesView.h"

#include "window/app/toolkit/TImage.h"
#include "document/model/Document.h"
#include "window/session/Session.h"
#include "window/sourcesview/ListPlace.h"
#include "kernel/scene/ScenePlane.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace {

// A share of 1 as 100, to three significant digits: 0.1234 gives "12.3".
QString Percent(double share) { return QString::number(share * 100, 'g', 3); }

} // namespace

SourcesView::SourcesView(TImage& sceneLayer, Document& document, Session& session)
    : QWidget(&sceneLayer), layer_(sceneLayer), document_(document), session_(session)
{
    // Presses go through to the scene layer, which must go on taking them while the map covers it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(sceneLayer.rect());
    hide();
    // A child does not follow its parent's size by itself; eventFilter does it.
    sceneLayer.installEventFilter(this);
    // The session may call this after the view is gone; the guarded pointer is then null.
    session.OnChange([view = QPointer<SourcesView>(this)] {
        if (view)
            view->Refresh();
    });
    // The document may outlive the layer and this view with it.
    document.OnSceneChanged([view = QPointer<SourcesView>(this)] {
        if (!view)
            return;
        // Dropped before the refresh, which would otherwise show the old study again.
        view->studied_.reset();
        view->Refresh();
    });
}

void SourcesView::SetShown(bool shown)
{
    // Set first, since Refresh reads Shown() to choose between counting and rewinding.
    setVisible(shown);
    Refresh();
}

void SourcesView::SetStudied(WallSources sources, const QString& run)
{
    // Kept even while hidden, so a study that ends then appears at the next SetShown(true).
    studied_ = std::move(sources);
    studiedRun_ = run;
    Refresh();
}

void SourcesView::Refresh()
{
    if (!Shown()) {
        // Counted again when next shown: a press costs nothing here meanwhile.
        drawing_.Rewind(session_.Done());
        return;
    }
    // A study takes precedence, and the drawing is not followed while one is held. The stretches
    // and the scale come from sources_, so all three must change together.
    sources_ = studied_ ? *studied_ : drawing_.Follow(session_.Steps(), session_.Done(), document_.Eyepiece()).Result();
    stretches_ = StrongestStretches(sources_);
    scale_ = ScaleOf(sources_);
    update();
}

// Both paintEvent and ListRect call this, so the text painted and the box measured for it agree.
QStringList SourcesView::Lines() const
{
    QStringList lines;
    lines << (studied_ ? QCoreApplication::translate("Sources", "迷光の発生源: 解析「%1」").arg(studiedRun_)
                       : QCoreApplication::translate("Sources", "迷光の発生源: 消去してからの描画"));
    if (stretches_.empty()) {
        lines << QCoreApplication::translate("Sources", "接眼部へ迷光を送った壁はありません");
        return lines;
    }
    // Where the scene names the eyepiece's cone, each share is followed by its part within it.
    const bool cone = document_.SceneInUse().metadata.acceptanceDeg.has_value();
    // Summed over every pixel, not just the listed stretches, so the total can exceed the sum of
    // the lines below it.
    double all = 0, accepted = 0;
    for (const WallSource& pixel : sources_.pixels) {
        all += sources_.Share(pixel);
        accepted += sources_.AcceptedShare(pixel);
    }
    const auto withAccepted = [cone](double share, double acceptedShare) {
        return cone ? QCoreApplication::translate("Sources", "%1 %（受光角内 %2 %）").arg(Percent(share), Percent(acceptedShare))
                    : QCoreApplication::translate("Sources", "%1 %").arg(Percent(share));
    };
    lines << QCoreApplication::translate("Sources", "入った光のうち迷光として接眼部へ: %1").arg(withAccepted(all, accepted));
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        const WallStretch& s = stretches_[i];
        // Each arg fills the lowest marker left, so the order of the calls matters, and the
        // share's text must not have a digit right after a percent sign.
        lines << QCoreApplication::translate("Sources", "%1. %2  x %3–%4, y %5–%6")
                     .arg(i + 1)
                     .arg(withAccepted(s.share, s.acceptedShare))
                     .arg(s.box.left)
                     .arg(s.box.right)
                     .arg(s.box.top)
                     .arg(s.box.bottom);
    }
    return lines;
}

bool SourcesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &layer_ && event->type() == QEvent::Resize)
        setGeometry(layer_.rect());
    // The layer still gets its own resize event.
    return false;
}

void SourcesView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // From here on coordinates are picture pixels, as NumberBox and ListRect give them.
    painter.scale(layer_.ViewScale(), layer_.ViewScale());
    // Each pixel as a square five pixels wide, so that a wall's one-pixel face shows beside the
    // rays; the strongest painted last, on top.
    std::vector<const WallSource*> order;
    order.reserve(sources_.pixels.size());
    for (const WallSource& pixel : sources_.pixels)
        order.push_back(&pixel);
    // Pointers are sorted, leaving sources_ in its order; equal lights keep that order, so
    // overlaps look the same at every repaint.
    std::stable_sort(order.begin(), order.end(), [](const WallSource* a, const WallSource* b) { return a->light < b->light; });
    for (const WallSource* pixel : order)
        painter.fillRect(QRect(pixel->x - 2, pixel->y - 2, 5, 5), QColor::fromRgb(scale_.ColourOf(sources_.Share(*pixel))));

    // The stretches' numbers beside where their light comes from.
    painter.setFont(font());
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        const QRectF box = NumberBox(i);
        painter.fillRect(box, QColor(255, 255, 255, 220));
        painter.setPen(Qt::black);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
    }

    const QStringList lines = Lines();
    const QRectF list = ListRect();
    painter.fillRect(list, QColor(255, 255, 255, 230));
    painter.setPen(Qt::black);
    painter.drawRect(list);
    painter.drawText(list.adjusted(6, 3, -6, -3), Qt::AlignLeft | Qt::AlignTop, lines.join(QLatin1Char('\n')));

    // The legend in the screen's own pixels, so that it keeps every sign at any zoom.
    painter.resetTransform();
    // With the scaling gone, the legend's corner is multiplied by hand: at scale 2, a left of 10
    // lands at 20.
    const double scale = layer_.ViewScale();
    painter.drawImage(QPointF(kSourcesLegendBox.left() * scale, kSourcesLegendBox.top() * scale), SourcesLegend(scale_, font(), scale));
}

QRectF SourcesView::NumberBox(std::size_t i) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString number = QString::number(i + 1);
    // Five right of and five above the stretch's centre, taken as the text's baseline: a centre at
    // y 50 with an ascent of 10 puts the box's top at 35. `i` must be below stretches_.size().
    const QPointF at(stretches_[i].centreX + 5, stretches_[i].centreY - 5);
    return {at.x(), at.y() - metrics.ascent(), static_cast<qreal>(metrics.horizontalAdvance(number) + 4), static_cast<qreal>(metrics.height())};
}

QRectF SourcesView::ListRect() const
{
    const QFontMetrics metrics = fontMetrics();
    const QStringList lines = Lines();
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The margins match the insets paintEvent gives the text, 6 at each side and 3 above and
    // below: a widest line of 200 and three lines spaced 15 make 212 by 51.
    const QSizeF size(widest + 12, 6 + metrics.lineSpacing() * lines.size());
    // Clear of every numbered stretch (its pixels drawn five wide), its number and the legend.
    std::vector<QRectF> keepClear{QRectF(kSourcesLegendBox)};
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        const PixelRect& box = stretches_[i].box;
        // A square reaches two pixels past its centre pixel, whose own width adds one more on the
        // right and bottom: a box from 10 to 12 is kept clear from 8 to 15.
        keepClear.emplace_back(QPointF(box.left - 2, box.top - 2), QPointF(box.right + 3, box.bottom + 3));
        keepClear.push_back(NumberBox(i));
    }
    // Pixels outside the numbered stretches are not kept clear, so the list may cover some of
    // them.
    return ListPlace(size, keepClear, QRectF(0, 0, kPlaneWidth, kPlaneHeight));
}
