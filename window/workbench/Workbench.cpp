#include "window/workbench/Workbench.h"

#include "window/app/Unit1.h"
#include "window/app/settings/ProgramSettings.h"
#include "document/model/Version.h"
#include "window/app/toolkit/MessageBox.h"
#include "window/app/translations/Language.h"
#include "document/language/ChosenLanguage.h"
#include "window/export/CopyPicture.h"
#include "window/export/WindowContent.h"
#include "document/drawing/PictureFormats.h"
#include "window/export/PrintPicture.h"
#include "document/drawing/SavePicture.h"
#include "window/overlays/LabelsOverlay.h"
#include "window/overlays/PlacesOverlay.h"
#include "window/overlays/StarlightLegend.h"
#include "window/scene/ScenePicture.h"
#include "document/scenefile/SaveScene.h"
#include "document/scenefile/StudyPlaces.h"
#include "window/sceneswitch/EditorToolBar.h"
#include "window/starlight/StarlightDialog.h"
#include "window/starlight/DialogPlace.h"
#include "window/starlight/StarlightLive.h"
#include "document/history/MovedStarlight.h"
#include "window/studywindow/StudyWindow.h"
#include "window/workbench/HelpTexts.h"
#include "window/designer/TelescopeDialog.h"
#include "window/workbench/MenuTable.h"
#include "window/workbench/RecentScenes.h"
#include "window/sceneswitch/SaveOffer.h"
#include "window/workbench/SampleGallery.h"
#include "window/workbench/SampleNames.h"
#include "document/samples/SampleTexts.h"
#include "window/workbench/SceneFileFilter.h"
#include "window/zoom/TextSize.h"
#include "document/wholefile/OutputCheck.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <cmath>

