// The study window: runs the sweep on a pool thread, polls its progress, draws the curves.
#include "window/studywindow/StudyWindow.h"

#include "window/app/toolkit/MessageBox.h"
#include "kernel/study/AngleRange.h"
#include "window/studywindow/AngleMark.h"
#include "window/studywindow/ChartPointer.h"
#include "window/studywindow/FittedTitle.h"
#include "window/studywindow/RunNames.h"
#include "window/studywindow/RunsCsv.h"
#include "window/studywindow/SlideChart.h"
#include "window/studywindow/StudyPlacement.h"
#include "document/wholefile/WholeFile.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QAbstractAxis>
#include <QCloseEvent>
#include <QGraphicsLayout>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsEllipseItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPromise>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <new>
#include <system_error>

namespace {

// How far from a studied point, in pixels, the pointer still shows its value.
constexpr double kPointerReach = 12;

// The range comes before the value, because a spin box clamps what it is given: under its default
// minimum of 0, a start value of -15 would turn into 0.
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

// Builds the widgets, then the chart with its ring and angle line, then the connections. The first
// Refill runs before plotAreaChanged is connected, since the slots on that signal use the ring and
// the angle line, which are made after it.
StudyWindow::StudyWindow(QWidget* parent, std::function<StudiedScene()> currentScene)
    // A tool window: the window manager keeps it above its main window, and it does not hold that one up.
    : QWidget(parent, Qt::Tool), currentScene_(std::move(currentScene))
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
    // The window keeps its runs while the program runs; a new comparison starts from an empty chart.
    clear_ = new QPushButton(QCoreApplication::translate("StudyWindow", "グラフを消去"));
    clear_->setObjectName(QStringLiteral("clear"));
    saveChart_->setEnabled(false);
    saveCsv_->setEnabled(false);
    clear_->setEnabled(false);
    progress_ = new QProgressBar;
    // The bar counts in thousandths, the unit of progressPermille_.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    status_ = new QLabel(QCoreApplication::translate("StudyWindow", "角度の範囲と刻みを選んで「開始」を押してください。"));
    status_->setObjectName(QStringLiteral("status"));

