// The stray-light study window: angle range and step, 開始 and 中止 with a progress bar, and a
// chart of the share of light reaching the eyepiece, one pair of curves per run.
#pragma once

#include "scene/ScenePlane.h"
#include "study/StrayLightStudy.h"
#include "scene/SceneReflectance.h"
#include "scenefile/StudyPlaces.h"

#include <QFutureWatcher>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QChart;
class QChartView;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLogValueAxis;
class QProgressBar;
class QPushButton;
class QValueAxis;

// What a run studies: the plane, where light reaches the eyepiece and where it comes in, and
// what the walls scatter.
struct StudiedScene {
    ScenePlane plane;
    StudyPlaces places;
    SceneReflectance reflectance = {};
};

class StudyWindow : public QWidget {
    Q_OBJECT
public:
    // `currentScene` gives the scene to study; it is copied when 開始 is pressed, so a run after a
    // scene edit or a new scene studies that one.
    StudyWindow(QWidget* parent, std::function<StudiedScene()> currentScene);
    ~StudyWindow() override;

    bool Running() const;
    int Runs() const { return runs_; }
    const std::vector<AngleCounts>& LastCounts() const { return last_; }
    // Where the last run's scattered light came from.
    const WallSources& LastSources() const { return lastSources_; }
    QChart* Chart() const { return chart_; }

    // Writes the chart as PNG or SVG (by the file's suffix) or the last run's numbers as CSV,
    // whole or not at all; false, with the reason in *error, when that is not possible.
    bool SaveChart(const QString& path, QString* error) const;
    bool SaveCsv(const QString& path, QString* error) const;
    // The same for a chosen file, as the buttons do after their dialog; false after a warning box.
    bool SaveChartTo(const QString& path);
    bool SaveCsvTo(const QString& path);

    // The share of the light entering that reaches the eyepiece directly, and after scattering:
    // each fan ray carries 1/126 of the light of the ray it came from.
    static double DirectShare(const AngleCounts& c);
    static double ScatteredShare(const AngleCounts& c);

signals:
    void RunFinished();

private:
    void Start();
    void Cancel();
    void Finished();
    void AddCurves(const std::vector<AngleCounts>& counts);
    static bool Write(const QString& path, QByteArrayView content, QString* error);
    void AskAndSaveChart();
    void AskAndSaveCsv();

    std::function<StudiedScene()> currentScene_;
    QDoubleSpinBox* from_;
    QDoubleSpinBox* to_;
    QDoubleSpinBox* step_;
    QCheckBox* secondBounce_; // checked: the run follows scattered light to a second wall
    QPushButton* start_;
    QPushButton* cancel_;
    QPushButton* saveChart_;
    QPushButton* saveCsv_;
    QProgressBar* progress_;
    QLabel* status_;
    QChart* chart_;
    QChartView* view_;
    QValueAxis* angleAxis_;
    QLogValueAxis* shareAxis_;

    std::unique_ptr<MaterialBytes> plane_;
    std::atomic<bool> cancelRequested_{false};
    std::atomic<int> progressPermille_{0};
    QFutureWatcher<std::vector<AngleCounts>> watcher_;
    std::vector<AngleCounts> last_;
    WallSources runSources_, lastSources_; // the running study's (its thread's alone until it ends), the last run's
    int runBounces_ = 1, lastBounces_ = 1; // of the run going on, and of last_
    int runs_ = 0;
    double smallestShare_ = 1;
};

// Opens a study window over `parent` (a new one each call; it deletes itself when closed).
StudyWindow* OpenStudyWindow(QWidget* parent, std::function<StudiedScene()> currentScene);