namespace {

const QString kFolderKey = QStringLiteral("save/folder");
const QString kSceneFolderKey = QStringLiteral("scene/folder");
const QString kPreviewKey = QStringLiteral("view/preview");
const QString kArrivalsKey = QStringLiteral("view/arrivals");
const QString kTextSizeKey = QStringLiteral("view/textsize");
const QString kLabelsKey = QStringLiteral("view/labels");

// The samples in share/photonwalk/scenes beside the program's folder: bin/ when installed, and the
// build tree lays them out the same way.
QDir SampleFolder() { return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/photonwalk/scenes")); }

// The one local file of a drag, if it is one.
QString DroppedFile(const QMimeData* data)
{
    if (!data || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

} // namespace

Workbench::Workbench(TForm1& form)
    : QObject(&form), form_(form), document_(std::make_unique<Document>(BuiltInSceneShownIn(*form.Image2->Picture->Bitmap()))),
      session_(std::make_unique<Session>(form, *document_)), choices_(std::make_unique<ChoicesShown>(form, *document_)),
      scene_(std::make_unique<CurrentScene>(form, *document_)), editor_(new SceneEditor(*form.Image2, *scene_)),
      menuBar_(new QMenuBar(&form))
{
    std::map<std::string, QMenu*> menus;
    for (const MenuRow& row : MenuRows()) {
        QMenu*& menu = menus[row.menu];
        if (!menu)
            menu = menuBar_->addMenu(QCoreApplication::translate("Menu", row.menu));
        if (!row.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QCoreApplication::translate("Menu", row.caption));
        action->setCheckable(row.checked != nullptr);
        QList<QKeySequence> keys;
        for (QKeySequence::StandardKey key : row.keys)
            for (const QKeySequence& sequence : QKeySequence::keyBindings(key))
                if (!keys.contains(sequence))
                    keys << sequence;
        for (const char* extra : row.extraKeys)
            if (const QKeySequence sequence(QString::fromLatin1(extra)); !keys.contains(sequence))
                keys << sequence;
        action->setShortcuts(keys);
        // The keys work wherever the focus is in the window, the panel's controls included.
        action->setShortcutContext(Qt::WindowShortcut);
        form.addAction(action);
        connect(action, &QAction::triggered, this, [this, run = row.run] { (this->*run)(); });
        actions_[row.name] = action;
        if (std::string_view(row.name) == "openscene")
            menu->addMenu(SampleMenu());
        // The gallery beside the samples' submenu, then the recent scenes.
        if (std::string_view(row.name) == "samples") {
            recentMenu_ = menu->addMenu(QCoreApplication::translate("Workbench", "最近のシーン(&R)"));
            FillRecentMenu();
        }
        if (std::string_view(row.name) == "editscene")
            menu->addMenu(MaterialMenu());
        if (std::string_view(row.name) == "preview") {
            menu->addMenu(LanguageMenu());
            menu->addMenu(TextSizeMenu());
        }
    }
    // Every replacement of the scene the user starts, and closing, first offer an edited scene
    // for saving; the closing message comes only once the window really closes.
    scene_->BeforeReplacing([this] { return OfferToSaveScene(); });
    form.OnClose = [this, closing = form.OnClose](TObject* sender, TCloseAction& action) {
        if (!OfferToSaveScene()) {
            action = caNone;
            return;
        }
        if (closing)
            closing(sender, action);
    };
    form.setAcceptDrops(true);
    form.installEventFilter(this);
    // The panel keeps its 1000 x 745 and its controls their places; the menu bar lies above it.
    menuBar_->setGeometry(0, 0, form.Panel1->width(), menuBar_->sizeHint().height());
    // The status line lies below the panel, which keeps its size.
    status_ = new StatusLine(form, *session_, *document_);
    density_ = new DensityView(form, *session_);
    // Above the density view: the marks show over either picture.
    arrivals_ = new ArrivalsView(form, *document_, *session_);
    optics_ = new OpticsOverlay(*form.Image2, *document_);
    sources_ = new SourcesView(*form.Image2, *document_, *session_);
    document_->OnSceneChanged([this] { ++sceneChanges_; });
    zoom_ = new WindowZoom(form, *menuBar_, status_);
    zoom_->OnChange([this] { UpdateEntries(); });
    places_ = new PlacesOverlay(*form.Image2, *document_);
    labels_ = new LabelsOverlay(*form.Image2, *document_);
    labels_->SetShown(ProgramSettings().value(kLabelsKey, false).toBool());
    new StarlightLegend(*form.Image2, *session_);
    new EditorToolBar(*menuBar_, *editor_, *actions_.at("editscene"), menuBar_->findChild<QMenu*>(QStringLiteral("materials"))->actions(), *status_);
    preview_ = std::make_unique<AimPreview>(form, *document_, *session_, [this] { return editor_->Active(); });
    preview_->OnChange([this] { status_->SetPreview(preview_->Counts()); });
    SetPreview(ProgramSettings().value(kPreviewKey, false).toBool());
    SetArrivals(ProgramSettings().value(kArrivalsKey, false).toBool());
    // The preview's button beside the menus, as high as they are, so the panel keeps its place.
    previewButton_ = new QToolButton(menuBar_);
    previewButton_->setDefaultAction(actions_.at("preview"));
    previewButton_->setAutoRaise(true);
    previewButtonHeight_ = menuBar_->sizeHint().height();
    previewButton_->setMaximumHeight(previewButtonHeight_);
    menuBar_->setCornerWidget(previewButton_);
    session_->OnChange([this] { UpdateEntries(); });
    const int textSize = ProgramSettings().value(kTextSizeKey, 100).toInt();
    SetTextSize(KnownTextSize(textSize) ? textSize : 100);
    UpdateEntries();
}

Workbench::~Workbench() = default;

QAction* Workbench::Action(const char* name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void Workbench::UpdateEntries()
{
    for (const MenuRow& row : MenuRows())
        if (row.caption) {
            if (row.enabled)
                actions_.at(row.name)->setEnabled((this->*row.enabled)());
            if (row.checked)
                actions_.at(row.name)->setChecked((this->*row.checked)());
        }
}

void Workbench::SavePictureAs()
{
    QSettings settings = ProgramSettings();
    QString folder = settings.value(kFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QStringList filters;
    for (const PictureFormat& format : PictureFormats())
        filters << QCoreApplication::translate("Saving", format.filter);
    QFileDialog dialog(&form_, QCoreApplication::translate("Workbench", "画像を保存"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromLatin1(PictureFormats().front().extension));
    dialog.selectFile(QStringLiteral("photonwalk.png"));
    // The overwrite question comes after the refusal of the scene's own file, which it must not offer.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an extension takes that of the chosen filter.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters](const QString& filter) {
        dialog.setDefaultSuffix(QString::fromLatin1(PictureFormats()[static_cast<std::size_t>(filters.indexOf(filter))].extension));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
    if (const auto refusal = RefusedSceneFile(path)) {
        ShowMessage(*refusal);
        return;
    }
    if (QFileInfo(path).isFile() &&
        !AskQuestion(QCoreApplication::translate("Workbench", "「%1」はもうあります。置き換えますか？").arg(QFileInfo(path).fileName()),
                     QCoreApplication::translate("Workbench", "置き換える"), QCoreApplication::translate("Workbench", "やめる")))
        return;
    SavePictureTo(path);
}

std::optional<QString> Workbench::RefusedSceneFile(const QString& path) const
{
    for (const QString& file : sceneFiles_.value(document_->SceneName()))
        if (SameFile(file, path))
            return QCoreApplication::translate("Workbench", "「%1」は開いているシーンのファイルです。絵で置き換えるとシーンが失われます。\n"
                                                            "別のファイル名を選んでください。")
                .arg(QDir::toNativeSeparators(path));
    return std::nullopt;
}

void Workbench::SceneFileIs(const QString& path)
{
    QStringList& files = sceneFiles_[document_->SceneName()];
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!files.contains(absolute))
        files << absolute;
}

bool Workbench::SavePictureTo(const QString& path)
{
    if (const auto refusal = RefusedSceneFile(path)) {
        ShowMessage(*refusal);
        return false;
    }
    // A FIFO nobody reads is refused rather than waited on: the window must not freeze.
    if (const auto error = SavePicture(Content(), path, Reader::Required)) {
        ShowMessage(*error);
        return false;
    }
    return true;
}

void Workbench::PrintPicture()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Photonwalk"));
    QPrintDialog dialog(&printer, &form_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!::PrintPicture(printer, Content()))
        ShowMessage(QCoreApplication::translate("Workbench", "印刷を始められませんでした。\nプリンターの設定を確かめて、もう一度印刷してください。"));
}

void Workbench::Quit() { form_.close(); }
void Workbench::Undo() { document_->Commands().Undo(); }
void Workbench::Redo() { document_->Commands().Redo(); }
void Workbench::CopyPicture() { ::CopyPicture(Content()); }
void Workbench::Erase() { session_->Erase(); }
void Workbench::Zoom(ZoomMode mode)
{
    zoom_->SetMode(mode);
    UpdateEntries();
}

void Workbench::ToggleFullScreen()
{
    zoom_->SetFullScreen(!zoom_->FullScreen());
    UpdateEntries();
}

QStringList Workbench::SampleFiles() const
{
    const QDir folder = SampleFolder();
    QStringList files = folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    // The samples by name in the table's order; any other picture there after them.
    QStringList ordered;
    for (const SampleName& sample : SampleNames())
        if (files.removeOne(QLatin1String(sample.fileName)))
            ordered << folder.filePath(QLatin1String(sample.fileName));
    for (const QString& file : files)
        ordered << folder.filePath(file);
    return ordered;
}

QMenu* Workbench::SampleMenu()
{
    auto* menu = new QMenu(QCoreApplication::translate("Menu", "サンプル(&E)"), menuBar_);
    menu->setToolTipsVisible(true); // the tips say what each sample shows
    const bool english = LanguageInUse() == QLatin1String("en");
    for (const QString& path : SampleFiles()) {
        // What the file says of itself; a picture that says nothing under its file's name.
        const SampleTexts texts = ReadSampleTexts(path);
        const QString file = QFileInfo(path).fileName();
        QAction* entry = menu->addAction(texts.Title(english).isEmpty() ? QString(file).replace(QLatin1Char('&'), QStringLiteral("&&"))
                                                                        : QString(texts.Title(english)).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setData(file);
        entry->setToolTip(texts.Description(english).isEmpty() ? file : texts.Description(english));
        connect(entry, &QAction::triggered, this, [this, path] { OpenSceneFile(path); });
    }
    menu->setEnabled(!menu->isEmpty());
    return menu;
}

void Workbench::ShowSamples()
{
    SampleGallery gallery(&form_, SampleFiles());
    if (gallery.exec() == QDialog::Accepted && !gallery.Chosen().isEmpty())
        OpenSceneFile(gallery.Chosen());
}

QMenu* Workbench::MaterialMenu()
{
    auto* menu = new QMenu(QCoreApplication::translate("Workbench", "素材(&T)"), menuBar_);
    menu->setObjectName(QStringLiteral("materials"));
    menu->setToolTipsVisible(true); // the tips say what each wall reflects
    auto* group = new QActionGroup(menu);
    for (std::size_t i = 0; i < kEditorMaterials.size(); ++i) {
        const Material& material = *kEditorMaterials[i];
        QAction* action = menu->addAction(QCoreApplication::translate("Materials", material.japanese));
        action->setCheckable(true);
        action->setChecked(&material == &editor_->Chosen());
        action->setData(static_cast<int>(i)); // its place in kEditorMaterials: the walls share one code
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, &material] { editor_->Choose(material); });
    }
    return menu;
}

QMenu* Workbench::LanguageMenu()
{
    // Named in both languages, so that it is found whichever the window is in.
    auto* menu = new QMenu(QCoreApplication::translate("Menu", "言語 / Language(&G)"), menuBar_);
    menu->setObjectName(QStringLiteral("language"));
    auto* group = new QActionGroup(menu);
    // Each language under its own name, as every language menu shows them.
    const std::pair<const char*, const char*> languages[] = {{"ja", "日本語"}, {"en", "English"}};
    for (const auto& [code, name] : languages) {
        QAction* action = menu->addAction(QString::fromUtf8(name));
        action->setObjectName(QStringLiteral("language-") + QLatin1String(code));
        action->setCheckable(true);
        action->setChecked(LanguageInUse() == QLatin1String(code));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, code = QString::fromLatin1(code)] { ChooseLanguage(code); });
    }
    return menu;
}

QMenu* Workbench::TextSizeMenu()
{
    auto* menu = new QMenu(QCoreApplication::translate("Menu", "文字の大きさ(&Z)"), menuBar_);
    menu->setObjectName(QStringLiteral("textsize"));
    auto* group = new QActionGroup(menu);
    for (const int percent : kTextSizes) {
        QAction* action = menu->addAction(QCoreApplication::translate("Menu", "%1 %").arg(percent));
        action->setObjectName(QStringLiteral("textsize-%1").arg(percent));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, percent] { ChooseTextSize(percent); });
    }
    return menu;
}

