// The window's font, which pictures drawn without it write their texts in.
#pragma once

#include <QFont>

// The form's face ("MS PGothic" in Japanese) or a Debian face that stands in for it, 12 pixels
// high; what it leaves unset comes from the application's font, as a widget's does.
QFont WindowFont();
