// The editor's tool bar: the mode's own checked button, the materials, the tools and the line
// width at hand while editing, beside the menus; and the status line saying the mode is on.
#pragma once

#include <QList>
#include <QToolBar>

class QAction;
class QActionGroup;
class QLabel;
class QMenuBar;
class QSpinBox;
class QStatusBar;
class SceneEditor;

class EditorToolBar : public QToolBar {
public:
    // Lies in the menu bar after its last menu, shown only while the editor is on, so that the
    // window looks as it always did until then. `editAction` turns the mode on and off; the
    // `materials` are the material menu's entries, shared so that both show the same choice.
    EditorToolBar(QMenuBar& menuBar, SceneEditor& editor, QAction& editAction, const QList<QAction*>& materials,
                  QStatusBar& status);

    // What the status line says while editing.
    QString StatusText() const;

private:
    void Follow();
    void Place();

    QMenuBar& menuBar_;
    SceneEditor& editor_;
    QActionGroup* tools_;
    QSpinBox* width_;
    QLabel* status_;
};