void Workbench::ChooseTextSize(int percent)
{
    SetTextSize(percent);
    ProgramSettings().setValue(kTextSizeKey, percent);
}

void Workbench::SetTextSize(int percent)
{
    // The preview's button as high as the menus' entries at this size, so that the bar grows with them only.
    previewButton_->setMaximumHeight(static_cast<int>(std::lround(previewButtonHeight_ * percent / 100.0)));
    zoom_->SetTextSize(percent);
    if (auto* entry = menuBar_->findChild<QAction*>(QStringLiteral("textsize-%1").arg(percent)))
        entry->setChecked(true);
}

void Workbench::ChooseLanguage(const QString& code)
{
    RememberLanguage(code);
    if (code == LanguageInUse())
        return;
    // The window's texts are made once: the new language comes with the next start. A restart now is
    // offered only when it would lose nothing (no ray drawn, no scene opened or edited, nothing to
    // redo). Said in the new language: it is the one the user reads.
    const QString later = TranslateInto(code, "Workbench", QT_TRANSLATE_NOOP("Workbench", "言語は次に Photonwalk を起動したときから変わります。"));
    if (session_->CanUndo() || session_->CanRedo()) {
        ShowMessage(later);
        return;
    }
    const QString question = later + u'\n' + TranslateInto(code, "Workbench", QT_TRANSLATE_NOOP("Workbench", "今すぐ再起動しますか？"));
    if (AskQuestion(question, TranslateInto(code, "Workbench", QT_TRANSLATE_NOOP("Workbench", "今すぐ再起動")),
                    TranslateInto(code, "Workbench", QT_TRANSLATE_NOOP("Workbench", "あとで"))))
        restart_();
}

