// 表示 > 迷光の発生源: where the stray light comes from, over the picture: each wall pixel that sends
// light into the eyepiece in the colour of its share, the legend, and the ten strongest stretches
// of wall numbered on the map and listed. A layer of its own above the scene layer: it takes no
// pointer and is never part of the drawing, the exports or the counts.
#pragma once

#include "document/sources/DrawingSources.h"
#include "document/sources/SourcesScale.h"
#include "document/sources/WallStretches.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class Document;
class Session;
class TImage;

class SourcesView : public QWidget {
public:
    // A child of the scene layer, over all of it at any zoom; hidden until SetShown(true).
    SourcesView(TImage& sceneLayer, Document& document, Session& session);

    void SetShown(bool shown);
    bool Shown() const { return !isHidden(); }

    // The latest study run's sources (the run named `run`), shown instead of the drawing's until the
    // scene changes: a study of another scene would point at walls that are no longer there.
    void SetStudied(WallSources sources, const QString& run);
    bool FromStudy() const { return studied_.has_value(); }

    // What the view shows: the study's, or the drawing's since the last erase (counted when shown).
    const WallSources& Sources() const { return sources_; }
    const std::vector<WallStretch>& Stretches() const { return stretches_; }
    // The list as shown: a heading, then one line per stretch, strongest first.
    QStringList Lines() const;
    // In picture pixels: the box of the number of stretch `i`, and where the list stands, clear of
    // every numbered stretch, its number and the legend.
    QRectF NumberBox(std::size_t i) const;
    QRectF ListRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes what is to be shown again, from the study or from the drawing, and repaints.
    void Refresh();

    TImage& layer_;
    Document& document_;
    Session& session_;
    SessionSources drawing_;
    std::optional<WallSources> studied_;
    QString studiedRun_;
    WallSources sources_;
    std::vector<WallStretch> stretches_;
    SourcesScale scale_;
};
