// The window's workbench: the menu bar above the panel and what its entries do, over the session.
#pragma once

#include "document/model/Document.h"
#include "window/session/Session.h"
#include "window/sceneswitch/CurrentScene.h"
#include "window/sceneswitch/SceneEditor.h"
#include "window/densityview/DensityView.h"
#include "window/arrivalsview/ArrivalsView.h"
#include "window/sourcesview/SourcesView.h"
#include "window/preview/AimPreview.h"
#include "window/overlays/OpticsOverlay.h"
#include "window/overlays/LabelsOverlay.h"
#include "window/statusline/StatusLine.h"
#include "window/ui/WindowChoices.h"
#include "window/zoom/WindowZoom.h"

#include "document/drawing/PictureContent.h"

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>

class EditorToolBar;
class PlacesOverlay;
class QAction;
class QMenu;
class QMenuBar;
class QToolButton;
class StudyWindow;
class TForm1;

class Workbench : public QObject {
public:
    // Puts the menu bar above the panel (the panel keeps its size and its controls their places)
    // and sends the window's presses and erases through a session. Owned by the window.
    explicit Workbench(TForm1& form);
    ~Workbench() override;

    Document& Doc() { return *document_; }
    Session& History() { return *session_; }
    CurrentScene& Scenes() { return *scene_; }
    SceneEditor& Editor() { return *editor_; }
    QMenuBar& MenuBar() { return *menuBar_; }
    // The entry of the menu table with this name (MenuTable.h), or null.
    QAction* Action(const char* name) const;

    // The entries' work.
    void SavePictureAs();                   // ファイル > 画像を保存…
    bool SavePictureTo(const QString& path); // the same, for a chosen file; false after a message
    // Why the picture may not be saved to `path`: it is the file the scene in use was opened from
    // or saved to, which the picture would replace. Nothing when it is not.
    std::optional<QString> RefusedSceneFile(const QString& path) const;
    void PrintPicture();
    void Quit();
    void Undo();
    void Redo();
    void CopyPicture();
    void Erase();
    void ZoomActual() { Zoom(ZoomMode::Actual); }
    void ZoomDouble() { Zoom(ZoomMode::Double); }
    void ZoomFit() { Zoom(ZoomMode::Fit); }
    void ToggleFullScreen();                // 表示 > 全画面表示; Esc leaves it too
    void OpenScene();                        // ファイル > シーンを開く…
    void NewTelescope();                     // ファイル > 新しい望遠鏡…
    void ShowSamples();                      // ファイル > サンプル…: the gallery, then the chosen one opened
    // The installed samples' files, in the menu's order.
    QStringList SampleFiles() const;
    void SaveSceneAs() { ChooseAndSaveScene(); } // ファイル > シーンを保存…
    bool ChooseAndSaveScene();               // the same; true once saved
    bool SaveSceneTo(const QString& path);   // the same, for a chosen file; false after a message
    // Opens a scene file as every entry does (a refusal's box, the save offer) and lists it among
    // the recent scenes; a missing file leaves that list.
    bool OpenSceneFile(const QString& path);
    // An edited scene no file holds is offered for saving; false when the user keeps it in the
    // window instead (Cancel, or a save that did not happen).
    bool OfferToSaveScene();
    QMenu& RecentMenu() { return *recentMenu_; }
    void ClearRecent();                      // ファイル > 最近のシーン > 一覧を消去
    void OpenStudy();                        // 解析 > 迷光の角度特性…
    void AskStarlight();                     // 解析 > 星の光…: the dialog, the picture following it as one step
    void Starlight(const StarlightInput& input); // the starlight traced and drawn as one step
    void ToggleEditor();                     // 編集 > シーンを編集
    void ToggleDensity();                   // 表示 > 光の密度
    void ToggleArrivals();                  // 表示 > 接眼部に届く光, remembered
    void SetArrivals(bool shown);           // the same without remembering it
    void ToggleSources();                   // 表示 > 迷光の発生源
    void TogglePlaces();                    // 表示 > 接眼部と入口
    void TogglePreview();                   // 表示 > 照準プレビュー, remembered
    void SetPreview(bool on);               // the same without remembering it (--preview)
    void ToggleOptics();                    // 表示 > 光軸と焦点
    void ToggleLabels();                    // 表示 > 名前, remembered
    void SetLabels(bool on);                // the same without remembering it
    void ChooseTextSize(int percent);       // 表示 > 文字の大きさ, remembered
    void SetTextSize(int percent);          // the same without remembering it (--text-size)
    int TextSize() const { return zoom_->TextSize(); }
    void ShowHowTo();
    void ShowAbout();
    // 表示 > 言語: remembered for the next start, which it takes effect at; a restart is offered
    // when it would lose nothing.
    void ChooseLanguage(const QString& code);
    // Closes the window and starts the program again with the same arguments.
    void Restart();
    // Test seam: what the restart offered by ChooseLanguage does.
    void SetRestart(std::function<void()> restart) { restart_ = std::move(restart); }