void Workbench::Restart()
{
    // The same arguments but --lang, which would overrule the choice just made. The new program
    // starts once this one has closed as it always does.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size();) {
        if (arguments[i] == QLatin1String("--lang"))
            arguments.remove(i, std::min<qsizetype>(2, arguments.size() - i));
        else if (arguments[i].startsWith(QLatin1String("--lang=")))
            arguments.remove(i);
        else
            ++i;
    }
    connect(qApp, &QCoreApplication::aboutToQuit, qApp,
            [program = QCoreApplication::applicationFilePath(), arguments] { QProcess::startDetached(program, arguments); });
    form_.close();
}

void Workbench::ToggleEditor()
{
    editor_->SetActive(!editor_->Active());
    UpdateEntries();
}

void Workbench::OpenScene()
{
    QSettings settings = ProgramSettings();
    QString folder = settings.value(kSceneFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = SampleFolder().exists() ? SampleFolder().path() : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = QFileDialog::getOpenFileName(&form_, QCoreApplication::translate("Workbench", "シーンを開く"), folder, SceneFileFilter());
    if (path.isEmpty())
        return;
    settings.setValue(kSceneFolderKey, QFileInfo(path).absolutePath());
    OpenSceneFile(path);
}

void Workbench::NewTelescope()
{
    TelescopeDialog dialog(&form_);
    if (dialog.exec() != QDialog::Accepted || !dialog.Designed() || !OfferToSaveScene())
        return;
    // A step like opening a file: traced again on it, and undo brings the previous scene back.
    scene_->MakeCurrent(dialog.Designed()->scene, dialog.Designed()->scene.metadata.title);
}

bool Workbench::OpenSceneFile(const QString& path)
{
    const bool opened = scene_->Open(path);
    if (opened) {
        SceneFileIs(path);
        RememberScene(path);
    }
    else if (!QFileInfo::exists(path))
        ForgetScene(path);
    FillRecentMenu();
    return opened;
}

bool Workbench::OfferToSaveScene()
{
    if (!document_->SceneUnsaved())
        return true;
    switch (AskToSaveScene(&form_, scene_->Name())) {
    case SaveChoice::Discard: return true;
    case SaveChoice::Save: return ChooseAndSaveScene();
    case SaveChoice::Cancel: break;
    }
    return false;
}

void Workbench::FillRecentMenu()
{
    // Taken out now but deleted later: the entry that was chosen may be the one whose signal runs.
    for (QAction* old : recentMenu_->actions()) {
        recentMenu_->removeAction(old);
        old->deleteLater();
    }
    const QStringList recent = RecentScenes();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // The name first, with a number to pick it by; the folder tells two of one name apart.
        // An & of the path is shown as it is, not taken as a mnemonic.
        const auto shown = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
        QAction* entry = recentMenu_->addAction(QStringLiteral("&%1 %2  (%3)").arg(i + 1).arg(shown(QFileInfo(path).fileName()),
                                                                                          shown(QDir::toNativeSeparators(QFileInfo(path).absolutePath()))));
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { OpenSceneFile(path); });
    }
    recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction(QCoreApplication::translate("Workbench", "一覧を消去(&C)"));
    clear->setEnabled(!recent.isEmpty());
    connect(clear, &QAction::triggered, this, [this] { ClearRecent(); });
    recentMenu_->setEnabled(!recent.isEmpty());
}

