/*
 * Builds the window's menu bar from a table of rows and carries out the commands its entries stand
 * for. A row brings its caption, its keys and pointers to the member functions that run it and
 * tell whether it is enabled or ticked; the constructor makes actions of the rows, and
 * UpdateEntries asks those functions again whenever the session reports a change. Saving, printing
 * and copying all start from Content(), so they work on the same picture.
 */
#include "workbench/Workbench.h"

#include "app/Unit1.h"
#include "app/toolkit/MessageBox.h"
#include "export/CopyPicture.h"
#include "export/PictureContent.h"
#include "export/PictureFormats.h"
#include "export/PrintPicture.h"
#include "export/SavePicture.h"
#include "workbench/HelpTexts.h"
#include "workbench/MenuTable.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kFolderKey = QStringLiteral("save/folder");

QSettings Settings() { return QSettings(QStringLiteral("Photonwalk"), QStringLiteral("Photonwalk")); }

} // namespace

Workbench::Workbench(TForm1& form)
    : QObject(&form), form_(form), session_(std::make_unique<Session>(form)), menuBar_(new QMenuBar(&form))
{
    std::map<std::string, QMenu*> menus;
    for (const MenuRow& row : MenuRows()) {
        // The first row naming a menu finds a null pointer here and creates the menu; later rows
        // reuse it, even when other menus' rows come between.
        QMenu*& menu = menus[row.menu];
        if (!menu)
            menu = menuBar_->addMenu(QString::fromUtf8(row.menu));
        if (!row.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(row.caption));
        action->setCheckable(row.checked != nullptr);
        // A standard key can have several bindings, and an extra key may repeat one: Ctrl+Y named
        // both ways is kept once. The first sequence is the one the menu displays.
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
        // Belonging to the window as well, the action keeps its keys working while the menu bar is
        // hidden.
        form.addAction(action);
        connect(action, &QAction::triggered, this, [this, run = row.run] { (this->*run)(); });
        actions_[row.name] = action;
    }
    // The panel keeps its 1000 x 745 and its controls their places; the menu bar lies above it.
    menuBar_->setGeometry(0, 0, form.Panel1->width(), menuBar_->sizeHint().height());
    // The status line lies below the panel, which keeps its size.
    status_ = new StatusLine(form, *session_);
    density_ = new DensityView(form, *session_);
    // Takes the menu bar and the status line, so both must exist by now.
    zoom_ = new WindowZoom(form, *menuBar_, status_);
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
    // Separators have no caption and no action, so at() would throw for them. setChecked doesn't
    // emit triggered, so ticking an entry here doesn't run its command.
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
    QSettings settings = Settings();
    QString folder = settings.value(kFolderKey).toString();
    // Nothing is stored before the first save, and a stored folder may since have been removed.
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
        // The filters were added in the order of PictureFormats(), so a filter's index is also its
        // format's: choosing the second gives the second extension.
        dialog.setDefaultSuffix(QString::fromLatin1(PictureFormats()[static_cast<std::size_t>(filters.indexOf(filter))].extension));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    // Stored before the picture is written, so the folder is remembered even if saving fails.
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
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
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
    // Qt flips a checkable entry when it is chosen, so choosing the current mode would untick it;
    // this sets the tick from the real state again.
    UpdateEntries();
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

void Workbench::ShowHowTo() { ShowMessage(kHowToText); }
void Workbench::ShowAbout() { ShowMessage(AboutText(QStringLiteral(PHOTONWALK_VERSION))); }

// The form, as QObject parent, owns the workbench and deletes it; callers must not.
Workbench& AttachWorkbench(TForm1& form) { return *new Workbench(form); }
