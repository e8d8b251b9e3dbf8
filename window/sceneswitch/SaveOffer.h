// The question put before an edited scene that no file holds would be lost: save, discard or cancel.
#pragma once

#include <QString>

class QWidget;

enum class SaveChoice { Save, Discard, Cancel };

// Asks over `parent` whether to save the edited scene called `name` (empty: the built-in one)
// before what would replace it; closing the box is Cancel.
SaveChoice AskToSaveScene(QWidget* parent, const QString& name);
