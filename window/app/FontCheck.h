// Whether the window's Japanese texts can be shown at all, and the one notice when they cannot.
#pragma once

#include <QString>
#include <functional>

// Whether the installed `family` has every glyph of a Japanese label of the window.
bool FamilyHasJapanese(const QString& family);
// The first installed family that has them; empty when none does.
QString JapaneseFamily();
// Whether some installed font has them.
bool JapaneseFontAvailable();

// Without such a font every label shows boxes: says so once, on standard error and in a box,
// naming the font package to install. Returns whether it did.
bool WarnIfNoJapaneseFont(const std::function<bool()>& available = JapaneseFontAvailable);