    // Direct light is a large share or none, scattered light a small one: a log axis shows both.
    chart_ = new QChart;
    view_ = new QChartView(chart_);
    Refill();
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(640, 400);
    // Without tracking, moves would arrive only while a button is held. The filter sits on the
    // viewport because that is the widget receiving the view's mouse events.
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    pointed_ = new QLabel;
    pointed_->setObjectName(QStringLiteral("pointed"));
    pointed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The circle is centred on its own origin, so setting its position to a point's place puts the
    // ring around that point. As a child of the chart it takes chart coordinates.
    mark_ = new QGraphicsEllipseItem(QRectF(-7, -7, 14, 14), chart_);
    mark_->setPen(QPen(Qt::black, 1.5));
    mark_->setZValue(1000); // over the curves
    mark_->hide();
    // A new size moves every point away from the ring.
    connect(chart_, &QChart::plotAreaChanged, this, [this] { ShowPointed(std::nullopt); });
    angleMark_ = std::make_unique<AngleMark>(*chart_);
    connect(chart_, &QChart::plotAreaChanged, this, [this] { angleMark_->Follow(); });
    // A larger text or a narrower window: the titles take more lines, not lose their ends.
    connect(chart_, &QChart::plotAreaChanged, this, &StudyWindow::FitTitles);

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
    saving->addWidget(clear_);
    saving->addStretch(1);
    saving->addWidget(saveChart_);
    saving->addWidget(saveCsv_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addWidget(view_, 1);
    layout->addWidget(pointed_);
    layout->addLayout(saving);

    connect(start_, &QPushButton::clicked, this, &StudyWindow::Start);
    connect(cancel_, &QPushButton::clicked, this, &StudyWindow::Cancel);
    connect(saveChart_, &QPushButton::clicked, this, &StudyWindow::AskAndSaveChart);
    connect(saveCsv_, &QPushButton::clicked, this, &StudyWindow::AskAndSaveCsv);
    connect(clear_, &QPushButton::clicked, this, &StudyWindow::Clear);
    connect(&watcher_, &QFutureWatcher<std::vector<AngleCounts>>::finished, this, &StudyWindow::Finished);
    // The working threads only store a number; the window reads it at its own pace.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] { progress_->setValue(progressPermille_.load()); });
    poll->start(50);
}

// The study writes its progress, sources and memory flag through this window and reads plane_, so
// it has to end before the members go. The flag is set first, or the wait would last for the whole
// sweep.
StudyWindow::~StudyWindow()
{
    cancelRequested_ = true;
    watcher_.waitForFinished();
}

// True from the promise's start until its finish. It can turn false shortly before Finished is
// called, as that call comes through the event loop; the start and clear buttons stay disabled
// until then.
bool StudyWindow::Running() const { return watcher_.isRunning(); }

// Without runs a static empty value is returned, so the reference is valid either way. One into
// runs_ holds only until the next run is added or the chart is cleared; the same goes for
// LastCounts.
const WallSources& StudyWindow::LastSources() const
{
    static const WallSources none;
    return runs_.empty() ? none : runs_.back().sources;
}

const std::vector<AngleCounts>& StudyWindow::LastCounts() const
{
    static const std::vector<AngleCounts> none;
    return runs_.empty() ? none : runs_.back().counts;
}

// Text and ring change together: a value shows both, none empties the text and hides the ring.
void StudyWindow::ShowPointed(const std::optional<PointedValue>& value)
{
    pointed_->setText(value ? PointedText(*value) : QString());
    mark_->setVisible(value.has_value());
    if (value)
        mark_->setPos(value->at);
}

void StudyWindow::MarkAngle(std::optional<double> degrees) { angleMark_->Show(degrees); }

// Closing only asks a running study to stop. Finished still arrives later and sets the buttons
// right for the next opening.
void StudyWindow::closeEvent(QCloseEvent* event)
{
    Cancel();
    QWidget::closeEvent(event);
}

// FillStudyChart deletes the old axes, so titles_ has to be rebuilt at once with the new ones. It
// keeps the unbroken texts, from which FitTitles starts each time; starting from fitted titles
// would keep their old line breaks in a wider window.
void StudyWindow::Refill()
{
    FillStudyChart(*chart_, runs_);
    titles_.clear();
    titles_.emplace_back(chart_, chart_->title());
    for (QAbstractAxis* axis : chart_->axes())
        titles_.emplace_back(axis, axis->titleText());
    FitTitles();
}

void StudyWindow::FitTitles()
{
    // Setting a title can change the plot area, whose signal leads back here. The flag ends that
    // circle after the first round.
    if (fitting_)
        return;
    fitting_ = true;
    qreal left = 0, top = 0, right = 0, bottom = 0;
    if (chart_->layout())
        chart_->layout()->getContentsMargins(&left, &top, &right, &bottom);
    // The chart's title has the width left inside both the layout's and the chart's margins: at
    // 800 pixels, with 10 and 20 on each side, that is 740.
    const qreal across = chart_->size().width() - left - right - chart_->margins().left() - chart_->margins().right();
    for (const auto& [owner, text] : titles_) {
        if (owner == chart_) {
            chart_->setTitle(FittedTitle(text, chart_->titleFont(), across));
        } else if (auto* axis = qobject_cast<QAbstractAxis*>(owner)) {
            // The vertical axis's title is drawn turned, so its lines run along the plot's height.
            const qreal room = axis->orientation() == Qt::Horizontal ? chart_->plotArea().width() : chart_->plotArea().height();
            axis->setTitleText(FittedTitle(text, axis->titleFont(), room));
        }
    }
    fitting_ = false;
}

bool StudyWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport() && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)) {
        std::optional<PointedValue> value;
        if (event->type() == QEvent::MouseMove) {
            // The pointer goes from viewport pixels to the scene and on to the chart's
            // coordinates, the ones ValueNear measures in.
            const QPointF inScene = view_->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
            value = ValueNear(*chart_, chart_->mapFromScene(inScene), kPointerReach);
        }
        // On Leave the value is still empty, which clears the text and the ring.
        ShowPointed(value);
    }
    // The event is only watched, not consumed, so the chart view still handles it.
    return QWidget::eventFilter(watched, event);
}