void Workbench::ClearRecent()
{
    ClearRecentScenes();
    FillRecentMenu();
}

bool Workbench::ChooseAndSaveScene()
{
    QSettings settings = ProgramSettings();
    QString folder = settings.value(kSceneFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || folder == SampleFolder().path())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString name = scene_->Name().isEmpty() ? QStringLiteral("scene.png") : QFileInfo(scene_->Name()).completeBaseName() + QStringLiteral(".png");
    QFileDialog dialog(&form_, QCoreApplication::translate("Workbench", "シーンを保存"), QDir(folder).filePath(name));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QCoreApplication::translate("Workbench", "PNG 画像 (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().front();
    settings.setValue(kSceneFolderKey, QFileInfo(path).absolutePath());
    return SaveSceneTo(path);
}

bool Workbench::SaveSceneTo(const QString& path)
{
    if (const auto refusal = SaveSceneFile(path, scene_->Current(), Reader::Required)) {
        ShowMessage(refusal->Message());
        return false;
    }
    document_->SceneKept();
    SceneFileIs(path);
    RememberScene(path);
    FillRecentMenu();
    return true;
}

void Workbench::OpenStudy()
{
    // The scene changes counted when a run took its scene: a run of a scene no longer in use
    // would point the sources map at walls that may be gone.
    auto takenAt = std::make_shared<std::uint64_t>(0);
    StudyWindow* study = OpenStudyWindow(&form_, [this, takenAt] {
        *takenAt = sceneChanges_;
        const SceneMetadata& metadata = document_->SceneInUse().metadata;
        const TraceScene& traced = *document_->SceneToTrace();
        return StudiedScene{traced.Plane(), StudyPlacesOf(metadata), traced.reflectance, document_->SceneName(),
                            metadata.acceptanceDeg.has_value()};
    }, [this](QWidget* panel) { zoom_->ShowInside(panel); });
    if (study == study_)
        return; // the one window, raised: it studies as it did and is followed already
    study_ = study;
    // Each finished run's sources take the place of the drawing's in 表示 > 迷光の発生源.
    connect(study, &StudyWindow::RunAdded, this, [this, takenAt](const FinishedRun& run) {
        if (*takenAt == sceneChanges_)
            sources_->SetStudied(run.sources, run.name);
    });
}

void Workbench::AskStarlight()
{
    const Entrance entrance = StudyPlacesOf(document_->SceneInUse().metadata).entrance;
    // The dialog shows the starlight its changes move.
    StarlightDialog dialog(&form_, LastStarlight(document_->Steps()).value_or(starlight_), entrance.bottom - entrance.top + 1);
    StarlightLive live(*session_);
    // Opened below the tube, clear of the light it moves.
    dialog.adjustSize();
    const QWidget& picture = *form_.Image2;
    const QRect shown = picture.visibleRegion().boundingRect();
    const QRect frame = dialog.frameGeometry();
    if (!shown.isEmpty() && form_.screen())
        dialog.move(StarlightDialogPlace(QRect(picture.mapToGlobal(shown.topLeft()), shown.size()),
                                         frame.size(), form_.screen()->availableGeometry()) +
                    (dialog.pos() - frame.topLeft()));
    const auto mark = [this](std::optional<double> degrees) {
        if (study_)
            study_->MarkAngle(degrees);
    };
    mark(dialog.Input().angleDeg);
    dialog.OnChanged([&](const StarlightInput& input) {
        live.Change(input);
        mark(input.angleDeg);
    });
    dialog.OnAdd([&](const StarlightInput& input) { live.Add(input); });
    const bool kept = dialog.exec() == QDialog::Accepted;
    mark(std::nullopt);
    if (!kept) {
        live.TakeBack();
        return;
    }
    starlight_ = dialog.Input();
    live.Keep(starlight_);
}

void Workbench::Starlight(const StarlightInput& input)
{
    starlight_ = input;
    document_->Commands().Starlight(input);
}

bool Workbench::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &form_ && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    if (watched == &form_ && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            // Opened once the drop is over: a refusal's box would otherwise run inside the drag.
            QMetaObject::invokeMethod(this, [this, path] { OpenSceneFile(path); }, Qt::QueuedConnection);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

PictureContent Workbench::Content() const
{
    PictureContent content = ContentOf(form_, *session_);
    if (density_->Shown())
        content.density = density_->Picture();
    if (arrivals_->Shown())
        content.arrivals = arrivals_->Picture().Image();
    if (labels_->Shown())
        content.labels = labels_->Placed();
    return content;
}

void Workbench::ToggleDensity()
{
    density_->SetShown(!density_->Shown());
    UpdateEntries();
}

void Workbench::ToggleArrivals()
{
    SetArrivals(!arrivals_->Shown());
    ProgramSettings().setValue(kArrivalsKey, arrivals_->Shown());
}

void Workbench::SetArrivals(bool shown)
{
    arrivals_->SetShown(shown);
    preview_->SetMarkArrivals(shown);
    UpdateEntries();
}

void Workbench::ToggleSources()
{
    sources_->SetShown(!sources_->Shown());
    UpdateEntries();
}

void Workbench::TogglePlaces()
{
    places_->SetShown(!places_->Shown());
    UpdateEntries();
}

bool Workbench::IsPlaces() const { return places_->Shown(); }

void Workbench::ToggleOptics()
{
    optics_->SetShown(!optics_->Shown());
    UpdateEntries();
}

void Workbench::ToggleLabels()
{
    SetLabels(!labels_->Shown());
    ProgramSettings().setValue(kLabelsKey, labels_->Shown());
}

void Workbench::SetLabels(bool on)
{
    labels_->SetShown(on);
    UpdateEntries();
}

void Workbench::TogglePreview()
{
    SetPreview(!preview_->On());
    ProgramSettings().setValue(kPreviewKey, preview_->On());
}

void Workbench::SetPreview(bool on)
{
    preview_->SetOn(on);
    // The preview stays bright above the arrivals view's veil.
    arrivals_->SetAbove(on ? &preview_->Picture() : nullptr);
    UpdateEntries();
}

void Workbench::ShowHowTo() { ShowLongMessage(HowToText()); }
void Workbench::ShowAbout() { ShowMessage(AboutText(QLatin1String(kPhotonwalkVersion))); }

Workbench& AttachWorkbench(TForm1& form) { return *new Workbench(form); }
