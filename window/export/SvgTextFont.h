// The font an SVG text is written with, so that other programs show it whole: a family that is
// really installed and has every glyph of the program's Japanese texts, never Qt's "Sans Serif".
#pragma once

#include <QFont>

// `font` with the family it resolves to when that family has the Japanese glyphs, else with the
// first installed family that has them; as it is when none does.
QFont SvgTextFont(const QFont& font);
