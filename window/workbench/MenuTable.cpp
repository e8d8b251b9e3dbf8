#include "workbench/MenuTable.h"

#include "workbench/Workbench.h"

namespace {

const char* const kFile = "ファイル(&F)";
const char* const kEdit = "編集(&E)";
const char* const kView = "表示(&V)";
const char* const kAnalysis = "解析(&A)";
const char* const kHelp = "ヘルプ(&H)";

const std::vector<MenuRow>& Rows()
{
    using K = QKeySequence;
    static const std::vector<MenuRow> rows{
        {kFile, "openscene", "シーンを開く(&O)…", {K::Open}, {}, &Workbench::OpenScene},
        {kFile, "savescene", "シーンを保存(&N)…", {}, {}, &Workbench::SaveSceneAs},
        {kFile, "-", nullptr, {}, {}},
        {kFile, "save", "画像を保存(&S)…", {K::Save}, {}, &Workbench::SavePictureAs},
        {kFile, "print", "印刷(&P)…", {K::Print}, {}, &Workbench::PrintPicture},
        {kFile, "-", nullptr, {}, {}},
        {kFile, "quit", "終了(&X)", {K::Quit}, {"Ctrl+Q"}, &Workbench::Quit},
        {kEdit, "undo", "元に戻す(&U)", {K::Undo}, {}, &Workbench::Undo, &Workbench::CanUndo},
        // Ctrl+Y as well as the desktop's own redo key: users of either kind of desktop expect theirs.
        {kEdit, "redo", "やり直し(&R)", {K::Redo}, {"Ctrl+Shift+Z", "Ctrl+Y"}, &Workbench::Redo, &Workbench::CanRedo},
        {kEdit, "-", nullptr, {}, {}},
        {kEdit, "copy", "画像をコピー(&C)", {K::Copy}, {}, &Workbench::CopyPicture},
        {kEdit, "erase", "消去(&D)", {}, {}, &Workbench::Erase},
        {kEdit, "-", nullptr, {}, {}},
        {kEdit, "editscene", "シーンを編集(&M)", {}, {"E"}, &Workbench::ToggleEditor, nullptr, &Workbench::IsEditing},
        {kView, "zoom100", "100%(&1)", {}, {"Ctrl+0"}, &Workbench::ZoomActual, nullptr, &Workbench::IsActual},
        {kView, "zoom200", "200%(&2)", {}, {}, &Workbench::ZoomDouble, nullptr, &Workbench::IsDouble},
        {kView, "zoomfit", "ウィンドウに合わせる(&W)", {}, {}, &Workbench::ZoomFit, nullptr, &Workbench::IsFit},
        {kView, "-", nullptr, {}, {}},
        {kView, "density", "光の密度(&L)", {}, {}, &Workbench::ToggleDensity, nullptr, &Workbench::IsDensity},
        {kAnalysis, "study", "迷光の角度特性(&S)…", {}, {}, &Workbench::OpenStudy},
        {kHelp, "howto", "使い方(&H)", {K::HelpContents}, {}, &Workbench::ShowHowTo},
        {kHelp, "about", "Photonwalk について(&A)", {}, {}, &Workbench::ShowAbout},
    };
    return rows;
}

} // namespace

std::span<const MenuRow> MenuRows() { return Rows(); }
