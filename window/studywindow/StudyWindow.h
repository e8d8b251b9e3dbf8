// The stray-light study window: angle range and step, 開始 and 中止 with a progress bar, and a
// chart of the share of light reaching the eyepiece, one pair of curves per run, named after its scene.
#pragma once

#include "kernel/scene/ScenePlane.h"
#include "kernel/study/StrayLightStudy.h"
#include "kernel/scene/SceneReflectance.h"
#include "document/scenefile/StudyPlaces.h"
#include "window/studywindow/StudyChart.h"

#include <QFutureWatcher>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class AngleMark;
class QChart;
class QChartView;
class QCheckBox;
class QDoubleSpinBox;
class QGraphicsEllipseItem;
struct PointedValue;
class QLabel;
class QProgressBar;
class QPushButton;

// What a run studies: the plane, where light reaches the eyepiece and where it comes in, and
// what the walls scatter.
struct StudiedScene {
    ScenePlane plane;
    StudyPlaces places;
    SceneReflectance reflectance = {};
    QString name = {}; // how the title calls it; empty for the built-in telescope
    bool accepted = false; // the scene names the eyepiece's cone: the chart shows the light within it
};

class StudyWindow : public QWidget {
    Q_OBJECT
public:
    // `currentScene` gives the scene to study; it is copied when 開始 is pressed, so a run after a
    // scene edit or a new scene studies that one.
    StudyWindow(QWidget* parent, std::function<StudiedScene()> currentScene);
    ~StudyWindow() override;

    bool Running() const;
    int Runs() const { return static_cast<int>(runs_.size()); }
    const std::vector<FinishedRun>& AllRuns() const { return runs_; }
    const std::vector<AngleCounts>& LastCounts() const;
    // Where the last run's scattered light came from; empty before the first run.
    const WallSources& LastSources() const;
    QChart* Chart() const { return chart_; }
    QChartView* View() const { return view_; }
    // The ring round the point under the pointer, in the chart's coordinates; hidden when none.
    const QGraphicsEllipseItem* PointedMark() const { return mark_; }
    // A line across the chart at `degrees` (the starlight dialog's angle), or none.
    void MarkAngle(std::optional<double> degrees);
    const AngleMark& MarkedAngle() const { return *angleMark_; }

    // Writes the chart as PNG or SVG (by the file's suffix) at the slide size, or every run's
    // numbers as CSV, whole or not at all; false, with the reason in *error, when that is not possible.
    bool SaveChart(const QString& path, QString* error) const;
    bool SaveCsv(const QString& path, QString* error) const;
    // The same for a chosen file, as the buttons do after their dialog; false after a warning box.
    bool SaveChartTo(const QString& path);
    bool SaveCsvTo(const QString& path);

signals:
    void RunFinished();
    // A run ended whole and was added to the chart, as the last of AllRuns().
    void RunAdded(const FinishedRun& run);

protected:
    // Closing cancels a run under way; the window and its runs stay for the next 解析 > 迷光の角度特性….
    void closeEvent(QCloseEvent* event) override;
    // The value under the pointer, from the chart view's mouse moves.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();
    void Cancel();
    void Clear(); // グラフを消去: every run goes
    void ShowPointed(const std::optional<PointedValue>& value);
    // Fills the chart with the runs, then fits its titles.
    void Refill();
    // Breaks the chart's and the axes' titles into lines where one line would not fit.
    void FitTitles();
    void Finished();
    static bool Write(const QString& path, QByteArrayView content, QString* error);
    void AskAndSaveChart();
    void AskAndSaveCsv();

    std::function<StudiedScene()> currentScene_;
    QDoubleSpinBox* from_;
    QDoubleSpinBox* to_;
    QDoubleSpinBox* step_;
    QCheckBox* secondBounce_;
    QPushButton* start_;
    QPushButton* cancel_;
    QPushButton* saveChart_;
    QPushButton* saveCsv_;
    QPushButton* clear_;
    QProgressBar* progress_;
    QLabel* status_;
    QLabel* pointed_;
    QGraphicsEllipseItem* mark_; // a ring round the point the label tells of
    std::unique_ptr<AngleMark> angleMark_;
    QChart* chart_;
    QChartView* view_;
    std::vector<std::pair<QObject*, QString>> titles_; // the chart's and each axis's title, whole
    bool fitting_ = false;

    std::unique_ptr<MaterialBytes> plane_;
    std::atomic<bool> cancelRequested_{false};
    std::atomic<int> progressPermille_{0};
    QFutureWatcher<std::vector<AngleCounts>> watcher_;
    std::jthread thread_; // the last study's, when the system gave it one
    std::atomic<bool> ranOutOfMemory_{false}; // the running study's, set by its thread
    std::vector<FinishedRun> runs_;
    FinishedRun running_; // the run under way, named when 開始 was pressed
    WallSources runSources_; // the running study's, its thread's alone until it ends
};

// Shows the study window for `parent`, not modal: the one already made for `parent`, brought
// forward, or else a new one that studies `currentScene`. A new one opens beside `parent`, kept
// above it, where the screen has room; else, given `showInside`, inside `parent` as a child widget
// that `showInside` shows (and shows again when asked for again).
StudyWindow* OpenStudyWindow(QWidget* parent, std::function<StudiedScene()> currentScene,
                             const std::function<void(QWidget*)>& showInside = {});
