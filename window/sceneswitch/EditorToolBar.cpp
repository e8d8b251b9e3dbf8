// The tool bar's entries as a table of tools, and the material entries given colour swatches.
#include "window/sceneswitch/EditorToolBar.h"

#include "window/sceneswitch/SceneEditor.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace {

struct ToolRow {
    EditTool tool;
    const char* name;    // how code finds the entry
    const char* caption; // shown on the button
    const char* tip;
};

constexpr std::array<ToolRow, 4> kTools{{
    {EditTool::Rectangle, "rectangle", QT_TRANSLATE_NOOP("EditorToolBar", "矩形"),
     QT_TRANSLATE_NOOP("EditorToolBar", "ドラッグした矩形を素材で塗ります")},
    {EditTool::Line, "line", QT_TRANSLATE_NOOP("EditorToolBar", "線"),
     QT_TRANSLATE_NOOP("EditorToolBar", "ドラッグした二点の間を、選んだ幅の素材の線で塗ります")},
    {EditTool::Eyepiece, "eyepiece", QT_TRANSLATE_NOOP("EditorToolBar", "接眼部"),
     QT_TRANSLATE_NOOP("EditorToolBar", "ドラッグした矩形を接眼部にします（その中の壁に吸収された光線を数えます）")},
    {EditTool::Entrance, "entrance", QT_TRANSLATE_NOOP("EditorToolBar", "入口"),
     QT_TRANSLATE_NOOP("EditorToolBar", "ドラッグした縦の線分を、迷光の角度特性で光が入る入口にします")},
}};

QString T(const char* text) { return QCoreApplication::translate("EditorToolBar", text); }

// A square of the material's colour with a grey rim, so that white shows on a white bar. The wall
// finishes are as black as the wall, so each bears a mark: flocking a stipple, anodising a sheen.
QIcon Swatch(const Material& material)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(material.Colour()));
    QPainter painter(&pixmap);
    if (&material == &kWallFinishes[0])
        painter.fillRect(2, 2, 12, 12, QBrush(Qt::darkGray, Qt::Dense6Pattern));
    else if (&material == &kWallFinishes[1]) {
        painter.setPen(QPen(Qt::lightGray, 2));
        painter.drawLine(3, 12, 12, 3);
    }
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The entry's name and, for a wall, what it reflects.
QString MaterialTip(const Material& material, const QString& name)
{
    if (material.code != mcAbsorber)
        return name;
    if (material.red == 0)
        return QCoreApplication::translate("EditorToolBar", "%1: 反射率はシーンの値（シーンが決めていなければ 5 %、つや消しの黒塗装）").arg(name);
    return QCoreApplication::translate("EditorToolBar", "%1: 反射率 %2 %（赤 %3 / 255）")
        .arg(name, QLocale().toString(100.0 * material.red / 255, 'f', 1))
        .arg(material.red);
}

} // namespace

EditorToolBar::EditorToolBar(QMenuBar& menuBar, SceneEditor& editor, QAction& editAction, const QList<QAction*>& materials,
                             QStatusBar& status)
    : QToolBar(&menuBar), menuBar_(menuBar), editor_(editor), tools_(new QActionGroup(this)), width_(new QSpinBox(this)),
      status_(new QLabel(&status))
{
    setObjectName(QStringLiteral("editortools"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(12, 12));
    addAction(&editAction);
    addSeparator();
    for (QAction* material : materials) {
        const Material& m = *kEditorMaterials[static_cast<std::size_t>(material->data().toInt())];
        material->setIcon(Swatch(m));
        material->setToolTip(MaterialTip(m, material->text().remove(QLatin1Char('&'))));
        addAction(material);
        // A swatch is enough on the bar; the name is its tip and the menu's text.
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(material)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    addSeparator();
    for (const ToolRow& row : kTools) {
        QAction* action = addAction(T(row.caption));
        action->setObjectName(QLatin1String(row.name));
        action->setToolTip(T(row.tip));
        action->setCheckable(true);
        action->setChecked(row.tool == editor.Tool());
        tools_->addAction(action);
        connect(action, &QAction::triggered, this, [this, tool = row.tool] { editor_.ChooseTool(tool); });
    }
    width_->setObjectName(QStringLiteral("strokewidth"));
    width_->setRange(1, 99);
    width_->setValue(editor.Width());
    width_->setPrefix(QCoreApplication::translate("EditorToolBar", "幅 "));
    width_->setSuffix(QStringLiteral(" px"));
    width_->setToolTip(QCoreApplication::translate("EditorToolBar", "線の幅（画素）。斜めの壁は 2 以上で光線がすり抜けません"));
    addWidget(width_);
    connect(width_, &QSpinBox::valueChanged, this, [this](int width) { editor_.SetWidth(width); });
    status.addPermanentWidget(status_);
    editor.OnChange([this] { Follow(); });
    Follow();
}

QString EditorToolBar::StatusText() const { return editor_.Active() ? status_->text() : QString(); }

void EditorToolBar::Follow()
{
    const bool on = editor_.Active();
    QString doing;
    QString materialName;
    for (QAction* action : actions())
        if (action->data().isValid()) {
            const bool chosen = kEditorMaterials[static_cast<std::size_t>(action->data().toInt())] == &editor_.Chosen();
            if (chosen) {
                materialName = action->text().remove(QLatin1Char('&'));
                action->setChecked(true); // the menu's group unchecks the others
            }
        }
    switch (editor_.Tool()) {
    case EditTool::Rectangle: doing = QCoreApplication::translate("EditorToolBar", "%1 の矩形").arg(materialName); break;
    case EditTool::Line: doing = QCoreApplication::translate("EditorToolBar", "%1 の線（幅 %2 画素）").arg(materialName).arg(editor_.Width()); break;
    case EditTool::Eyepiece: doing = QCoreApplication::translate("EditorToolBar", "接眼部を置く"); break;
    case EditTool::Entrance: doing = QCoreApplication::translate("EditorToolBar", "入口を置く"); break;
    }
    status_->setText(QCoreApplication::translate("EditorToolBar", "シーンを編集中: %1 — ドラッグで描きます。Ctrl+E で終わります").arg(doing));
    status_->setVisible(on);
    for (QAction* action : tools_->actions())
        for (const ToolRow& row : kTools)
            if (action->objectName() == QLatin1String(row.name))
                action->setChecked(row.tool == editor_.Tool());
    if (width_->value() != editor_.Width())
        width_->setValue(editor_.Width());
    width_->setEnabled(editor_.Tool() == EditTool::Line);
    if (on)
        Place();
    setVisible(on);
}

void EditorToolBar::Place()
{
    // After the last menu, as high as the bar.
    int right = 0;
    for (QAction* action : menuBar_.actions())
        right = std::max(right, menuBar_.actionGeometry(action).right());
    // Buttons no higher than the menus, so the panel keeps its place below the bar.
    const int high = menuBar_.height();
    setContentsMargins(0, 0, 0, 0);
    if (layout())
        layout()->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        widget->setMaximumHeight(high);
    adjustSize();
    // Short of the corner's button; what does not fit goes behind the bar's own extension button.
    const QWidget* corner = menuBar_.cornerWidget(Qt::TopRightCorner);
    const int room = (corner && corner->isVisible() ? corner->x() : menuBar_.width()) - (right + 12);
    setGeometry(right + 12, 0, std::max(0, std::min(sizeHint().width(), room)), high);
    raise();
}
