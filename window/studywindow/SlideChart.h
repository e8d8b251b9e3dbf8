// The study's chart as a file for slides: the same curves drawn afresh at a 16:9 size of its own.
#pragma once

#include "window/studywindow/StudyChart.h"

#include <QByteArray>
#include <QSize>
#include <optional>
#include <span>

// Full HD, the size a projector or a slide program shows whole; the window's size plays no part.
inline constexpr QSize kSlideSize{1920, 1080};

// The chart of `runs` at kSlideSize with texts large enough to read from the back of a room, as a
// PNG, or nothing when the image cannot be encoded (*error says why).
std::optional<QByteArray> SlideChartPng(std::span<const FinishedRun> runs, QString* error);
// The same as SVG, its texts in fonts other programs have whole.
QByteArray SlideChartSvg(std::span<const FinishedRun> runs);