// Checks the range and the scene first, so a refusal changes only the status text. After that it
// sets up running_, the flags and the buttons, and hands the sweep to a thread; Finished picks up
// the result.
void StudyWindow::Start()
{
    if (Running())
        return;
    // The boxes' values are written with their own decimals, for example "-15.00:15.00:0.50", so
    // the parser gets the numbers as displayed, with a decimal point in any locale.
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(QString::number(from_->value(), 'f', from_->decimals()),
                                  QString::number(to_->value(), 'f', to_->decimals()),
                                  QString::number(step_->value(), 'f', step_->decimals()));
    AngleRange range = ParseAngleRange(text.toStdString());
    if (range.problem) {
        // Any problem other than a reversed range is reported as too many angles.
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
    // A running study reads through a pointer to the old plane, which this assignment destroys;
    // the early return at the top keeps the two apart.
    plane_ = std::make_unique<MaterialBytes>(scene.plane);
    QStringList earlier;
    for (const FinishedRun& run : runs_)
        earlier << run.name;
    const int bounces = secondBounce_->isChecked() ? 2 : 1;
    // The values follow the order of FinishedRun's fields, so a new field there has to be matched
    // here. Counts and sources start empty and are filled in by Finished.
    running_ = {RunName(RunSceneName(scene.name), scene.reflectance, WallsCarryTheirOwn(scene.plane, scene.reflectance), earlier, bounces),
                RunSceneName(scene.name), {}, bounces, {}, scene.accepted};
    // Still set after an earlier cancel, the flag would call off the new study from its start.
    cancelRequested_ = false;
    progressPermille_ = 0;
    start_->setEnabled(false);
    clear_->setEnabled(false);
    cancel_->setEnabled(true);
    status_->setText(QCoreApplication::translate("StudyWindow", "「%1」を解析中: %2 個の角度…").arg(running_.name, QString::number(range.angles.size())));
    const MaterialBytes* plane = plane_.get();
    // QPromise can only be moved, while the lambda below must be copyable: the thread gets a copy
    // and the original remains for the fallback. Hence the shared pointer.
    auto promise = std::make_shared<QPromise<std::vector<AngleCounts>>>();
    watcher_.setFuture(promise->future());
    // Started before the thread exists, so Running() already holds while the thread is waiting for
    // its first turn.
    promise->start();
    ranOutOfMemory_ = false;
    // Scene data is captured by value, so edits to the document during the sweep do not reach
    // these copies. The plane goes in as a pointer and lives in plane_.
    const auto study = [this, promise, plane, places = scene.places, reflectance = scene.reflectance,
                        angles = std::move(range.angles), bounces] {
        StudyOptions options;
        options.bounces = bounces;
        options.cancel = &cancelRequested_;
        options.sources = &runSources_;
        options.progress = [this](double share) {
            // Cut down to whole thousandths: a share of 0.4567 becomes 456.
            const int permille = static_cast<int>(share * 1000);
            int seen = progressPermille_.load();
            // Keeps the largest share reported, since reports may come from several threads out of
            // order. With 500 stored, a late 480 ends the loop without storing; after a failed
            // exchange, seen holds the current value and is compared again.
            while (seen < permille && !progressPermille_.compare_exchange_weak(seen, permille)) {
            }
        };
        std::vector<AngleCounts> counts;
        try {
            counts = RunStudy({*plane, places.primary, places.eyepiece, places.entrance, reflectance, places.acceptance}, angles, options);
        } catch (const std::bad_alloc&) {
            // An exception leaving a thread's function would end the program. The flag tells this
            // case from a cancel, as both hand over empty counts, and the partly gathered sources
            // are dropped.
            ranOutOfMemory_ = true;
            runSources_ = {};
        }
        // Added even when empty, because Finished asks the watcher for a result and needs one to
        // be there.
        promise->addResult(std::move(counts));
        // Comes last: Finished may run from here on and reads runSources_ and ranOutOfMemory_, so
        // nothing may write to them afterwards.
        promise->finish();
    };
    // A thread of its own keeps the window answering; where the system gives none, the study runs
    // here, the window waiting for it, rather than waiting for a thread that never comes.
    try {
        // Assigning joins the previous run's thread, which has already finished its promise and
        // has only its return left.
        thread_ = std::jthread(study);
    } catch (const std::system_error&) {
        // Even then Finished is not called from inside this call: the watcher gets its notice
        // through the event loop, after Start has returned.
        study();
    }
}

// Only raises the flag; the buttons change in Finished. That one goes by the counts it receives,
// not by this flag, so a study that completes in spite of it is still added.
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
    // Noted before the counts are moved away below, after which their emptiness says nothing.
    const bool added = !counts.empty();
    start_->setEnabled(true);
    clear_->setEnabled(!counts.empty() || !runs_.empty());
    cancel_->setEnabled(false);
    // Asked before the test for empty counts, which is true here as well and would report a
    // cancel.
    if (ranOutOfMemory_) {
        progressPermille_ = 0;
        progress_->setValue(0);
        status_->setText(QCoreApplication::translate("StudyWindow", "メモリが足りないため、解析を続けられませんでした。グラフはそのままです。"));
    } else if (counts.empty()) {
        progressPermille_ = 0; // else the next poll would bring back the share done before 中止
        progress_->setValue(0);
        status_->setText(QCoreApplication::translate("StudyWindow", "中止しました。グラフはそのままです。"));
    } else {
        progress_->setValue(1000);
        // The thread's results join the name and scene that Start put in running_, and the whole
        // run moves into runs_. From then on running_ is spent, so the status text below takes the
        // name from runs_.back().
        running_.counts = std::move(counts);
        running_.sources = std::move(runSources_);
        runs_.push_back(std::move(running_));
        // The new curves can change both axes' ranges, so the ring's old place no longer fits and
        // the angle line must be placed again.
        Refill();
        ShowPointed(std::nullopt);
        angleMark_->Follow();
        saveChart_->setEnabled(true);
        saveCsv_->setEnabled(true);
        status_->setText(QCoreApplication::translate("StudyWindow", "「%1」の解析が終わりました (%2 個の角度)。").arg(runs_.back().name, QString::number(runs_.back().counts.size())));
    }
    // Signals go out last, when runs, chart and buttons agree, so a slot may query the window.
    // RunAdded comes only with a new run, RunFinished after a cancel or a lack of memory too.
    if (added)
        emit RunAdded(runs_.back());
    emit RunFinished();
}