    // Whether an entry can act now.
    bool CanUndo() const { return session_->CanUndo(); }
    bool CanRedo() const { return session_->CanRedo(); }
    bool IsEditing() const { return editor_->Active(); }
    bool IsActual() const { return zoom_->Mode() == ZoomMode::Actual; }
    bool IsDouble() const { return zoom_->Mode() == ZoomMode::Double; }
    bool IsFit() const { return zoom_->Mode() == ZoomMode::Fit; }
    bool IsFullScreen() const { return zoom_->FullScreen(); }
    WindowZoom& Zooming() { return *zoom_; }
    StatusLine& Status() { return *status_; }
    bool IsDensity() const { return density_->Shown(); }
    bool IsArrivals() const { return arrivals_->Shown(); }
    ArrivalsView& Arrivals() { return *arrivals_; }
    bool IsPreview() const { return preview_->On(); }
    bool IsPlaces() const;
    bool IsOptics() const { return optics_->Shown(); }
    bool IsLabels() const { return labels_->Shown(); }
    LabelsOverlay& Labels() { return *labels_; }
    AimPreview& Preview() { return *preview_; }
    DensityView& Density() { return *density_; }
    bool IsSources() const { return sources_->Shown(); }
    SourcesView& Sources() { return *sources_; }

protected:
    // A picture file dropped on the window opens as the scene.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateEntries();
    QMenu* SampleMenu();
    QMenu* MaterialMenu();
    // The recent scenes' submenu as the remembered list is now.
    void FillRecentMenu();
    QMenu* LanguageMenu();
    QMenu* TextSizeMenu();
    // What is saved, copied and printed: the view as shown.
    PictureContent Content() const;
    void Zoom(ZoomMode mode);
    // `path` holds the scene in use now (it was opened or saved there).
    void SceneFileIs(const QString& path);

    TForm1& form_;
    std::unique_ptr<Document> document_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<ChoicesShown> choices_;
    std::unique_ptr<CurrentScene> scene_;
    SceneEditor* editor_;
    QMenuBar* menuBar_;
    QMenu* recentMenu_ = nullptr;
    WindowZoom* zoom_ = nullptr;
    StatusLine* status_ = nullptr;
    DensityView* density_ = nullptr;
    ArrivalsView* arrivals_ = nullptr;
    SourcesView* sources_ = nullptr;
    std::uint64_t sceneChanges_ = 0; // since the window opened: whether a study's scene is still in use
    QPointer<StudyWindow> study_;    // the one study window, once opened
    PlacesOverlay* places_ = nullptr;
    OpticsOverlay* optics_ = nullptr;
    LabelsOverlay* labels_ = nullptr;
    std::map<std::string, QAction*> actions_;
    QToolButton* previewButton_ = nullptr;
    int previewButtonHeight_ = 0; // at 100 %
    std::function<void()> restart_ = [this] { Restart(); };
    // What 星の光… last asked for, offered again; at first one ray every 8 rows, a drawing whose rays
    // can be told apart.
    StarlightInput starlight_{0, 8};
    // The files each scene, by its name, was opened from or saved to in this window: undo may
    // bring back an earlier scene, whose files are then the ones not to be overwritten.
    QHash<QString, QStringList> sceneFiles_;
    // Last, so that it goes first: it listens to the document and the session.
    std::unique_ptr<AimPreview> preview_;
};

// Made by the program entry once the window exists.
Workbench& AttachWorkbench(TForm1& form);
