// The study window: runs the sweep on a pool thread, polls its progress, draws the curves.
#include "studywindow/StudyWindow.h"

#include "app/toolkit/MessageBox.h"
#include "study/AngleRange.h"
#include "study/StudyCsv.h"
#include "trace/ScatterFan.h"
#include "wholefile/WholeFile.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgGenerator>
#include "export/SvgTextFont.h"
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <cmath>

namespace {

constexpr int kFanRays = 126;

QDoubleSpinBox* AngleBox(double value, double low, double high, const QString& name)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QCoreApplication::translate("StudyWindow", " °"));
    box->setValue(value);
    return box;
}

} // namespace

double StudyWindow::DirectShare(const AngleCounts& c)
{
    return c.rays ? static_cast<double>(c.directEyepiece) / static_cast<double>(c.rays) : 0;
}

double StudyWindow::ScatteredShare(const AngleCounts& c)
{
    return c.rays ? static_cast<double>(c.fanEyepiece) / (static_cast<double>(kFanRays) * static_cast<double>(c.rays)) : 0;
}

StudyWindow::StudyWindow(QWidget* parent, std::function<StudiedScene()> currentScene)
    : QWidget(parent, Qt::Window), currentScene_(std::move(currentScene))
{
    setWindowTitle(QCoreApplication::translate("StudyWindow", "迷光の角度特性"));
    from_ = AngleBox(-15, -89, 89, QStringLiteral("from"));
    to_ = AngleBox(15, -89, 89, QStringLiteral("to"));
    step_ = AngleBox(0.5, 0.01, 90, QStringLiteral("step"));
    secondBounce_ = new QCheckBox(QCoreApplication::translate("StudyWindow", "二回目の散乱"));
    secondBounce_->setObjectName(QStringLiteral("secondBounce"));
    secondBounce_->setToolTip(QCoreApplication::translate(
        "StudyWindow", "散乱光が当たった壁で、同じ法則でもう一度散乱させます（時間はおよそ 40 倍かかります）。"));
    start_ = new QPushButton(QCoreApplication::translate("StudyWindow", "開始"));
    start_->setObjectName(QStringLiteral("start"));
    cancel_ = new QPushButton(QCoreApplication::translate("StudyWindow", "中止"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setEnabled(false);
    saveChart_ = new QPushButton(QCoreApplication::translate("StudyWindow", "グラフを保存…"));
    saveCsv_ = new QPushButton(QCoreApplication::translate("StudyWindow", "数値を CSV で保存…"));
    saveChart_->setEnabled(false);
    saveCsv_->setEnabled(false);
    progress_ = new QProgressBar;
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    status_ = new QLabel(QCoreApplication::translate("StudyWindow", "角度の範囲と刻みを選んで「開始」を押してください。"));
    status_->setObjectName(QStringLiteral("status"));

    chart_ = new QChart;
    chart_->setTitle(QCoreApplication::translate("StudyWindow", "接眼部に届く光の割合"));
    angleAxis_ = new QValueAxis;
    angleAxis_->setTitleText(QCoreApplication::translate("StudyWindow", "入射角 (度、正は画面の下向き)"));
    angleAxis_->setRange(-15, 15);
    // Direct light is a large share or none, scattered light a small one: a log axis shows both.
    shareAxis_ = new QLogValueAxis;
    shareAxis_->setTitleText(QCoreApplication::translate("StudyWindow", "割合 (0 は描かない)"));
    shareAxis_->setLabelFormat(QStringLiteral("%g"));
    shareAxis_->setRange(1e-4, 1);
    chart_->addAxis(angleAxis_, Qt::AlignBottom);
    chart_->addAxis(shareAxis_, Qt::AlignLeft);
    view_ = new QChartView(chart_);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(640, 400);

    auto* range = new QFormLayout;
    range->addRow(QCoreApplication::translate("StudyWindow", "開始角"), from_);
    range->addRow(QCoreApplication::translate("StudyWindow", "終了角"), to_);
    range->addRow(QCoreApplication::translate("StudyWindow", "刻み"), step_);
    range->addRow(secondBounce_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(cancel_);
    buttons->addWidget(progress_, 1);
    auto* saving = new QHBoxLayout;
    saving->addStretch(1);
    saving->addWidget(saveChart_);
    saving->addWidget(saveCsv_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addWidget(view_, 1);
    layout->addLayout(saving);

    connect(start_, &QPushButton::clicked, this, &StudyWindow::Start);
    connect(cancel_, &QPushButton::clicked, this, &StudyWindow::Cancel);
    connect(saveChart_, &QPushButton::clicked, this, &StudyWindow::AskAndSaveChart);
    connect(saveCsv_, &QPushButton::clicked, this, &StudyWindow::AskAndSaveCsv);
    connect(&watcher_, &QFutureWatcher<std::vector<AngleCounts>>::finished, this, &StudyWindow::Finished);
    // The working threads only store a number; the window reads it at its own pace.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] { progress_->setValue(progressPermille_.load()); });
    poll->start(50);
}

StudyWindow::~StudyWindow()
{
    cancelRequested_ = true;
    watcher_.waitForFinished();
}

bool StudyWindow::Running() const { return watcher_.isRunning(); }

void StudyWindow::Start()
{
    if (Running())
        return;
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(QString::number(from_->value(), 'f', from_->decimals()),
                                  QString::number(to_->value(), 'f', to_->decimals()),
                                  QString::number(step_->value(), 'f', step_->decimals()));
    AngleRange range = ParseAngleRange(text.toStdString());
    if (range.problem) {
        status_->setText(range.problem == AngleRangeProblem::FromAfterTo
                             ? QCoreApplication::translate("StudyWindow", "開始角が終了角より大きいです。開始角 ≦ 終了角にしてください。")
                             : QCoreApplication::translate("StudyWindow", "角度が多すぎます。範囲を狭めるか刻みを大きくしてください。"));
        return;
    }
    const StudiedScene scene = currentScene_ ? currentScene_() : StudiedScene{nullptr, {}};
    if (!scene.plane) {
        status_->setText(QCoreApplication::translate("StudyWindow", "解析するシーンがありません。"));
        return;
    }
    plane_ = std::make_unique<MaterialBytes>(scene.plane);
    cancelRequested_ = false;
    progressPermille_ = 0;
    start_->setEnabled(false);
    cancel_->setEnabled(true);
    status_->setText(QCoreApplication::translate("StudyWindow", "解析中: %1 個の角度…").arg(range.angles.size()));
    const MaterialBytes* plane = plane_.get();
    runBounces_ = secondBounce_->isChecked() ? 2 : 1;
    watcher_.setFuture(QtConcurrent::run([this, plane, places = scene.places, reflectance = scene.reflectance,
                                          angles = std::move(range.angles), bounces = runBounces_] {
        StudyOptions options;
        options.bounces = bounces;
        options.cancel = &cancelRequested_;
        options.sources = &runSources_;
        options.progress = [this](double share) {
            const int permille = static_cast<int>(share * 1000);
            int seen = progressPermille_.load();
            while (seen < permille && !progressPermille_.compare_exchange_weak(seen, permille)) {
            }
        };
        return RunStudy({*plane, places.primary, places.eyepiece, places.entrance, reflectance}, angles, options);
    }));
}

void StudyWindow::Cancel()
{
    if (Running()) {
        cancelRequested_ = true;
        status_->setText(QCoreApplication::translate("StudyWindow", "中止しています…"));
    }
}

void StudyWindow::Finished()
{
    std::vector<AngleCounts> counts = watcher_.result();
    start_->setEnabled(true);
    cancel_->setEnabled(false);
    if (counts.empty()) {
        progress_->setValue(0);
        status_->setText(QCoreApplication::translate("StudyWindow", "中止しました。グラフはそのままです。"));
    } else {
        progress_->setValue(1000);
        last_ = std::move(counts);
        lastSources_ = std::move(runSources_);
        lastBounces_ = runBounces_;
        ++runs_;
        AddCurves(last_);
        saveChart_->setEnabled(true);
        saveCsv_->setEnabled(true);
        status_->setText(QCoreApplication::translate("StudyWindow", "%1 回目の解析が終わりました (%2 個の角度)。").arg(runs_).arg(last_.size()));
    }
    emit RunFinished();
}

void StudyWindow::AddCurves(const std::vector<AngleCounts>& counts)
{
    auto* direct = new QLineSeries;
    direct->setName(QCoreApplication::translate("StudyWindow", "直接光 (%1 回目)").arg(runs_));
    auto* scattered = new QLineSeries;
    scattered->setName(QCoreApplication::translate("StudyWindow", "散乱光 (%1 回目)").arg(runs_));
    // A log axis has no place for zero, so those angles are left out of a curve.
    for (const AngleCounts& c : counts) {
        for (auto [series, share] : {std::pair{direct, DirectShare(c)}, std::pair{scattered, ScatteredShare(c)}})
            if (share > 0) {
                series->append(c.angleDeg, share);
                smallestShare_ = std::min(smallestShare_, share);
            }
    }
    for (QLineSeries* series : {direct, scattered}) {
        chart_->addSeries(series);
        series->attachAxis(angleAxis_);
        series->attachAxis(shareAxis_);
    }
    const double low = std::min(angleAxis_->min(), counts.front().angleDeg);
    const double high = std::max(angleAxis_->max(), counts.back().angleDeg);
    angleAxis_->setRange(low, high > low ? high : low + 1);
    shareAxis_->setRange(std::pow(10.0, std::floor(std::log10(smallestShare_))), 1);
}

bool StudyWindow::SaveChart(const QString& path, QString* error) const
{
    // The whole chart in memory first, so that only the file write itself can fail on the disk.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(view_->size());
        generator.setViewBox(QRect(QPoint(0, 0), view_->size()));
        generator.setTitle(chart_->title());
        // For the file only, the chart's texts in fonts other programs have whole; then as they were.
        const QFont title = chart_->titleFont(), legend = chart_->legend()->font();
        std::vector<std::pair<QFont, QFont>> axes;
        for (QAbstractAxis* axis : chart_->axes())
            axes.emplace_back(axis->labelsFont(), axis->titleFont());
        chart_->setTitleFont(SvgTextFont(title));
        chart_->legend()->setFont(SvgTextFont(legend));
        for (std::size_t i = 0; i < axes.size(); ++i) {
            chart_->axes()[static_cast<qsizetype>(i)]->setLabelsFont(SvgTextFont(axes[i].first));
            chart_->axes()[static_cast<qsizetype>(i)]->setTitleFont(SvgTextFont(axes[i].second));
        }
        QPainter painter(&generator);
        view_->render(&painter);
        painter.end();
        chart_->setTitleFont(title);
        chart_->legend()->setFont(legend);
        for (std::size_t i = 0; i < axes.size(); ++i) {
            chart_->axes()[static_cast<qsizetype>(i)]->setLabelsFont(axes[i].first);
            chart_->axes()[static_cast<qsizetype>(i)]->setTitleFont(axes[i].second);
        }
    } else {
        QImageWriter writer(&buffer, "png");
        if (!writer.write(view_->grab().toImage())) {
            *error = writer.errorString();
            return false;
        }
    }
    return Write(path, buffer.data(), error);
}

bool StudyWindow::SaveCsv(const QString& path, QString* error) const
{
    const std::string csv = StudyCsv(last_, lastBounces_);
    return Write(path, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())), error);
}

bool StudyWindow::Write(const QString& path, QByteArrayView content, QString* error)
{
    if (const auto failure = WriteWholeFile(path, content)) {
        *error = failure->reason;
        return false;
    }
    return true;
}

bool StudyWindow::SaveChartTo(const QString& path)
{
    QString error;
    if (SaveChart(path, &error))
        return true;
    ShowWarning(this, windowTitle(), tr("グラフを %1 に保存できません: %2\n書き込める場所とディスクの空きを確かめてください。").arg(path, error));
    return false;
}

bool StudyWindow::SaveCsvTo(const QString& path)
{
    QString error;
    if (SaveCsv(path, &error))
        return true;
    ShowWarning(this, windowTitle(), tr("数値を %1 に保存できません: %2\n書き込める場所とディスクの空きを確かめてください。").arg(path, error));
    return false;
}

void StudyWindow::AskAndSaveChart()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("グラフを保存"), tr("迷光.png"),
                                                      tr("PNG 画像 (*.png);;SVG 画像 (*.svg)"));
    if (!path.isEmpty())
        SaveChartTo(path);
}

void StudyWindow::AskAndSaveCsv()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("数値を保存"), tr("迷光.csv"),
                                                      QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        SaveCsvTo(path);
}

StudyWindow* OpenStudyWindow(QWidget* parent, std::function<StudiedScene()> currentScene)
{
    auto* window = new StudyWindow(parent, std::move(currentScene));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
