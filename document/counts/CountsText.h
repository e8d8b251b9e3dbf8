// The status line's words for a step's counts: Japanese for the line, English for its tooltip.
#pragma once

#include "document/counts/StepCounts.h"

#include <QString>

enum class CountsLanguage { Japanese, English };

// Where the text is shown: the line gives a press's shares of light in place of its rays' counts,
// the tooltip gives both.
enum class CountsPlace { Line, Tooltip };

// e.g. 主光線: 壁で吸収 (600,476) ｜ 散乱 126 本: 接眼部に届いた光 直接 0 %・迷光 0.0258 % ｜ 消去後の合計: 接眼部 27 / 378 本
// and in the tooltip: … ｜ 散乱 126 本: 接眼部 9・壁 98・画面外 19・打ち切り 0 ｜ 接眼部に届いた光 直接 0 %・迷光 0.0258 % ｜ …
QString CountsText(const StepCounts& counts, CountsLanguage language, CountsPlace place = CountsPlace::Line);

// The aim preview's counts while it is shown: プレビュー: 接眼部 3 / 126
QString PreviewText(const FateCounts& counts, CountsLanguage language);
