#include "workbench/Workbench.h"

#include "app/Unit1.h"
#include "app/settings/ProgramSettings.h"
#include "app/Version.h"
#include "app/toolkit/MessageBox.h"
#include "export/CopyPicture.h"
#include "export/PictureContent.h"
#include "export/PictureFormats.h"
#include "export/PrintPicture.h"
#include "export/SavePicture.h"
#include "scene/ScenePicture.h"
#include "scenefile/SaveScene.h"
#include "scenefile/StudyPlaces.h"
#include "studywindow/StudyWindow.h"
#include "workbench/HelpTexts.h"
#include "workbench/MenuTable.h"
#include "workbench/SceneFileFilter.h"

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
#include <QStandardPaths>
#include <QToolButton>

namespace {

const QString kFolderKey = QStringLiteral("save/folder");
const QString kSceneFolderKey = QStringLiteral("scene/folder");
const QString kPreviewKey = QStringLiteral("view/preview");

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
      scene_(std::make_unique<CurrentScene>(form, *document_, *session_)), editor_(new SceneEditor(*form.Image2, *scene_)),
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
        if (std::string_view(row.name) == "editscene")
            menu->addMenu(MaterialMenu());
    }
    form.setAcceptDrops(true);
    form.installEventFilter(this);
    // The panel keeps its 1000 x 745 and its controls their places; the menu bar lies above it.
    menuBar_->setGeometry(0, 0, form.Panel1->width(), menuBar_->sizeHint().height());
    // The status line lies below the panel, which keeps its size.
    status_ = new StatusLine(form, *session_, *document_);
    density_ = new DensityView(form, *session_);
    optics_ = new OpticsOverlay(*form.Image2, *document_);
    zoom_ = new WindowZoom(form, *menuBar_, status_);
    preview_ = std::make_unique<AimPreview>(form, *document_, *session_, [this] { return editor_->Active(); });
    preview_->OnChange([this] { status_->SetPreview(preview_->Counts()); });
    preview_->SetOn(ProgramSettings().value(kPreviewKey, false).toBool());
    // The preview's button beside the menus, as high as they are, so the panel keeps its place.
    auto* previewButton = new QToolButton(menuBar_);
    previewButton->setDefaultAction(actions_.at("preview"));
    previewButton->setAutoRaise(true);
    previewButton->setMaximumHeight(menuBar_->sizeHint().height());
    menuBar_->setCornerWidget(previewButton);
    session_->OnChange([this] { UpdateEntries(); });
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
        filters << QString::fromUtf8(format.filter);
    QFileDialog dialog(&form_, QStringLiteral("画像を保存"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromLatin1(PictureFormats().front().extension));
    dialog.selectFile(QStringLiteral("photonwalk.png"));
    // A name typed without an extension takes that of the chosen filter.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters](const QString& filter) {
        dialog.setDefaultSuffix(QString::fromLatin1(PictureFormats()[static_cast<std::size_t>(filters.indexOf(filter))].extension));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
    SavePictureTo(path);
}

bool Workbench::SavePictureTo(const QString& path)
{
    if (const auto error = SavePicture(Content(), path)) {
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
        ShowMessage(QStringLiteral("印刷を始められませんでした。\nプリンターの設定を確かめて、もう一度印刷してください。"));
}

void Workbench::Quit() { form_.close(); }
void Workbench::Undo() { session_->Undo(); }
void Workbench::Redo() { session_->Redo(); }
void Workbench::CopyPicture() { ::CopyPicture(Content()); }
void Workbench::Erase() { session_->Erase(); }
void Workbench::Zoom(ZoomMode mode)
{
    zoom_->SetMode(mode);
    UpdateEntries();
}

QMenu* Workbench::SampleMenu()
{
    auto* menu = new QMenu(QStringLiteral("サンプル(&E)"), menuBar_);
    const QDir folder = SampleFolder();
    for (const QString& file : folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const QString path = folder.filePath(file);
        connect(menu->addAction(file), &QAction::triggered, this, [this, path] { scene_->Open(path); });
    }
    menu->setEnabled(!menu->isEmpty());
    return menu;
}

QMenu* Workbench::MaterialMenu()
{
    auto* menu = new QMenu(QStringLiteral("素材(&T)"), menuBar_);
    auto* group = new QActionGroup(menu);
    for (const Material& material : kMaterials) {
        QAction* action = menu->addAction(QString::fromUtf8(material.japanese));
        action->setCheckable(true);
        action->setChecked(&material == &editor_->Chosen());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, &material] { editor_->Choose(material); });
    }
    return menu;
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
    scene_->Open(path);
}

void Workbench::SaveSceneAs()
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
        return;
    const QString path = dialog.selectedFiles().front();
    settings.setValue(kSceneFolderKey, QFileInfo(path).absolutePath());
    SaveSceneTo(path);
}

bool Workbench::SaveSceneTo(const QString& path)
{
    if (const auto refusal = SaveSceneFile(path, scene_->Current())) {
        ShowMessage(refusal->Message());
        return false;
    }
    return true;
}

void Workbench::OpenStudy()
{
    OpenStudyWindow(&form_, [this] { return StudiedScene{PlaneB, StudyPlacesOf(document_->SceneInUse().metadata)}; });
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
            QMetaObject::invokeMethod(this, [this, path] { scene_->Open(path); }, Qt::QueuedConnection);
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
    return content;
}

void Workbench::ToggleDensity()
{
    density_->SetShown(!density_->Shown());
    UpdateEntries();
}

void Workbench::ToggleOptics()
{
    optics_->SetShown(!optics_->Shown());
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
    UpdateEntries();
}

void Workbench::ShowHowTo() { ShowMessage(kHowToText); }
void Workbench::ShowAbout() { ShowMessage(AboutText(QLatin1String(kPhotonwalkVersion))); }

Workbench& AttachWorkbench(TForm1& form) { return *new Workbench(form); }