// Does nothing during a study, whose end would otherwise put a run into the chart just emptied.
void StudyWindow::Clear()
{
    if (Running())
        return;
    runs_.clear();
    Refill();
    ShowPointed(std::nullopt);
    angleMark_->Follow();
    saveChart_->setEnabled(false);
    saveCsv_->setEnabled(false);
    clear_->setEnabled(false);
    // The poll copies this number into the bar every 50 ms, so resetting the bar alone would not
    // last.
    progressPermille_ = 0;
    progress_->setValue(0);
    status_->setText(QCoreApplication::translate("StudyWindow", "角度の範囲と刻みを選んで「開始」を押してください。"));
}

// The suffix chooses the format: "a.svg" and "a.SVG" become SVG, any other name or none becomes
// PNG. On failure *error holds the reason, from the encoder or from the write.
bool StudyWindow::SaveChart(const QString& path, QString* error) const
{
    // The whole chart in memory first, so that only the file write itself can fail on the disk.
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
        return Write(path, SlideChartSvg(runs_), error);
    const std::optional<QByteArray> png = SlideChartPng(runs_, error);
    return png && Write(path, *png, error);
}

bool StudyWindow::SaveCsv(const QString& path, QString* error) const
{
    const std::string csv = RunsCsv(runs_);
    // The view borrows the string's bytes, which live until Write has returned.
    return Write(path, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())), error);
}

// Returns true on success and leaves *error alone then; on failure it stores the reason there, so
// error must not be null.
bool StudyWindow::Write(const QString& path, QByteArrayView content, QString* error)
{
    // A FIFO nobody reads is refused rather than waited on: the window must not freeze.
    if (const auto failure = WriteWholeFile(path, content, Reader::Required)) {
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
                                                      tr("PNG 画像、1920 × 1080 (*.png);;SVG 画像 (*.svg)"));
    // An empty path means the dialog was cancelled.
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

// Creates the window on the first call for a parent and finds it again later. Only creation uses
// currentScene and works out a place, so a reopened window keeps its scene source and stays where
// the user put it.
StudyWindow* OpenStudyWindow(QWidget* parent, std::function<StudiedScene()> currentScene, const std::function<void(QWidget*)>& showInside)
{
    // One window for the main one: a second would only split the runs to compare between two charts.
    auto* window = parent ? parent->findChild<StudyWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new StudyWindow(parent, std::move(currentScene));
        // The new window has not been shown, so its own frame is not known yet; the parent's
        // stands in. With the parent's frame starting at 100 and its content at 108, the left
        // margin is 8.
        if (parent && parent->screen()) {
            // Its frame as the main window's is, around the size it asks for.
            const QMargins frame(parent->geometry().left() - parent->frameGeometry().left(), parent->geometry().top() - parent->frameGeometry().top(),
                                 parent->frameGeometry().right() - parent->geometry().right(), parent->frameGeometry().bottom() - parent->geometry().bottom());
            const QSize wanted = window->size().expandedTo(window->sizeHint()).grownBy(frame);
            if (const auto placed = StudyWindowFrame(parent->frameGeometry(), wanted, parent->screen()->availableGeometry())) {
                // The main window's frame differs only when it has to step aside.
                if (placed->main != parent->frameGeometry())
                    parent->move(placed->main.topLeft());
                // The placement reckons with whole frames, whereas resize takes the size without
                // one, so the margins come off again; move takes the frame's corner as it is.
                window->resize(placed->study.size().shrunkBy(frame));
                window->move(placed->study.topLeft());
            } else if (showInside) {
                // No room beside the main window: a panel inside it, which covers nothing of it.
                window->setWindowFlags(Qt::Widget);
            }
        }
    }
    // A window turned into a panel is no longer a top-level one, so later calls also come here and
    // pass it to showInside again.
    if (!window->isWindow() && showInside) {
        showInside(window);
        return window;
    }
    window->show();
    // For a window that is already open but covered or inactive, show alone would change nothing.
    window->raise();
    window->activateWindow();
    return window;
}
