// The menu bar's entries as a table: menu, name, caption, keys, what each runs and what it shows.
#include "window/workbench/MenuTable.h"

#include "window/workbench/Workbench.h"

#include <QtGlobal>

namespace {

const char* const kFile = QT_TRANSLATE_NOOP("Menu", "ファイル(&F)");
const char* const kEdit = QT_TRANSLATE_NOOP("Menu", "編集(&E)");
const char* const kView = QT_TRANSLATE_NOOP("Menu", "表示(&V)");
const char* const kAnalysis = QT_TRANSLATE_NOOP("Menu", "解析(&A)");
const char* const kHelp = QT_TRANSLATE_NOOP("Menu", "ヘルプ(&H)");

const std::vector<MenuRow>& Rows()
{
    using K = QKeySequence;
    static const std::vector<MenuRow> rows{
        {kFile, "openscene", QT_TRANSLATE_NOOP("Menu", "シーンを開く(&O)…"), {K::Open}, {}, &Workbench::OpenScene},
        {kFile, "samples", QT_TRANSLATE_NOOP("Menu", "サンプル一覧(&G)…"), {}, {}, &Workbench::ShowSamples},
        {kFile, "newtelescope", QT_TRANSLATE_NOOP("Menu", "新しい望遠鏡(&T)…"), {}, {}, &Workbench::NewTelescope},
        {kFile, "savescene", QT_TRANSLATE_NOOP("Menu", "シーンを保存(&N)…"), {}, {}, &Workbench::SaveSceneAs},
        {kFile, "-", nullptr, {}, {}},
        {kFile, "save", QT_TRANSLATE_NOOP("Menu", "画像を保存(&S)…"), {K::Save}, {}, &Workbench::SavePictureAs},
        {kFile, "print", QT_TRANSLATE_NOOP("Menu", "印刷(&P)…"), {K::Print}, {}, &Workbench::PrintPicture},
        {kFile, "-", nullptr, {}, {}},
        {kFile, "quit", QT_TRANSLATE_NOOP("Menu", "終了(&X)"), {K::Quit}, {"Ctrl+Q"}, &Workbench::Quit},
        {kEdit, "undo", QT_TRANSLATE_NOOP("Menu", "元に戻す(&U)"), {K::Undo}, {}, &Workbench::Undo, &Workbench::CanUndo},
        // Ctrl+Y as well as the desktop's own redo key: users of either kind of desktop expect theirs.
        {kEdit, "redo", QT_TRANSLATE_NOOP("Menu", "やり直し(&R)"), {K::Redo}, {"Ctrl+Shift+Z", "Ctrl+Y"}, &Workbench::Redo, &Workbench::CanRedo},
        {kEdit, "-", nullptr, {}, {}},
        {kEdit, "copy", QT_TRANSLATE_NOOP("Menu", "画像をコピー(&C)"), {K::Copy}, {}, &Workbench::CopyPicture},
        {kEdit, "erase", QT_TRANSLATE_NOOP("Menu", "消去(&D)"), {}, {}, &Workbench::Erase},
        {kEdit, "-", nullptr, {}, {}},
        {kEdit, "editscene", QT_TRANSLATE_NOOP("Menu", "シーンを編集(&M)"), {}, {"Ctrl+E"}, &Workbench::ToggleEditor, nullptr, &Workbench::IsEditing},
        {kView, "zoom100", QT_TRANSLATE_NOOP("Menu", "100%(&1)"), {}, {"Ctrl+0"}, &Workbench::ZoomActual, nullptr, &Workbench::IsActual},
        {kView, "zoom200", QT_TRANSLATE_NOOP("Menu", "200%(&2)"), {}, {}, &Workbench::ZoomDouble, nullptr, &Workbench::IsDouble},
        {kView, "zoomfit", QT_TRANSLATE_NOOP("Menu", "ウィンドウに合わせる(&W)"), {}, {}, &Workbench::ZoomFit, nullptr, &Workbench::IsFit},
        {kView, "fullscreen", QT_TRANSLATE_NOOP("Menu", "全画面表示(&F)"), {K::FullScreen}, {"F11"}, &Workbench::ToggleFullScreen, nullptr, &Workbench::IsFullScreen},
        {kView, "-", nullptr, {}, {}},
        {kView, "density", QT_TRANSLATE_NOOP("Menu", "光の密度(&L)"), {}, {}, &Workbench::ToggleDensity, nullptr, &Workbench::IsDensity},
        {kView, "arrivals", QT_TRANSLATE_NOOP("Menu", "接眼部に届く光(&R)"), {}, {}, &Workbench::ToggleArrivals, nullptr, &Workbench::IsArrivals},
        {kView, "sources", QT_TRANSLATE_NOOP("Menu", "迷光の発生源(&S)"), {}, {}, &Workbench::ToggleSources, nullptr, &Workbench::IsSources},
        {kView, "places", QT_TRANSLATE_NOOP("Menu", "接眼部と入口(&I)"), {}, {}, &Workbench::TogglePlaces, nullptr, &Workbench::IsPlaces},
        {kView, "optics", QT_TRANSLATE_NOOP("Menu", "光軸と焦点(&X)"), {}, {}, &Workbench::ToggleOptics, nullptr, &Workbench::IsOptics},
        {kView, "labels", QT_TRANSLATE_NOOP("Menu", "名前(&N)"), {}, {}, &Workbench::ToggleLabels, nullptr, &Workbench::IsLabels},
        {kView, "preview", QT_TRANSLATE_NOOP("Menu", "照準プレビュー(&P)"), {}, {}, &Workbench::TogglePreview, nullptr, &Workbench::IsPreview},
        {kAnalysis, "study", QT_TRANSLATE_NOOP("Menu", "迷光の角度特性(&S)…"), {}, {}, &Workbench::OpenStudy},
        {kAnalysis, "starlight", QT_TRANSLATE_NOOP("Menu", "星の光(&L)…"), {}, {}, &Workbench::AskStarlight},
        {kHelp, "howto", QT_TRANSLATE_NOOP("Menu", "使い方(&H)"), {K::HelpContents}, {}, &Workbench::ShowHowTo},
        {kHelp, "about", QT_TRANSLATE_NOOP("Menu", "Photonwalk について(&A)"), {}, {}, &Workbench::ShowAbout},
    };
    return rows;
}

} // namespace

std::span<const MenuRow> MenuRows() { return Rows(); }
