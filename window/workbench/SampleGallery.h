// ファイル > サンプル…: every sample as a thumbnail with its title, and the chosen one's description,
// in the language in use; opening one hands back its file for the window to open as the menu does.
#pragma once

#include <QDialog>
#include <QDir>
#include <QStringList>

class QLabel;
class QListWidget;

class SampleGallery : public QDialog {
public:
    // The samples of `files` (paths, in the menu's order) as the items of its list.
    SampleGallery(QWidget* parent, const QStringList& files);

    QListWidget& List() { return *list_; }
    // The file of the item chosen when the dialog was accepted; empty before.
    QString Chosen() const { return chosen_; }
    // The description shown under the list for the current item.
    QString ShownDescription() const;

private:
    void Open();

    QListWidget* list_;
    QLabel* description_;
    QString chosen_;
};
