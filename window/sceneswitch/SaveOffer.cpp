// The save-or-discard question, Qt's own box with its standard buttons.
#include "window/sceneswitch/SaveOffer.h"

#include "window/app/toolkit/TApplication.h"

#include <QCoreApplication>
#include <QMessageBox>

// Builds a modal warning box, waits in exec() for the answer and turns the pressed button into a
// SaveChoice; the saving itself is left to the caller.
SaveChoice AskToSaveScene(QWidget* parent, const QString& name)
{
    const QString text = name.isEmpty()
                             ? QCoreApplication::translate("SaveOffer", "編集したシーンは保存されていません。保存しますか？")
                             : QCoreApplication::translate("SaveOffer", "シーン「%1」の変更は保存されていません。保存しますか？").arg(name);
    // Captioned as every other box of the program.
    QMessageBox box(QMessageBox::Warning, Application ? Application->Title : QString(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // The scene's name is part of the text: under Qt's automatic detection, a name with tags in it
    // could be shown as formatted text.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QCoreApplication::translate("SaveOffer", "保存しないと、シーンへの編集は失われます。"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    // Escape and closing the box arrive here too, through the escape button.
    default: return SaveChoice::Cancel;
    }
}
